/*
 * Runs the quest side of a match for heroes that are already seated, and acts as the scene's key
 * and chest spawner. Start reads the placeholders into per-slot positions, sets up quests, scores
 * and panels, and assigns each hero a quest. From then on quest events drive it: a completed step
 * that opens a key step spawns that hero's key, and a completed quest is recorded. Update switches
 * to the next level by changing the selected node and reloading the scene.
 */
#include "Sandbox/QuestSandbox.h"

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Utils/SceneService.h"
#include "Application/Utils/TemplateInstances.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Map/PlaceHolders/Collectibles/ChestPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/KeyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/XpItemPlaceHolder.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::QuestSandbox)

namespace Sandbox {

using Application::Utils::SceneService;
using Game::Map::PlaceHolders::IKeyChestSpawner;
using Game::Quest::QuestManager;
using Game::Unit::Hero::Hero;
using Game::Unit::Hero::HeroColor;
using Game::Unit::Hero::HeroManager;

void QuestSandbox::Awake() {
    // Registering in Awake makes the spawner available before Start assigns the first quests.
    SceneService<IKeyChestSpawner>::Set(this);
}

void QuestSandbox::OnDestroy() {
    SceneService<IKeyChestSpawner>::Clear(this);
    if (QuestManager* quests = QuestManager::Instance()) {
        quests->OnStepCompleted.Remove(this, &QuestSandbox::QuestManager_OnStepCompleted);
        quests->OnQuestCompleted.Remove(this, &QuestSandbox::QuestManager_OnQuestCompleted);
    }
}

// The heroes must be in the hero manager before this runs, because their number sizes the key and
// chest lists. SpawnKey and SpawnChest ignore indices outside those lists, so the lists are filled
// before any quest is assigned. The event handlers are also added before the first AssignQuest, so
// no step or completion that follows from it is missed.
void QuestSandbox::Start() {
    HeroManager* heroes = HeroManager::Instance();
    QuestManager* quests = QuestManager::Instance();
    auto* items = Game::Collectible::ItemManager::Instance();
    if (!heroes || !quests || !items) {
        Engine::Log::Error("{0}: the quest test bed needs a HeroManager, a QuestManager and an ItemManager",
                           DebugName());
        return;
    }
    // Set-up, in the match's order.
    items->Initialize();
    SpawnXpItems();
    ReadKeyChestPlaceHolders(heroes->NumberOfHeroes());
    quests->Initialize();
    quests->OnStepCompleted.Add(this, &QuestSandbox::QuestManager_OnStepCompleted);
    quests->OnQuestCompleted.Add(this, &QuestSandbox::QuestManager_OnQuestCompleted);
    auto* scores = Game::Score::ScoreManager::Instance();
    if (scores) scores->Initialize(heroes->Heroes());
    if (auto* panel = _questPanel.Get()) panel->Initialize();
    if (auto* board = _scorePanel.Get()) board->Initialize();
    quests->AssignQuest(0);
    // Play starts.
    for (int i = 1; i < heroes->NumberOfHeroes(); ++i) quests->AssignQuest(i);
    quests->ShowItemIndicators();
    if (scores) scores->StartScoreTracking();
}

void QuestSandbox::Update() {
    if (!Engine::Keyboard::GetKeyDown(_nextQuestKey)) return;
    auto* progress = Application::Data::Progression::ProgressionDataManager::Instance().Get();
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    if (!progress || !nodes || nodes->levels().empty()) return;
    // The node wraps round to the first: with three levels, node 2 gives (2 + 1) % 3 = 0. The
    // check for an empty list above also prevents a division by zero here.
    progress->SetNode((progress->GetNode() + 1) % int(nodes->levels().size()));
    // The same scene is loaded again after the node has changed, so a new test bed starts on the
    // newly selected level.
    Engine::Runtime::Current().scenes().LoadSceneAsync(gameObject()->scene()->path(),
                                                       Engine::LoadSceneMode::Single);
}

void QuestSandbox::SpawnXpItems() {
    auto* items = Game::Collectible::ItemManager::Instance();
    _coins.clear();
    for (auto* spot : Engine::FindObjectsOfType<Game::Map::PlaceHolders::Collectibles::XpItemPlaceHolder>()) {
        Game::Collectible::XpItem* coin = items->SpawnXpItem(spot->transform()->position());
        // When no coin is handed out, the placeholder stays active and nothing is added to the
        // list.
        if (!coin) continue;
        coin->Initialize();
        // The amount is set after Initialize and before the coin is activated, so the coin is
        // complete when it appears.
        coin->SetXpAmount(_coinXpAmount);
        coin->gameObject()->SetActive(true);
        spot->gameObject()->SetActive(false);
        _coins.emplace_back(coin);
    }
}

// Sizes all four lists to one entry per hero and clears them. Slots without a placeholder keep the
// origin as their position, and if two placeholders share an index, the one read last wins.
void QuestSandbox::ReadKeyChestPlaceHolders(int heroCount) {
    const size_t count = size_t(std::max(heroCount, 0));
    _keyInstances.assign(count, nullptr);
    _chestInstances.assign(count, nullptr);
    _keyPotentialPositions.assign(count, Engine::Vector3(0.0f));
    _chestPotentialPositions.assign(count, Engine::Vector3(0.0f));
    // The generic parameter lets one lambda serve both placeholder types. With four heroes, an
    // index of 4 or -1 is not stored, but its placeholder is hidden all the same.
    auto read = [&](auto* spot, std::vector<Engine::Vector3>& into) {
        const int slot = spot->GetPlaceHolderIndex();
        if (slot >= 0 && slot < int(count)) into[size_t(slot)] = spot->transform()->position();
        spot->gameObject()->SetActive(false);
    };
    for (auto* spot : Engine::FindObjectsOfType<Game::Map::PlaceHolders::Collectibles::KeyPlaceHolder>())
        read(spot, _keyPotentialPositions);
    for (auto* spot : Engine::FindObjectsOfType<Game::Map::PlaceHolders::Collectibles::ChestPlaceHolder>())
        read(spot, _chestPotentialPositions);
}

// The hero's colour picks the template, not its index. A missing hero, or a colour without a case
// of its own, gets the green one. The result refers to a member, so it is valid only as long as
// this component.
const Engine::TemplateRef& QuestSandbox::TemplateFor(int heroIndex, bool chest) const {
    HeroManager* heroes = HeroManager::Instance();
    Hero* hero = heroes ? heroes->GetHero(heroIndex) : nullptr;
    switch (hero ? hero->GetColor() : HeroColor::Green) {
        case HeroColor::Blue:
            return chest ? _chestItemBlue : _keyItemBlue;
        case HeroColor::Orange:
            return chest ? _chestItemOrange : _keyItemOrange;
        case HeroColor::Yellow:
            return chest ? _chestItemYellow : _keyItemYellow;
        default:
            return chest ? _chestItemGreen : _keyItemGreen;
    }
}

Engine::Vector3 QuestSandbox::SpotFor(int heroIndex, bool chest) const {
    HeroManager* heroes = HeroManager::Instance();
    Hero* hero = heroes ? heroes->GetHero(heroIndex) : nullptr;
    // Spots are numbered by starting point, which can differ from the hero index: hero 2 with
    // starting point 3 gets spot 3. Without a hero the index itself is used, and a slot out of
    // range gives the origin.
    const int slot = hero ? hero->GetHeroStartingPointIndex() : heroIndex;
    const auto& spots = chest ? _chestPotentialPositions : _keyPotentialPositions;
    return slot >= 0 && slot < int(spots.size()) ? spots[size_t(slot)] : Engine::Vector3(0.0f);
}

// Does nothing for an index outside the list, which is every index until Start has sized it. The
// key is placed and given its hero before it is activated, and a later key for the same hero takes
// over the slot.
void QuestSandbox::SpawnKey(int heroIndex) {
    if (heroIndex < 0 || heroIndex >= int(_keyInstances.size())) return;
    auto* key = Application::Utils::TemplateInstances::Create<Game::Collectible::KeyItem>(
        TemplateFor(heroIndex, false), _questItemsHolder.Get(), *this);
    if (!key) return;
    key->transform()->SetPosition(SpotFor(heroIndex, false));
    key->Initialize(heroIndex);
    key->gameObject()->SetActive(true);
    _keyInstances[size_t(heroIndex)] = key;
}

// Works like SpawnKey with the chest's template and spot. The step handler below makes only keys;
// chests are requested through the spawner interface.
void QuestSandbox::SpawnChest(int heroIndex) {
    if (heroIndex < 0 || heroIndex >= int(_chestInstances.size())) return;
    auto* chest = Application::Utils::TemplateInstances::Create<Game::Collectible::ChestItem>(
        TemplateFor(heroIndex, true), _questItemsHolder.Get(), *this);
    if (!chest) return;
    chest->transform()->SetPosition(SpotFor(heroIndex, true));
    chest->Initialize(heroIndex);
    chest->gameObject()->SetActive(true);
    _chestInstances[size_t(heroIndex)] = chest;
}

// Gives nullptr for an index out of range as well as for a hero whose key has not been made.
Game::Collectible::KeyItem* QuestSandbox::KeyItem(int heroIndex) const {
    if (heroIndex < 0 || heroIndex >= int(_keyInstances.size())) return nullptr;
    return _keyInstances[size_t(heroIndex)].Get();
}

Game::Collectible::ChestItem* QuestSandbox::ChestItem(int heroIndex) const {
    if (heroIndex < 0 || heroIndex >= int(_chestInstances.size())) return nullptr;
    return _chestInstances[size_t(heroIndex)].Get();
}

void QuestSandbox::QuestManager_OnStepCompleted(const QuestManager::OnQuestMessageArgs& args) {
    // As the match controller does: a new key step makes the hero's key and shows the indicators.
    QuestManager* quests = QuestManager::Instance();
    // The event reports the step just finished, so the quest manager is asked whether the hero is
    // now on a key step. The key is made first so that it exists when the indicators are shown.
    if (quests && quests->IsCollectKeyQuestStepEnabled(args.heroIndex)) {
        SpawnKey(args.heroIndex);
        quests->ShowItemIndicators();
    }
}

void QuestSandbox::QuestManager_OnQuestCompleted(const QuestManager::OnQuestMessageArgs& args) {
    _questCompletions.push_back(args.heroIndex);
    // Every completion is listed above, but only the first sets the winner. Hero 0 is a valid
    // winner, which is why "none yet" is -1 and the test is for zero or more.
    if (_questWinner >= 0) return;
    _questWinner = args.heroIndex;
    Engine::Log::Info("{0}: hero {1} completed the quest; the match would end here", DebugName(),
                      args.heroIndex);
}

}  // namespace Sandbox
