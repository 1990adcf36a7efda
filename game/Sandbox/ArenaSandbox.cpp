/*
 * Drives one arena match through events and timed routines. Start picks the current level and
 * begins its map load; the load's notice runs the set-up, which starts a short wait, and that wait
 * ends in StartGame. From then on quest events bring in enemies, key and chest, while hero events
 * move the camera or are logged. The steps share the player's hero, held as a reference that is
 * checked before later use, and the tutorial flag, read once from the level. If a required manager
 * or the hero is missing, set-up stops and play does not begin.
 */
#include "Sandbox/ArenaSandbox.h"

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Sound/MusicManager.h"
#include "Application/Utils/SceneLoader.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Map/CoinHotSpotManager.h"
#include "Game/Map/MapManager.h"
#include "Game/Map/OldMap/Arena/FogOfWar.h"
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"
#include "Game/Quest/QuestPanel.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Score/ScorePanel.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Enemy/PlaceHolderEnemyManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Hero/Input/Joystick.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrab.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrocodile.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerMushroom.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "Game/Unit/Villain/Villain.h"
#include "Game/Unit/Villain/VillainAI.h"
#include "UI/Fader/FaderManager.h"
#include "UI/Notification/NotificationManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::ArenaSandbox)

namespace Sandbox {

using Application::Utils::SceneLoader;
using Game::Quest::QuestManager;
using Game::Unit::Hero::Hero;
using Game::Unit::Hero::HeroManager;

void ArenaSandbox::Start() {
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    auto level = nodes ? nodes->GetCurrentLevelData() : nullptr;
    // Without a level there is no scene number, so nothing is subscribed or loaded, and SetUp and
    // Playing stay false.
    if (!level) {
        Engine::Log::Error("{0}: no current level (start from the splash screen); no map to load",
                           DebugName());
        return;
    }
    _isTutorial = level->IsTutorial();
    if (_isTutorial) {
        // The tutorial's villain summons nothing: its per-frame work is switched off.
        if (auto* villain = Engine::FindObjectOfType<Game::Unit::Villain::Villain>())
            villain->SetEnabled(false);
        if (auto* ai = Engine::FindObjectOfType<Game::Unit::Villain::VillainAI>()) ai->SetEnabled(false);
    }
    // Subscribed before the load starts, so its notice cannot be missed.
    SceneLoader::OnSceneLoaded().Add(this, &ArenaSandbox::SceneLoader_OnSceneLoaded);
    StartRoutine(SceneLoader::LoadLevelAdditive(level->SceneNumber()));
}

void ArenaSandbox::OnDestroy() {
    // The load may still be running when this object goes; after a finished load the handler has
    // already removed itself.
    SceneLoader::OnSceneLoaded().Remove(this, &ArenaSandbox::SceneLoader_OnSceneLoaded);
    // At teardown the quest manager may already be gone, so it is looked up and tested first.
    if (QuestManager* quests = QuestManager::Instance()) {
        quests->OnStepCompleted.Remove(this, &ArenaSandbox::QuestManager_OnStepCompleted);
        quests->OnQuestCompleted.Remove(this, &ArenaSandbox::QuestManager_OnQuestCompleted);
    }
}

void ArenaSandbox::SceneLoader_OnSceneLoaded() {
    // The event belongs to the loader and outlives this map load, so the handler answers once and
    // leaves; a second notice would set the match up twice.
    SceneLoader::OnSceneLoaded().Remove(this, &ArenaSandbox::SceneLoader_OnSceneLoaded);
    auto* placeholders = Game::Map::PlaceHolders::PlaceHolderManager::Instance();
    auto* items = Game::Collectible::ItemManager::Instance();
    QuestManager* quests = QuestManager::Instance();
    HeroManager* heroes = HeroManager::Instance();
    // Later steps use these four without further checks. The other managers are optional: when one
    // is absent, its step is skipped.
    if (!placeholders || !items || !quests || !heroes) {
        Engine::Log::Error("{0}: the arena lacks the placeholder, item, quest or hero manager", DebugName());
        return;
    }
    if (auto* map = Game::Map::MapManager::Instance()) map->Load();
    items->Initialize();
    // The heroes come out of the placeholders, so GetHero(0) below has to wait for this step.
    placeholders->ReplacePlaceHolders(_isTutorial);
    if (auto* spots = Game::Map::CoinHotSpotManager::Instance()) spots->Initialize();
    quests->Initialize();
    // Subscribed before the first AssignQuest below, so no completed step of the player's quest
    // goes unheard.
    quests->OnStepCompleted.Add(this, &ArenaSandbox::QuestManager_OnStepCompleted);
    quests->OnQuestCompleted.Add(this, &ArenaSandbox::QuestManager_OnQuestCompleted);
    if (auto* arrows = Game::Unit::Projectile::HeroProjectileManager::Instance()) arrows->Initialize();
    Hero* hero = heroes->GetHero(0);
    _hero = hero;
    // Without a hero the rest is left out, including the wait that starts play, and SetUp stays
    // false.
    if (!hero) return;
    hero->OnHeroLevelUp.Add(this, &ArenaSandbox::Hero_OnHeroLevelUp);
    hero->OnHeroDead.Add(this, &ArenaSandbox::Hero_OnHeroDead);
    if (_isTutorial) hero->MakeHeroUnbeatableForTutorial();
    auto* camera = Game::Camera::CameraManager::Instance();
    if (camera && camera->HeroCamera()) camera->HeroCamera()->SetFollow(hero->transform());
    // Runs beside the rest of the set-up. Its delay of about 0.0083 s is shorter than the 0.1 s
    // before play, so the fog is due first.
    StartRoutine(StartFogOfWarWithDelay());
    if (auto* enemies = Game::Unit::Enemy::EnemyManager::Instance()) enemies->Initialize(hero);
    if (auto* placed = Game::Unit::Enemy::PlaceHolderEnemyManager::Instance()) placed->Initialize();
    if (auto* shots = Game::Unit::Projectile::EnemyProjectileManagerCrab::Instance()) shots->Initialize();
    if (auto* shots = Game::Unit::Projectile::EnemyProjectileManagerCrocodile::Instance())
        shots->Initialize();
    if (auto* shots = Game::Unit::Projectile::EnemyProjectileManagerMushroom::Instance()) shots->Initialize();
    if (auto* scores = Game::Score::ScoreManager::Instance()) scores->Initialize(heroes->Heroes());
    // What the match display will do: its quest panel and score board (hidden until play starts).
    if (auto* panel = Engine::FindObjectOfType<Game::Quest::QuestPanel>(true)) panel->Initialize();
    if (auto* board = Engine::FindObjectOfType<Game::Score::ScorePanel>(true)) board->Initialize();
    // Only hero 0, the player's, gets a quest here; the others get theirs in StartGame.
    quests->AssignQuest(0);
    placeholders->ReplaceEnemiesPlaceHolders();
    if (auto* joystick = Game::Unit::Hero::Input::Joystick::Instance()) joystick->Hide();
    if (auto* fader = UI::Fader::FaderManager::Instance().Get()) fader->StartRoutine(fader->FadeIn());
    // The routine suspends at its wait, so the camera distance and the SetUp flag below are done
    // before StartGame runs.
    StartRoutine(WaitAndStartGame(FastStartGameTime));
    if (camera) camera->ChangeCameraDistance(hero->GetCameraDistanceMultiplier());
    _setUp = true;
}

Engine::Routine ArenaSandbox::StartFogOfWarWithDelay() {
    co_await Engine::WaitForSeconds(FogOfWarDelay);
    // Read again after the wait, because the hero may have gone in the meantime.
    Hero* hero = _hero.Get();
    if (auto* fog = Game::Map::OldMap::Arena::FogOfWar::Instance(); fog && hero)
        fog->Initialize(hero->GetVisionRadius());
}

Engine::Routine ArenaSandbox::WaitAndStartGame(float time) {
    co_await Engine::WaitForSeconds(time);
    StartGame();
}

void ArenaSandbox::StartGame() {
    // Set-up has already found both managers; without them the wait that leads here is not
    // started.
    QuestManager* quests = QuestManager::Instance();
    HeroManager* heroes = HeroManager::Instance();
    // Hero 0 has its quest from set-up, so the loop begins at 1: with four heroes it serves 1, 2
    // and 3. In the tutorial the loop is skipped.
    if (!_isTutorial)
        for (int h = 1; h < heroes->NumberOfHeroes(); ++h) quests->AssignQuest(h);
    quests->ShowItemIndicators();
    heroes->EnableHeroes();
    if (auto* enemies = Game::Unit::Enemy::EnemyManager::Instance()) enemies->StartFillingSlots();
    if (auto* villain = Game::Unit::Villain::Villain::Instance()) villain->Initialize();
    if (auto* ai = Game::Unit::Villain::VillainAI::Instance()) ai->EnableAI();
    // Shown pre-placed enemies act from the start; those waiting for an enemy step keep waiting.
    if (auto* placeholders = Game::Map::PlaceHolders::PlaceHolderManager::Instance())
        placeholders->StartPlaceHolderEnemies();
    if (auto* joystick = Game::Unit::Hero::Input::Joystick::Instance()) joystick->Show();
    // What the start sequence will do: the quest panel and the score board come up.
    if (auto* panel = Engine::FindObjectOfType<Game::Quest::QuestPanel>(true)) panel->Show();
    if (auto* board = Engine::FindObjectOfType<Game::Score::ScorePanel>(true)) board->Show();
    if (auto* music = Application::Sound::MusicManager::Instance().Get()) music->PlayGameMusic();
    if (!_isTutorial) {
        if (auto* scores = Game::Score::ScoreManager::Instance()) scores->StartScoreTracking();
        if (auto* notes = UI::Notification::NotificationManager::Instance()) notes->Enable();
    }
    _playing = true;
}

// Takes only the hero's index from the event. Both tests ask the quest manager how that hero's
// quest stands now, so they react to the step that has become active and not to the one just
// finished.
void ArenaSandbox::QuestManager_OnStepCompleted(const QuestManager::OnQuestMessageArgs& args) {
    QuestManager* quests = QuestManager::Instance();
    auto* placeholders = Game::Map::PlaceHolders::PlaceHolderManager::Instance();
    if (!quests || !placeholders) return;
    if (quests->IsKillingEnemiesQuestStepEnabled(args.heroIndex))
        placeholders->MakePlaceHolderEnemiesAppear();
    if (quests->IsCollectKeyQuestStepEnabled(args.heroIndex)) {
        placeholders->SpawnKey(args.heroIndex);
        placeholders->SpawnChest(args.heroIndex);
        // Asked for again because the key and chest were made only now, after the call in
        // StartGame.
        quests->ShowItemIndicators();
    }
}

void ArenaSandbox::QuestManager_OnQuestCompleted(const QuestManager::OnQuestMessageArgs& args) {
    // Play goes on after this, so later finishers are added behind the first.
    _questCompletions.push_back(args.heroIndex);
    Engine::Log::Info("{0}: hero {1} completed the quest; the match would end here", DebugName(),
                      args.heroIndex);
}

void ArenaSandbox::Hero_OnHeroLevelUp() {
    auto* camera = Game::Camera::CameraManager::Instance();
    if (Hero* hero = _hero.Get(); camera && hero)
        camera->ChangeCameraDistance(hero->GetCameraDistanceMultiplier());
}

void ArenaSandbox::Hero_OnHeroDead() {
    Engine::Log::Info("{0}: the player's hero died; the match would end here", DebugName());
}

void ArenaSandbox::Update() {
    // The key works at any time, even before the map has arrived or play has begun.
    if (!Engine::Keyboard::GetKeyDown(_nextLevelKey)) return;
    auto* progress = Application::Data::Progression::ProgressionDataManager::Instance().Get();
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    // An empty list would make the remainder below divide by zero.
    if (!progress || !nodes || nodes->levels().empty()) return;
    // Wraps round at the end of the list: with 5 levels, node 3 goes to 4, and node 4 goes to (4 +
    // 1) % 5 = 0.
    progress->SetNode((progress->GetNode() + 1) % int(nodes->levels().size()));
    // The node is stored before the load, because the new arena's Start looks up the current
    // level.
    Engine::Runtime::Current().scenes().LoadSceneAsync(SceneLoader::ActionPhaseSceneIndex,
                                                       Engine::LoadSceneMode::Single);
}

}  // namespace Sandbox
