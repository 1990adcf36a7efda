/*
 * Runs one match from loading the arena to paying for its end. Start loads the level's scene on
 * top of the current one, the scene-loaded handler sets up the arena's managers in a fixed order,
 * and StartGame sets everything moving once the intro is over or skipped. The clock, the hero's
 * death, a completed quest, leaving and the developer win key compete for one flag, _isMatchEnded,
 * and the first to take it decides the ending. The three regular endings then stop play at once,
 * wait, write report and rewards in one batch of saved data, and show their panel.
 */
#include "Game/GameManager.h"

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Sound/MusicManager.h"
#include "Application/Telemetry/AnalyticsManager.h"
#include "Application/Utils/EnumUtils.h"
#include "Application/Utils/SceneLoader.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Equipment/EquipmentPieceFactory.h"
#include "Game/Equipment/EquipmentPieceTypeFactory.h"
#include "Game/Map/CoinHotSpotManager.h"
#include "Game/Map/MapManager.h"
#include "Game/Map/OldMap/Arena/FogOfWar.h"
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"
#include "Game/Score/ScoreManager.h"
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
#include "UI/UIManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::GameManager)

namespace Game {

using Application::Data::Progression::LevelData;
using Application::Data::Progression::NodeManager;
using Application::Data::Progression::ProgressionDataManager;
using Application::Telemetry::AnalyticsManager;
using Application::Telemetry::LevelResult;
using Application::Telemetry::SoftCurrencyModificationType;
using Application::Telemetry::SoftCurrencyType;
using Application::Utils::CountDown;
using Application::Utils::SceneLoader;
using Quest::QuestManager;
using Unit::Hero::Hero;
using Unit::Hero::HeroManager;

namespace {

// Null when there is no node manager or it has no current level. The shared pointer keeps the
// level data usable by the caller even after the node is advanced.
std::shared_ptr<const LevelData> CurrentLevel() {
    auto* nodes = NodeManager::Instance().Get();
    return nodes ? nodes->GetCurrentLevelData() : nullptr;
}

// The player is hero 0. Without a score manager the rank is -1, which RankGold refuses and
// GenerateRewards treats as no draws.
int PlayerRank() {
    auto* scores = Score::ScoreManager::Instance();
    return scores ? scores->RankByHero(0) : -1;
}

/// Piece and material draws by the player's final rank (0 the first); worse ranks draw nothing.
struct RankDraws {
    int pieces;
    int materials;
};
constexpr RankDraws DrawsByRank[] = {{2, 6}, {1, 3}, {0, 1}};
// Taken from the table's length, so a new row widens the range of rewarded ranks by itself; with
// three rows, ranks 0 to 2 draw.
constexpr int RanksWithDraws = int(std::size(DrawsByRank));

}  // namespace

void GameManager::Awake() {
    instance_ = this;
    Engine::FrameRate::SetVSyncCount(0);
    Engine::FrameRate::SetTarget(60);
}

// The scene loader's event is reached without an instance of this class, so a manager destroyed
// before its arena has loaded must unhook itself or the event would call a dead object.
void GameManager::OnDestroy() {
    SceneLoader::OnSceneLoaded().Remove(this, &GameManager::SceneLoader_OnSceneLoaded);
}

// Prepares what must exist before the arena does: the tutorial flag, the gold count and the clock.
// Without a current level it returns before loading, and no match follows.
void GameManager::Start() {
    auto level = CurrentLevel();
    if (!level) {
        Engine::Log::Error(
            "{0}: no current level (the progression managers wake in the first scene); no match",
            DebugName());
        return;
    }
    _isTutorial = level->IsTutorial();
    if (_isTutorial) {
        // The tutorial's villain and its AI get no frame calls: nothing is summoned.
        if (auto* villain = Engine::FindObjectOfType<Unit::Villain::Villain>()) villain->SetEnabled(false);
        if (auto* ai = Engine::FindObjectOfType<Unit::Villain::VillainAI>()) ai->SetEnabled(false);
    }
    // Subscribed before the load begins, so the end of the load cannot be missed.
    SceneLoader::OnSceneLoaded().Add(this, &GameManager::SceneLoader_OnSceneLoaded);
    StartRoutine(SceneLoader::LoadLevelAdditive(level->SceneNumber()));
    _accumulatedGoldAmount = 0;
    // The clock is only created and wired here; StartGame sets it counting, and not in the
    // tutorial, so loading and the intro cost no match time.
    auto* clock = gameObject()->AddComponent<CountDown>();
    _matchCountDown = clock;
    clock->SetTotalTime(_matchTime);
    clock->OnCountDownEnded.Add(this, &GameManager::CountDown_OnCountDownEnded);
    if (auto* analytics = AnalyticsManager::Instance().Get()) analytics->GameStart();
    Engine::Log::Info("{0}: match on '{1}' (node {2})", DebugName(), level->SceneTitle(),
                      ProgressionDataManager::Instance()->GetNode());
}

// Before the clock exists the full match time counts as remaining, so the time played, computed as
// _matchTime minus this value, comes out as 0.
float GameManager::GetRemainingTime() const {
    const CountDown* clock = _matchCountDown.Get();
    return clock ? clock->GetRemainingTime() : _matchTime;
}

// Sets up the arena in dependency order, logging each step at debug level so that a failed start
// shows how far it got. The five managers checked first are required; the others are skipped when
// absent. An early return leaves _isSetUp false.
void GameManager::SceneLoader_OnSceneLoaded() {
    // One-shot: a later scene load would otherwise run the whole set-up again and subscribe each
    // handler twice.
    SceneLoader::OnSceneLoaded().Remove(this, &GameManager::SceneLoader_OnSceneLoaded);
    auto step = [this](const char* what) { Engine::Log::Debug("{0}: set-up: {1}", DebugName(), what); };
    auto* placeholders = Map::PlaceHolders::PlaceHolderManager::Instance();
    auto* items = Collectible::ItemManager::Instance();
    QuestManager* quests = QuestManager::Instance();
    HeroManager* heroes = HeroManager::Instance();
    UI::UIManager* display = UI::UIManager::Instance();
    if (!placeholders || !items || !quests || !heroes || !display) {
        Engine::Log::Error(
            "{0}: the arena lacks the placeholder, item, quest or hero manager or the match display",
            DebugName());
        return;
    }
    step("map");
    if (auto* map = Map::MapManager::Instance()) map->Load();
    step("item pools");
    items->Initialize();
    step("placeholders");
    placeholders->ReplacePlaceHolders(_isTutorial);
    step("coin hot spots");
    if (auto* spots = Map::CoinHotSpotManager::Instance()) spots->Initialize();
    step("quests");
    quests->Initialize();
    quests->OnStepCompleted.Add(this, &GameManager::QuestManager_OnStepCompleted);
    quests->OnQuestCompleted.Add(this, &GameManager::QuestManager_OnQuestCompleted);
    step("hero projectile pool");
    if (auto* arrows = Unit::Projectile::HeroProjectileManager::Instance()) arrows->Initialize();
    step("player's hero");
    // Asked for only after the placeholders were replaced, because a map seats its heroes there; a
    // null hero means that the map seated none.
    Hero* hero = heroes->GetHero(0);
    _hero = hero;
    if (!hero) {
        Engine::Log::Error("{0}: the map seated no hero; no match", DebugName());
        return;
    }
    hero->OnHeroDead.Add(this, &GameManager::Hero_OnHeroDead);
    hero->OnHeroXpGained.Add(this, &GameManager::Hero_OnHeroXpGained);
    hero->OnHeroLevelUp.Add(this, &GameManager::Hero_OnHeroLevelUp);
    if (_isTutorial) {
        step("unbeatable hero");
        hero->MakeHeroUnbeatableForTutorial();
    }
    step("camera follow");
    auto* camera = Camera::CameraManager::Instance();
    if (camera && camera->HeroCamera()) camera->HeroCamera()->SetFollow(hero->transform());
    step("fog of war");
    StartRoutine(StartFogOfWarWithDelay());
    step("enemy slots");
    // Everything from here on may rely on the hero, since a missing one has already ended the
    // set-up.
    if (auto* enemies = Unit::Enemy::EnemyManager::Instance()) enemies->Initialize(hero);
    step("pre-placed enemy pools");
    if (auto* placed = Unit::Enemy::PlaceHolderEnemyManager::Instance()) placed->Initialize();
    step("enemy projectile pools");
    if (auto* shots = Unit::Projectile::EnemyProjectileManagerCrab::Instance()) shots->Initialize();
    if (auto* shots = Unit::Projectile::EnemyProjectileManagerCrocodile::Instance()) shots->Initialize();
    if (auto* shots = Unit::Projectile::EnemyProjectileManagerMushroom::Instance()) shots->Initialize();
    step("score");
    if (auto* scores = Score::ScoreManager::Instance()) scores->Initialize(heroes->Heroes());
    step("match display");
    display->Initialize(_matchCountDown.Get(), hero->ActiveSkillsData(), _isTutorial);
    step("player's quest");
    // Only the player's quest is assigned during set-up; the computer heroes get theirs in
    // StartGame.
    quests->AssignQuest(0);
    step("pre-placed enemies");
    // Comes after the pre-placed enemy pools and the hero are ready.
    placeholders->ReplaceEnemiesPlaceHolders();
    step("display events");
    // Both display events are hooked before the start panel is shown, so its end cannot go
    // unheard.
    display->OnMatchStartAnimationEnded.Add(this, &GameManager::UIManager_OnMatchStartAnimationEnded);
    display->OnTutorialMatchEndAnimationEnded.Add(this,
                                                  &GameManager::UIManager_OnTutorialMatchEndAnimationEnded);
    step("joystick hidden");
    if (auto* joystick = Unit::Hero::Input::Joystick::Instance()) joystick->Hide();
    step("fade-in");
    if (auto* fader = UI::Fader::FaderManager::Instance().Get()) StartRoutine(fader->FadeIn());
    // Either branch leads to StartGame: the fast start through a timed wait, the normal one
    // through the panel's end event.
    if (_skipIntro) {
        step("fast start");
        display->HideMatchStartPanel();
        StartRoutine(WaitAndStartGame(FastStartGameTime));
    } else {
        step("start sequence");
        display->ShowMatchStartPanel();
    }
    step("camera distance");
    if (camera) camera->ChangeCameraDistance(heroes->GetHero(0)->GetCameraDistanceMultiplier());
    // Set last, so it is true only when the set-up ran to its end.
    _isSetUp = true;
}

// The vision radius is read after the wait, so the fog gets the value valid then. Hero and fog are
// looked up again at that point, because either may be absent by the time the routine resumes.
Engine::Routine GameManager::StartFogOfWarWithDelay() {
    co_await Engine::WaitForSeconds(FogOfWarDelay);
    Hero* hero = _hero.Get();
    if (auto* fog = Map::OldMap::Arena::FogOfWar::Instance(); fog && hero)
        fog->Initialize(hero->GetVisionRadius());
}

Engine::Routine GameManager::WaitAndStartGame(float time) {
    co_await Engine::WaitForSeconds(time);
    StartGame();
}

void GameManager::UIManager_OnMatchStartAnimationEnded() {
    StartGame();
}

// Switches the prepared arena to play. If the quest, hero or display manager is missing it returns
// before anything starts, and _isPlaying is not set.
void GameManager::StartGame() {
    auto step = [this](const char* what) { Engine::Log::Debug("{0}: start: {1}", DebugName(), what); };
    QuestManager* quests = QuestManager::Instance();
    HeroManager* heroes = HeroManager::Instance();
    UI::UIManager* display = UI::UIManager::Instance();
    if (!quests || !heroes || !display) return;
    if (!_isTutorial) {
        step("computer heroes' quests");
        // Four heroes are assumed; a map that seats fewer gives quests to those it has.
        for (int h = HeroManager::Hero2Index; h <= HeroManager::Hero4Index && h < heroes->NumberOfHeroes();
             ++h)
            quests->AssignQuest(h);
    }
    step("item indicators");
    quests->ShowItemIndicators();
    step("heroes");
    heroes->EnableHeroes();
    step("enemy slots");
    if (auto* enemies = Unit::Enemy::EnemyManager::Instance()) enemies->StartFillingSlots();
    step("villain");
    if (auto* villain = Unit::Villain::Villain::Instance()) villain->Initialize();
    if (auto* ai = Unit::Villain::VillainAI::Instance()) ai->EnableAI();
    // Shown pre-placed enemies act from the start; those held back for an enemy step keep waiting.
    step("pre-placed enemies");
    if (auto* placeholders = Map::PlaceHolders::PlaceHolderManager::Instance())
        placeholders->StartPlaceHolderEnemies();
    step("tutorial text");
    display->ShowTutorialText();
    step("joystick");
    if (auto* joystick = Unit::Hero::Input::Joystick::Instance()) joystick->Show();
    step("music");
    if (auto* music = Application::Sound::MusicManager::Instance().Get()) music->PlayGameMusic();
    // The tutorial runs without clock, score tracking and notifications, so it cannot end by time.
    if (!_isTutorial) {
        step("clock, score and notifications");
        if (auto* clock = _matchCountDown.Get()) clock->StartCounting();
        if (auto* scores = Score::ScoreManager::Instance()) scores->StartScoreTracking();
        if (auto* notes = UI::Notification::NotificationManager::Instance()) notes->Enable();
    }
    // The match may already have been left during the intro; the developer keys then stay off, or
    // they could act on a match that is over.
    if ((_enableHacks || forceHacks_) && !_isMatchEnded) _canUseHacks = true;
    _isPlaying = true;
}

// Each point of XP the player's hero gains is also a point of gold: gains of 3 and 5 leave 8 here.
// The sum is paid only at the end of the match.
void GameManager::Hero_OnHeroXpGained(const Unit::Hero::XpLevelCounterBase::OnXpGainedEventArgs& args) {
    _accumulatedGoldAmount += args.GainedXp;
}

// The camera distance depends on the hero's own multiplier, so it is read again after each level.
void GameManager::Hero_OnHeroLevelUp() {
    auto* camera = Camera::CameraManager::Instance();
    HeroManager* heroes = HeroManager::Instance();
    if (camera && heroes && heroes->GetHero(0))
        camera->ChangeCameraDistance(heroes->GetHero(0)->GetCameraDistanceMultiplier());
}

// Runs for a step of any hero's quest, not only the player's, and looks at which step is now
// enabled for that hero. The two checks are independent of each other.
void GameManager::QuestManager_OnStepCompleted(const QuestManager::OnQuestMessageArgs& args) {
    QuestManager* quests = QuestManager::Instance();
    auto* placeholders = Map::PlaceHolders::PlaceHolderManager::Instance();
    if (!quests || !placeholders) return;
    const int h = args.heroIndex;
    if (quests->IsKillingEnemiesQuestStepEnabled(h)) placeholders->MakePlaceHolderEnemiesAppear();
    if (quests->IsCollectKeyQuestStepEnabled(h)) {
        // A key-and-chest quest made the hero's key and chest when it was assigned; a second pair
        // would lie on the map beside the first, so only a hero without an untaken one gets a new one.
        auto untaken = [](const Engine::Behaviour* item) { return item && item->gameObject()->activeSelf(); };
        if (!untaken(placeholders->KeyItem(h))) placeholders->SpawnKey(h);
        if (!untaken(placeholders->ChestItem(h))) placeholders->SpawnChest(h);
        quests->ShowItemIndicators();
    }
}

void GameManager::Update() {
    if ((_enableHacks || forceHacks_) && _canUseHacks) HandleDeveloperKeys();
}

// Each key press is spent at once by clearing _canUseHacks, so one press per match counts. The
// lose key uses it up in the tutorial too, though it completes no quest there.
void GameManager::HandleDeveloperKeys() {
    const bool win = Engine::Keyboard::GetKeyDown(Engine::KeyCode::W);
    const bool lose = Engine::Keyboard::GetKeyDown(Engine::KeyCode::L);
    QuestManager* quests = QuestManager::Instance();
    HeroManager* heroes = HeroManager::Instance();
    // Outside the tutorial the keys only push score and quest progress of one hero; the ending
    // itself then comes through the quest-completed event, with the usual report and payment.
    auto completeQuest = [&](int heroIndex) {
        Hero* hero = heroes ? heroes->GetHero(heroIndex) : nullptr;
        if (!hero || !quests) return;
        if (auto* score = hero->HeroScore()) score->UpdateScore(9999);
        quests->IncreaseCurrentAmount(heroIndex, 9999);
        quests->IncreaseCurrentAmount(heroIndex, 9999);
    };
    if (win) {
        _canUseHacks = false;
        Engine::Log::Info("WIN HACK!");
        if (_isTutorial) {
            // The tutorial is won outright: no report, no rewards, the next arena loads.
            if (TakeMatchEnd()) {
                NodeManager::Instance()->AdvanceNode();
                ProgressionDataManager::Instance()->ClearTutorial();
                UIManager_OnTutorialMatchEndAnimationEnded();
            }
        } else {
            completeQuest(HeroManager::Hero1Index);
        }
    }
    if (lose) {
        _canUseHacks = false;
        Engine::Log::Info("LOSE HACK!");
        if (!_isTutorial) completeQuest(HeroManager::Hero2Index);
    }
}

// Ends and rewards.

bool GameManager::TakeMatchEnd() {
    if (_isMatchEnded) return false;
    _isMatchEnded = true;
    return true;
}

// Claims the end without stopping play, reporting or paying. True means that leaving ended the
// match; false means that another ending came first and handles its own rewards.
bool GameManager::EndMatchByLeaving() {
    if (!TakeMatchEnd()) return false;
    _canUseHacks = false;
    return true;
}

void GameManager::CountDown_OnCountDownEnded() {
    if (!TakeMatchEnd()) return;
    DisableActions();
    StartRoutine(WaitAndShowTimeIsUpPanel());
}

void GameManager::Hero_OnHeroDead() {
    if (!TakeMatchEnd()) return;
    DisableActions();
    StartRoutine(WaitAndShowYouDiedPanel());
}

// Any hero completing a quest ends the match; only index 0 counts as a win for the player.
void GameManager::QuestManager_OnQuestCompleted(const QuestManager::OnQuestMessageArgs& args) {
    if (!TakeMatchEnd()) return;
    DisableActions();
    StartRoutine(WaitAndShowPlayerCompletedQuestPanel(args.heroIndex == 0));
}

// Stops play at once, while the payment waits for EndGameTime. The callers have all passed
// TakeMatchEnd, so it runs once per match.
void GameManager::DisableActions() {
    if (auto* notes = UI::Notification::NotificationManager::Instance()) notes->Disable();
    CountDown* clock = _matchCountDown.Get();
    // Stopped before the wait, so that the report and the log use the time left when the match
    // ended.
    if (clock) clock->StopCounting();
    if (clock) clock->OnCountDownEnded.Remove(this, &GameManager::CountDown_OnCountDownEnded);
    if (QuestManager* quests = QuestManager::Instance()) {
        quests->OnStepCompleted.Remove(this, &GameManager::QuestManager_OnStepCompleted);
        quests->OnQuestCompleted.Remove(this, &GameManager::QuestManager_OnQuestCompleted);
    }
    if (Hero* hero = _hero.Get()) {
        hero->OnHeroDead.Remove(this, &GameManager::Hero_OnHeroDead);
        // Unhooking XP fixes _accumulatedGoldAmount, so the amount paid after the wait is the one
        // reached at the match end.
        hero->OnHeroXpGained.Remove(this, &GameManager::Hero_OnHeroXpGained);
        hero->OnHeroLevelUp.Remove(this, &GameManager::Hero_OnHeroLevelUp);
    }
    UI::UIManager* display = UI::UIManager::Instance();
    // Only the start event is unhooked. The tutorial's end event stays, because it still has to
    // load the next arena after this call.
    if (display)
        display->OnMatchStartAnimationEnded.Remove(this, &GameManager::UIManager_OnMatchStartAnimationEnded);
    // The developer keys end with the match: a later press would pay or advance the node again.
    _canUseHacks = false;
    if (HeroManager* heroes = HeroManager::Instance()) heroes->DisableHeroes();
    if (auto* enemies = Unit::Enemy::EnemyManager::Instance()) enemies->DisableEnemies();
    if (auto* shots = Unit::Projectile::EnemyProjectileManagerCrab::Instance()) shots->DisableProjectiles();
    if (auto* shots = Unit::Projectile::EnemyProjectileManagerCrocodile::Instance())
        shots->DisableProjectiles();
    if (auto* shots = Unit::Projectile::EnemyProjectileManagerMushroom::Instance())
        shots->DisableProjectiles();
    if (display) {
        display->HideTutorialText();
        display->HideSkillsShowPanel();
    }
    if (auto* joystick = Unit::Hero::Input::Joystick::Instance()) joystick->Hide();
    // The rank is read only after the wait, so the scores must stand still from here on.
    if (auto* scores = Score::ScoreManager::Instance()) scores->StopCounting();
    _isPlaying = false;
}

void GameManager::DisableUI() {
    if (UI::UIManager* display = UI::UIManager::Instance()) display->HideUI();
}

// A table of four entries accepts ranks 0 to 3; rank 4, or the -1 of a missing score manager, is
// logged and pays 0.
int GameManager::RankGold(int rank) const {
    const auto* rewards = _rankRewardsData.get();
    if (!rewards || rank < 0 || rank >= int(rewards->RewardByRank().size())) {
        Engine::Log::Error("{0}: no rank gold for rank {1} in _rankRewardsData; none is paid", DebugName(),
                           rank);
        return 0;
    }
    return rewards->RewardByRank()[size_t(rank)];
}

Engine::Routine GameManager::WaitAndShowTimeIsUpPanel() {
    co_await Engine::WaitForSeconds(EndGameTime);
    // Paid before the panel opens, so the reward lists passed below are already filled. Collected
    // gold and rank gold go to the panel as separate amounts.
    const int rankGold = ReportAndPayRankEnd(LevelResult::TimeUp);
    if (UI::UIManager* display = UI::UIManager::Instance())
        display->ShowTimeIsUpPanel(false, _accumulatedGoldAmount, rankGold, _equipmentPieceInstanceRewards,
                                   _equipmentMaterialsRewards);
}

Engine::Routine GameManager::WaitAndShowYouDiedPanel() {
    co_await Engine::WaitForSeconds(EndGameTime);
    const int rankGold = ReportAndPayRankEnd(LevelResult::Death);
    if (UI::UIManager* display = UI::UIManager::Instance())
        display->ShowYouDiedPanel(false, _accumulatedGoldAmount, rankGold, _equipmentPieceInstanceRewards,
                                  _equipmentMaterialsRewards);
}

// Shared by the time-up and death endings. Neither advances the node, so the player stays on the
// same level. It returns the rank gold alone, for the panel.
int GameManager::ReportAndPayRankEnd(LevelResult result) {
    int rank = -1, rankGold = 0;
    {
        // The attempt, the gold and the draws reach the store together, whatever stops the game meanwhile.
        Engine::PlayerPrefs::Batch batch;
        // The report gets -1 instead of a rank, since these results are told apart by their kind;
        // the real rank below decides only the payment.
        if (auto level = CurrentLevel()) SendGameEndAnalyticsEvent(*level, result, -1);
        rank = PlayerRank();
        rankGold = RankGold(rank);
        GainAccumulatedAndRankGoldOnly(rankGold);
        GenerateRewards();
        if (!batch.Commit()) ForgetUnsavedDraws();
    }
    _isReported = true;
    LogEnd(result == LevelResult::TimeUp ? "time is up" : "the player's hero died", rank,
           rankGold + _accumulatedGoldAmount);
    return rankGold;
}

// Ends the match for a win by the player or by another hero. A computer hero's win still pays rank
// gold, collected gold and draws, but leaves the node where it is.
Engine::Routine GameManager::WaitAndShowPlayerCompletedQuestPanel(bool isPlayerWinner) {
    co_await Engine::WaitForSeconds(EndGameTime);
    DisableUI();
    // Fetched before AdvanceNode, so the report and the completion gold belong to the level just
    // played and not to the next one.
    auto level = CurrentLevel();
    const int rank = PlayerRank();
    int totalRewardedGold = 0, paid = 0;
    {
        // The attempt, the node, the tutorial flag, the gold and the draws reach the store together: a
        // game stopped between them would keep a node won and not paid for, or the other way round.
        Engine::PlayerPrefs::Batch batch;
        // Must come before the node advances, because the report reads the current node and its
        // attempt count.
        if (level) SendGameEndAnalyticsEvent(*level, LevelResult::Rank, rank);
        totalRewardedGold = _isTutorial ? 0 : RankGold(rank);
        if (isPlayerWinner) {
            NodeManager::Instance()->AdvanceNode();
            if (level) {
                // The bonuses add up. With 100 for the rank, 50 for completion and 30 collected,
                // totalRewardedGold is 150 and 180 is paid; on a final node its extra gold is
                // added as well.
                totalRewardedGold += level->GoldAmountOnCompletion();
                if (level->IsFinalNode()) totalRewardedGold += level->GoldAmountOnFinalNodeCompletion();
            }
            if (_isTutorial) ProgressionDataManager::Instance()->ClearTutorial();
        }
        // The tutorial gives no gold and no draws, so paid stays 0 in the log.
        if (!_isTutorial) {
            const int amount = totalRewardedGold + _accumulatedGoldAmount;
            auto* currency = Application::Data::Currency::CurrencyDataManager::Instance().Get();
            currency->GainGold(amount);
            ReportGold(amount);
            paid = amount;
            GenerateRewards();
        }
        if (!batch.Commit()) ForgetUnsavedDraws();
    }
    _isReported = true;
    LogEnd(isPlayerWinner ? "the player completed the quest" : "another hero completed the quest", rank,
           paid);
    if (UI::UIManager* display = UI::UIManager::Instance())
        display->ShowQuestCompletedPanel(isPlayerWinner, _accumulatedGoldAmount, totalRewardedGold,
                                         _equipmentPieceInstanceRewards, _equipmentMaterialsRewards);
}

// After a failed commit the drawn pieces would exist in memory but not in the saved data.
// Reloading brings the equipment store back to what was saved.
void GameManager::ForgetUnsavedDraws() {
    if (auto* equipment = Application::Data::Equipment::EquipmentDataManager::Instance().Get())
        equipment->ReloadSavedEquipment();
}

// The gain is booked before it is reported, because ReportGold reads the balance from the store.
void GameManager::GainAccumulatedAndRankGoldOnly(int rankGoldWon) {
    const int amount = rankGoldWon + _accumulatedGoldAmount;
    Application::Data::Currency::CurrencyDataManager::Instance()->GainGold(amount);
    ReportGold(amount);
}

// Expects the gold to be booked already: a gain of 40 on a balance of 500 is reported as 40 with a
// balance of 540. Without analytics nothing is sent, and the gold is unaffected.
void GameManager::ReportGold(int amount) {
    auto* analytics = AnalyticsManager::Instance().Get();
    if (!analytics) return;
    analytics->SoftCurrencyBalanceChange(
        SoftCurrencyType::Gold, amount,
        Application::Data::Currency::CurrencyDataManager::Instance()->CurrentGold(),
        SoftCurrencyModificationType::LevelCompletedReward);
}

// Draws by rank, then grants: rank 0 draws 2 pieces and 6 material units, rank 2 only 1 unit.
// Callers keep a batch open around it, so the grants are saved together with the gold.
void GameManager::GenerateRewards() {
    const int rank = PlayerRank();
    _equipmentPieceInstanceRewards.clear();
    _equipmentMaterialsRewards.clear();
    // Rank 3 or worse leaves with both lists empty, before the equipment store is touched.
    if (rank >= RanksWithDraws) return;
    if (rank >= 0) {
        const RankDraws draws = DrawsByRank[rank];
        for (int i = 0; i < draws.pieces; ++i) RewardEquipmentPiece();
        for (int i = 0; i < draws.materials; ++i) RewardEquipmentMaterials();
    }
    Application::Data::Equipment::EquipmentDataManager::Instance()->AddPieceListToInventory(
        _equipmentPieceInstanceRewards);
    auto* currency = Application::Data::Currency::CurrencyDataManager::Instance().Get();
    auto* analytics = AnalyticsManager::Instance().Get();
    // Units are already grouped, so each kind is granted and reported once, with the balance read
    // after its own gain.
    for (const auto& [kind, units] : _equipmentMaterialsRewards) {
        currency->GainMaterials(kind, units);
        if (analytics)
            analytics->SoftCurrencyBalanceChange(
                Application::Utils::EnumUtils::SoftCurrencyTypeByPieceType(kind), units,
                currency->CurrentMaterials(kind), SoftCurrencyModificationType::LevelCompletedReward);
    }
}

void GameManager::RewardEquipmentPiece() {
    auto* factory = Equipment::EquipmentPieceFactory::Instance();
    if (!factory) {
        Engine::Log::Error("{0}: the arena has no EquipmentPieceFactory; no piece is drawn", DebugName());
        return;
    }
    // A draw may yield nothing, so the list can be shorter than the number of draws.
    if (auto piece = factory->GenerateRandomEquipmentPiece()) _equipmentPieceInstanceRewards.push_back(piece);
}

void GameManager::RewardEquipmentMaterials() {
    auto* factory = Equipment::EquipmentPieceTypeFactory::Instance();
    if (!factory) {
        Engine::Log::Error("{0}: the arena has no EquipmentPieceTypeFactory; no material is drawn",
                           DebugName());
        return;
    }
    const auto kind = factory->GetRandomEquipmentPieceType();
    // Repeated kinds are merged in place: draws of A, B, A, A give A with 3 and B with 1, in
    // first-drawn order. A linear search is enough for at most six kinds.
    for (auto& [drawn, units] : _equipmentMaterialsRewards)
        if (drawn == kind) {
            ++units;
            return;
        }
    _equipmentMaterialsRewards.emplace_back(kind, 1);
}

// Reports the match and then counts the attempt, even when there are no analytics. The event
// carries the attempts made before this one: with 2 earlier attempts it sends 2 and the counter
// moves on.
void GameManager::SendGameEndAnalyticsEvent(const LevelData& levelData, LevelResult result, int rank) {
    auto* progress = ProgressionDataManager::Instance().Get();
    const std::string outcome = AnalyticsManager::Outcome(result, rank);
    const int nodeAttempts = progress->GetNodeAttempts();
    const std::string questType =
        levelData.QuestData() ? Engine::EnumInfo<Quest::QuestType>::ToString(levelData.QuestData()->Type())
                              : "";
    const int levelIndex = progress->GetNode();
    if (auto* analytics = AnalyticsManager::Instance().Get())
        analytics->GameEnd(levelData.SceneTitle(), questType, outcome, levelIndex, nodeAttempts,
                           GetRemainingTime());
    progress->IncrementNodeAttempts();
}

// Needs the reward lists filled, so it is called after the payment. The time played is the match
// time less what remains: 300 with 120 left logs 180.
void GameManager::LogEnd(const char* end, int rank, int gold) const {
    int units = 0;
    for (const auto& [kind, count] : _equipmentMaterialsRewards) units += count;
    const auto* enemies = Unit::Enemy::EnemyManager::Instance();
    Engine::Log::Info(
        "{0}: match over, {1}: rank {2}, {3} gold, {4} pieces, {5} material units, after {6:.1f} s, "
        "peak {7} enemies alive",
        DebugName(), end, rank, gold, _equipmentPieceInstanceRewards.size(), units,
        _matchTime - GetRemainingTime(), enemies ? enemies->PeakAliveEnemies() : 0);
}

// Also called directly by the developer win key. It unhooks itself first, so that a later
// animation end does not start a second load.
void GameManager::UIManager_OnTutorialMatchEndAnimationEnded() {
    if (UI::UIManager* display = UI::UIManager::Instance())
        display->OnTutorialMatchEndAnimationEnded.Remove(
            this, &GameManager::UIManager_OnTutorialMatchEndAnimationEnded);
    StartRoutine(SceneLoader::LoadChapter1Level1());
}

}  // namespace Game
