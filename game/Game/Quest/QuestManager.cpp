/*
 * Moves each hero along its quest's step list and announces the changes through events. Input
 * comes from three sides: arriving quest icons for hero 0, enemy deaths for the other heroes, and
 * direct calls to the increase methods. The methods for one kind of thing go through
 * IncreaseIfStep, which tests the step and changes the score, and then IncreaseCurrentAmount,
 * which counts, announces and advances. Initialize must run before AssignQuest, because it sizes
 * the per-hero arrays that everything else indexes. HasQuest and CurrentStep guard those arrays
 * for the queries.
 */
#include "Game/Quest/QuestManager.h"

#include "engine/core/Format.h"

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Utils/SceneService.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Map/PlaceHolders/IKeyChestSpawner.h"
#include "Game/Quest/Vfx/QuestParticleManager.h"
#include "Game/Score/HeroScore.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Quest::QuestManager)

namespace Game::Quest {

namespace {
// The message getters return references, so their empty result has to be an object that outlives
// the call; a local string would dangle.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}
/// `format` with every "{0}" replaced by the number (the content's texts carry no other fields).
std::string WithAmount(const std::string& format, int amount) {
    // With amount 5, "Collect {0} coins" becomes "Collect 5 coins". The inserted digits go
    // straight to the output and are not scanned again.
    const std::string value = std::to_string(amount);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        // Within the last two characters compare sees a shorter piece, which cannot equal "{0}",
        // so the text's end needs no separate test.
        if (format.compare(i, 3, "{0}") == 0) {
            out += value;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}
// Null when there is no hero manager or no such hero; callers then skip the score but still count
// the progress.
Score::HeroScore* ScoreOf(int heroIndex) {
    auto* heroes = Unit::Hero::HeroManager::Instance();
    Unit::Hero::Hero* hero = heroes ? heroes->GetHero(heroIndex) : nullptr;
    return hero ? hero->HeroScore() : nullptr;
}
Application::Sound::SoundManager* Sounds() {
    return Application::Sound::SoundManager::Instance().Get();
}
}  // namespace

void QuestManager::Awake() {
    instance_ = this;
}

// Both events hold a pointer to this object, so the handlers come off before it goes. Either
// source may already be gone, hence the null tests here and in SubscribeToIcons.
void QuestManager::OnDestroy() {
    if (auto* enemies = Unit::Enemy::EnemyManager::Instance())
        enemies->OnEnemyDead.Remove(this, &QuestManager::EnemyManager_OnEnemyDead);
    SubscribeToIcons(false);
}

void QuestManager::Initialize() {
    if (auto* icons = Vfx::QuestParticleManager::Instance())
        icons->Initialize();
    else
        Engine::Log::Error("{0}: no QuestParticleManager in the scene; the player's progress cannot arrive",
                           DebugName());
    // Without a hero manager the count is 0, so AssignQuest refuses every index and the queries
    // give their no-quest results.
    auto* heroes = Unit::Hero::HeroManager::Instance();
    const size_t count = heroes ? size_t(heroes->NumberOfHeroes()) : 0;
    // The four arrays are parallel, one slot per hero, and must keep the same length: HeroCount
    // reads only this one, and its bounds check covers the other three. Calling Initialize again
    // drops all quests and progress.
    _heroesQuestData.assign(count, nullptr);
    _heroesCurrentStepIndex.assign(count, 0);
    _heroesStepCurrentAmount.assign(count, 0);
    _isHeroesStepMilestoneReached.assign(count, false);
    if (auto* enemies = Unit::Enemy::EnemyManager::Instance()) {
        // Removing before adding keeps a single subscription if Initialize runs twice; otherwise
        // each relayed kill would count double.
        enemies->OnEnemyDead.Remove(this, &QuestManager::EnemyManager_OnEnemyDead);
        enemies->OnEnemyDead.Add(this, &QuestManager::EnemyManager_OnEnemyDead);
    }
}

void QuestManager::AssignQuest(int heroIndex) {
    if (heroIndex < 0 || heroIndex >= HeroCount()) {
        Engine::Log::Warning("{0}: no hero {1} among the {2} of the roster; no quest assigned", DebugName(),
                             heroIndex, HeroCount());
        return;
    }
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    // The level data is held in a local while its quest is read; the hero's slot then shares
    // ownership of the quest itself.
    auto level = nodes ? nodes->GetCurrentLevelData() : nullptr;
    if (!level || !level->QuestData()) {
        Engine::Log::Error("{0}: no current level with a quest; hero {1} gets none", DebugName(), heroIndex);
        return;
    }
    const size_t i = size_t(heroIndex);
    // All four slots are written together, so assigning again restarts the hero from nothing:
    // first step, amount 0, milestone not yet announced.
    _heroesQuestData[i] = level->QuestData();
    _heroesCurrentStepIndex[i] = 0;
    _heroesStepCurrentAmount[i] = 0;
    _isHeroesStepMilestoneReached[i] = false;
    // The quest's type decides this, not the current step, so the key and the chest both appear at
    // assignment even though they are collected in separate steps. Without a spawner the quest is
    // still assigned, with an error in the log.
    if (_heroesQuestData[i]->Type() == QuestType::FindKeyAndChest) {
        if (auto* items = Application::Utils::SceneService<Map::PlaceHolders::IKeyChestSpawner>::Get()) {
            items->SpawnKey(heroIndex);
            items->SpawnChest(heroIndex);
        } else {
            Engine::Log::Error("{0}: nothing spawns keys and chests; hero {1} cannot finish its quest",
                               DebugName(), heroIndex);
        }
    }
    // Only hero 0 progresses through icons; subscribing for another index would credit nothing to
    // that hero, as the handler counts for index 0.
    if (heroIndex == 0) SubscribeToIcons(true);
    // Comes last, so that listeners asking for the step, its total or its texts already get the
    // new quest.
    if (OnQuestAssigned.HasListeners()) OnQuestAssigned.Invoke(heroIndex);
}

void QuestManager::SubscribeToIcons(bool subscribe) {
    auto* icons = Vfx::QuestParticleManager::Instance();
    if (!icons) return;
    // Once per match: a second assignment of the player's quest must not count every icon twice.
    icons->OnQuestParticleDestinationReached.Remove(
        this, &QuestManager::QuestParticleManager_OnQuestParticleDestinationReached);
    if (subscribe)
        icons->OnQuestParticleDestinationReached.Add(
            this, &QuestManager::QuestParticleManager_OnQuestParticleDestinationReached);
}

// Each arriving icon is worth one. An icon whose kind no longer matches the player's step, because
// the step changed during its flight, is ignored by IncreaseIfStep without score or count.
void QuestManager::QuestParticleManager_OnQuestParticleDestinationReached(StepType stepType) {
    switch (stepType) {
        case StepType::Key:
            IncreaseCurrentKeyAmount(0, 1);
            return;
        case StepType::Chest:
            IncreaseCurrentChestAmount(0, 1);
            return;
        case StepType::Coin:
            IncreaseCurrentCoinAmount(0, 1);
            return;
        case StepType::Enemy:
            IncreaseCurrentEnemiesKilledAmount(0, 1);
            return;
        case StepType::Soul:
            IncreaseCurrentSoulAmount(0, 1);
            return;
    }
    // Every listed kind returns above, so only a value outside the enumeration gets here. A new
    // StepType member needs its own case or its icons will throw.
    throw Engine::UnexpectedEnumValueException(
        Engine::Format("Unexpected value of StepType: {0}", static_cast<int>(stepType)));
}

void QuestManager::EnemyManager_OnEnemyDead(const Unit::Enemy::Enemy::OnEnemyDeadArgs& args) {
    // The player's kills arrive as quest icons; -1 is a death no hero caused.
    if (args.HeroIndex <= 0 || !HasQuest(args.HeroIndex)) return;
    IncreaseCurrentEnemiesKilledAmount(args.HeroIndex, 1);
}

// The template can be defined in this source file because its only callers are the five methods
// below. It takes the score change as a callable, since key and chest set a score while the other
// kinds add the amount.
template <class ScoreChange>
void QuestManager::IncreaseIfStep(int heroIndex, int amount, StepType type, ScoreChange&& changeScore) {
    if (!IsStep(heroIndex, type)) return;
    // The score must change before the count: counting can complete the step and run listeners,
    // which should find the new score. A missing HeroScore does not stop the progress.
    if (Score::HeroScore* score = ScoreOf(heroIndex)) changeScore(*score);
    IncreaseCurrentAmount(heroIndex, amount);
}

void QuestManager::IncreaseCurrentKeyAmount(int heroIndex, int amount) {
    IncreaseIfStep(heroIndex, amount, StepType::Key, [](Score::HeroScore& s) { s.SetKeyScore(); });
}
void QuestManager::IncreaseCurrentChestAmount(int heroIndex, int amount) {
    IncreaseIfStep(heroIndex, amount, StepType::Chest, [](Score::HeroScore& s) { s.SetChestScore(); });
}
void QuestManager::IncreaseCurrentCoinAmount(int heroIndex, int amount) {
    IncreaseIfStep(heroIndex, amount, StepType::Coin, [amount](Score::HeroScore& s) { s.AddScore(amount); });
}
void QuestManager::IncreaseCurrentSoulAmount(int heroIndex, int amount) {
    IncreaseIfStep(heroIndex, amount, StepType::Soul, [amount](Score::HeroScore& s) { s.AddScore(amount); });
}
void QuestManager::IncreaseCurrentEnemiesKilledAmount(int heroIndex, int amount) {
    IncreaseIfStep(heroIndex, amount, StepType::Enemy, [amount](Score::HeroScore& s) { s.AddScore(amount); });
}

// Takes the step as an argument instead of looking it up, so the experience is that of the step
// just finished, whatever the current index says.
void QuestManager::GrantStepXp(int heroIndex, const StepData& step) {
    auto* heroes = Unit::Hero::HeroManager::Instance();
    if (Unit::Hero::Hero* hero = heroes ? heroes->GetHero(heroIndex) : nullptr) hero->GainXp(step.XpAmount());
}

// Adds the amount, then takes one of three ways: still short of the total (perhaps announcing the
// milestone), last step finished, or on to the next step. One call advances by one step at most,
// however large the amount.
void QuestManager::IncreaseCurrentAmount(int heroIndex, int amount) {
    if (!HasQuest(heroIndex)) return;
    const size_t i = size_t(heroIndex);
    // The data is kept alive across the listeners, whatever they do with the manager.
    const std::shared_ptr<const QuestData> quest = _heroesQuestData[i];
    const StepData& step = *quest->Steps()[size_t(_heroesCurrentStepIndex[i])];
    _heroesStepCurrentAmount[i] += amount;
    // Listeners run before any reset, so they can see the full amount: the fifth of five coins is
    // reported as 5 of 5, not as 0 of the next step.
    if (OnStepAmountIncreased.HasListeners()) OnStepAmountIncreased.Invoke(heroIndex);

    if (_heroesStepCurrentAmount[i] < step.TotalAmount()) {
        // With total 10 and milestone 5, going from 4 to 5 announces it, while a jump from 4 to 10
        // completes the step without it. The flag is cleared only in AssignQuest, not when a step
        // ends.
        if (_heroesStepCurrentAmount[i] >= step.MilestoneAmount() && !_isHeroesStepMilestoneReached[i]) {
            _isHeroesStepMilestoneReached[i] = true;
            if (OnStepMilestoneCompleted.HasListeners())
                OnStepMilestoneCompleted.Invoke({heroIndex, step.MilestoneNotificationMessage()});
        }
        return;
    }
    // With three steps the last index is 2. The size is cast to int before subtracting so the
    // comparison stays signed.
    const bool lastStep = _heroesCurrentStepIndex[i] == int(quest->Steps().size()) - 1;
    if (lastStep) {
        // The player's icons stop counting once the quest is finished. Index and amount are left
        // as they are, which is what IsQuestCompleted relies on.
        if (heroIndex == 0) SubscribeToIcons(false);
        GrantStepXp(heroIndex, step);
        if (auto* sounds = Sounds()) sounds->PlayQuestCompletedSound();
        if (OnQuestCompleted.HasListeners())
            OnQuestCompleted.Invoke({heroIndex, quest->QuestCompletedNotificationMessage()});
        return;
    }
    GrantStepXp(heroIndex, step);
    // The next step starts from 0 and any surplus is dropped: 12 counted towards a total of 10
    // does not carry 2 over.
    _heroesStepCurrentAmount[i] = 0;
    _heroesCurrentStepIndex[i] += 1;
    // The step sound is for the player only, whereas the quest sound above plays for whichever
    // hero finishes.
    if (heroIndex == 0)
        if (auto* sounds = Sounds()) sounds->PlayQuestStepCompletedSound();
    if (OnStepCompleted.HasListeners())
        OnStepCompleted.Invoke({heroIndex, CurrentStep(heroIndex)->StepCompletedNotificationMessage()});
}

// The bounds test must come before the array access; the other methods rely on this check and then
// index without their own.
bool QuestManager::HasQuest(int heroIndex) const {
    return heroIndex >= 0 && heroIndex < HeroCount() && _heroesQuestData[size_t(heroIndex)] != nullptr;
}

// The pointer is into data owned by the quest, so it is good only while that quest is. The index
// is not checked against the list, so a quest needs at least one step.
const QuestManager::StepData* QuestManager::CurrentStep(int heroIndex) const {
    if (!HasQuest(heroIndex)) return nullptr;
    const auto& steps = _heroesQuestData[size_t(heroIndex)]->Steps();
    return steps[size_t(_heroesCurrentStepIndex[size_t(heroIndex)])].get();
}

bool QuestManager::IsStep(int heroIndex, StepType type) const {
    const StepData* step = CurrentStep(heroIndex);
    return step && step->Type() == type;
}

// With three steps and a last total of 4, this is true at index 2 with 4 or more counted. It
// already holds inside OnStepAmountIncreased, before OnQuestCompleted is sent.
bool QuestManager::IsQuestCompleted(int heroIndex) const {
    const StepData* step = CurrentStep(heroIndex);
    return step &&
           _heroesCurrentStepIndex[size_t(heroIndex)] == int(HeroQuest(heroIndex)->Steps().size()) - 1 &&
           _heroesStepCurrentAmount[size_t(heroIndex)] >= step->TotalAmount();
}

bool QuestManager::IsKeyAndChestQuest(int heroIndex) const {
    return HasQuest(heroIndex) && _heroesQuestData[size_t(heroIndex)]->Type() == QuestType::FindKeyAndChest;
}

int QuestManager::StepTotalAmount(int heroIndex) const {
    const StepData* step = CurrentStep(heroIndex);
    return step ? step->TotalAmount() : 0;
}
int QuestManager::StepMilestoneAmount(int heroIndex) const {
    const StepData* step = CurrentStep(heroIndex);
    return step ? step->MilestoneAmount() : 0;
}
int QuestManager::StepCurrentAmount(int heroIndex) const {
    return HasQuest(heroIndex) ? _heroesStepCurrentAmount[size_t(heroIndex)] : 0;
}
int QuestManager::CurrentStepIndex(int heroIndex) const {
    return HasQuest(heroIndex) ? _heroesCurrentStepIndex[size_t(heroIndex)] : -1;
}
const std::string& QuestManager::StepMilestoneNotificationMessage(int heroIndex) const {
    const StepData* step = CurrentStep(heroIndex);
    return step ? step->MilestoneNotificationMessage() : NoText();
}
const std::string& QuestManager::StepCompletedNotificationMessage(int heroIndex) const {
    const StepData* step = CurrentStep(heroIndex);
    return step ? step->StepCompletedNotificationMessage() : NoText();
}
const std::string& QuestManager::QuestCompletedNotificationMessage(int heroIndex) const {
    return HasQuest(heroIndex) ? _heroesQuestData[size_t(heroIndex)]->QuestCompletedNotificationMessage()
                               : NoText();
}
// Returns the hero's own slot by reference, so a later AssignQuest changes what the caller sees;
// copy the pointer to hold on to one quest. The static null stands in when there is no quest.
const std::shared_ptr<const QuestManager::QuestData>& QuestManager::HeroQuest(int heroIndex) const {
    static const std::shared_ptr<const QuestData> none;
    return HasQuest(heroIndex) ? _heroesQuestData[size_t(heroIndex)] : none;
}

std::string QuestManager::Description() const {
    if (!HasQuest(0)) return {};
    return WithAmount(_heroesQuestData[0]->Description(), StepTotalAmount(0));
}

std::string QuestManager::StepDescription() const {
    const StepData* step = CurrentStep(0);
    return step ? WithAmount(step->Description(), step->TotalAmount()) : std::string();
}

const Engine::SpriteRef& QuestManager::StepIcon() const {
    static const Engine::SpriteRef none;
    const StepData* step = CurrentStep(0);
    return step ? step->Icon() : none;
}

// Looks through the whole quest rather than the current step, so the answer does not change as the
// player progresses.
bool QuestManager::SpawnEnemiesOnStepStart() const {
    if (!HasQuest(0)) return false;
    for (const auto& step : _heroesQuestData[0]->Steps())
        if (step->Type() == StepType::Enemy && step->SpawnOnStepStart()) return true;
    return false;
}

// Tests the step first, so a call during a coin, soul or enemy step does nothing.
void QuestManager::ShowItemIndicators() {
    if (!IsCollectKeyQuestStepEnabled(0) && !IsCollectChestQuestStepEnabled(0)) return;
    if (auto* items = Collectible::ItemManager::Instance()) items->ShowItemIndicators(0);
}

}  // namespace Game::Quest
