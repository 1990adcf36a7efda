/*
 * Drives a whole match frame by frame and times when each racing hero completes its quest. The
 * constructor loads scene 0, overwrites the node list with one edited level and only then loads
 * scene 2, so the arena comes up with that level already selected. Start steps until play begins,
 * takes two of the match controller's handlers off, adds its own and picks the racers. Step and
 * Run then advance the engine and the play clock together, while Over reads the recorded times to
 * decide when to stop.
 */
#include "Sandbox/HeroRace.h"

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/GameManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Hero/NpcHeroStats.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/TypeRegistry.h"

namespace Sandbox {

using Application::Data::Progression::NodeManager;
using Game::Quest::QuestManager;

namespace {
constexpr double Frame = 1.0 / 60.0;
}

HeroRace::HeroRace(Engine::Runtime& rt, int node, const std::string& questPath, std::string soloProfile)
    : _rt(rt), _soloProfile(std::move(soloProfile)) {
    rt.scenes().LoadSceneNow(0);
    NodeManager* nodes = NodeManager::Instance().Get();
    if (!nodes || node < 0 || size_t(node) >= nodes->levels().size())
        throw Engine::ContentError("the race: no node " + std::to_string(node) + " in the node list");
    // The node's level as written, with the race's quest: the one node of the list.
    Engine::Json level =
        Engine::AssetDatabase::Current().LoadJson(nodes->levels()[size_t(node)]->assetPath());
    level["QuestData"] = {{"$asset", questPath}};
    level["IsTutorial"] = false;
    // The tutorial's villain summons nothing; raced on, its map gets the training's slimes.
    if (level["AvailableVillainSkills"].empty())
        level["AvailableVillainSkills"] = {{{"$asset", "data/Skills/Villain/Slime.json"}}};
    // The edited level becomes a list of one, so the node to select below is 0 whatever `node`
    // was.
    Engine::Json fields = {{"_levelsData", Engine::Json::array({level})}};
    Engine::Serial::ReadContext ctx("the race's node list");
    Engine::TypeRegistry::Find("NodeManager")->readComponent(*nodes, fields, ctx);
    Application::Data::Progression::ProgressionDataManager::Instance()->SetNode(0);
    rt.scenes().LoadSceneNow(2);
    // The race starts right after the set-up, without the start sequence (it starts before the
    // controller's first Start).
    if (auto* match = Game::GameManager::Instance()) {
        Engine::Serial::ReadContext matchCtx("the race's match controller");
        Engine::TypeRegistry::Find("GameManager")->readComponent(*match, {{"_skipIntro", true}}, matchCtx);
    }
}

// The quest handler captures `this`, so it must be gone before the race is.
HeroRace::~HeroRace() {
    if (auto* quests = QuestManager::Instance(); quests && _completedToken)
        quests->OnQuestCompleted.Remove(_completedToken);
}

bool HeroRace::Start() {
    // 600 frames of 1/60 s make the 10 s limit; a match that is already playing breaks out before
    // any frame is stepped.
    for (int frame = 0; frame < 600; ++frame) {
        auto* match = Game::GameManager::Instance();
        if (match && match->IsPlaying()) break;
        _rt.Step(Frame);
    }
    auto* match = Game::GameManager::Instance();
    auto* heroes = Game::Unit::Hero::HeroManager::Instance();
    QuestManager* quests = QuestManager::Instance();
    if (!match || !match->IsPlaying() || !heroes || !quests) return false;
    // The race goes on past the first completed quest and the player's death.
    quests->OnQuestCompleted.Remove(match, &Game::GameManager::QuestManager_OnQuestCompleted);
    if (auto* player = heroes->GetHero(0))
        player->OnHeroDead.Remove(match, &Game::GameManager::Hero_OnHeroDead);
    _completedToken = quests->OnQuestCompleted.Add(
        [this](const QuestManager::OnQuestMessageArgs& args) { OnQuestCompleted(args); });
    for (int i = 1; i < heroes->NumberOfHeroes(); ++i) {
        Racer racer;
        racer.heroIndex = i;
        auto* stats = dynamic_cast<Game::Unit::Hero::NpcHeroStats*>(heroes->GetHero(i)->heroStats());
        racer.profile = stats && stats->Profile() ? stats->Profile()->name() : "?";
        // A hero left out is never added to the racers, so Over doesn't wait for it.
        if (!_soloProfile.empty() && racer.profile != _soloProfile) {
            heroes->GetHero(i)->DisableActions();
            continue;
        }
        _racers.push_back(racer);
    }
    _started = true;
    return true;
}

void HeroRace::OnQuestCompleted(const QuestManager::OnQuestMessageArgs& args) {
    // Only the first completion counts, since a recorded time is no longer negative. Step adds to
    // the clock after the engine's frame, so a completion in the first frame is recorded as 0 and
    // one in the tenth as about 0.15 s.
    for (Racer& racer : _racers)
        if (racer.heroIndex == args.heroIndex && racer.seconds < 0) racer.seconds = _playSeconds;
}

bool HeroRace::Over() const {
    if (!_started) return true;
    auto* match = Game::GameManager::Instance();
    if (!match || match->IsMatchEnded()) return true;
    // With no racers, as when the solo profile matches nobody, the loop finds nothing unfinished
    // and the race is over at once.
    for (const Racer& racer : _racers)
        if (racer.seconds < 0) return false;
    return true;
}

bool HeroRace::Step() {
    if (Over()) return false;
    _rt.Step(Frame);
    _playSeconds += float(Frame);
    return !Over();
}

void HeroRace::Run(float maxSeconds) {
    if (!_started && !Start()) return;
    // The limit is tested before each frame, so the clock can pass it by up to one frame.
    while (_playSeconds < maxSeconds && Step()) {
    }
}

const std::vector<HeroRace::Racer>& HeroRace::Racers() {
    // Step progress is read afresh at each call; without a quest manager the values from the last
    // call stay.
    if (QuestManager* quests = QuestManager::Instance())
        for (Racer& racer : _racers) {
            racer.stepIndex = quests->CurrentStepIndex(racer.heroIndex);
            racer.stepAmount = quests->StepCurrentAmount(racer.heroIndex);
        }
    return _racers;
}

}  // namespace Sandbox
