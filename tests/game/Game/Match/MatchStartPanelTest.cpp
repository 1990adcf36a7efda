#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/Match/MatchStartPanel.h"
#include "Game/Skill/SkillShowPanel.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Game/Match/MatchDisplayFixture.h"

namespace {

using Engine::Animator;
using Game::Match::MatchStartPanel;

class MatchStartTest : public AqTest::MatchDisplayTest {
protected:
    void SetUp() override {
        MatchDisplayTest::SetUp();
        panel = Find<MatchStartPanel>();
        display->OnMatchStartAnimationEnded.Add([this] { ++started; });
    }
    /// The display set up, the search drawn as `searchTime`, and the panel shown at time 0.
    void Begin(bool isTutorial, float searchTime) {
        Initialize(isTutorial);
        if (!isTutorial) panel->SearchCountDown()->SetTotalTime(searchTime);
        display->ShowMatchStartPanel();
        start = Engine::Time::time();
    }
    bool InState(const std::string& path, const char* state) const {
        Engine::GameObject* g = path.empty() ? hud : Child(path);
        auto* animator = g ? g->GetComponent<Animator>() : nullptr;
        return animator && g->activeInHierarchy() &&
               animator->GetCurrentAnimatorStateInfo().IsName(Animator::StringToHash(state));
    }
    std::string CountdownShown() const {
        const Engine::Text* text = panel->countdownText();
        return text->enabled() && text->gameObject()->activeInHierarchy() ? text->text() : "";
    }

    /// Steps frame by frame for `seconds` and notes when each named observation first held (seconds
    /// after the panel showed).
    std::map<std::string, float> Watch(float seconds,
                                       const std::map<std::string, std::function<bool()>>& observations) {
        std::map<std::string, float> seen;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            Frames(1);
            for (const auto& [name, holds] : observations)
                if (!seen.count(name) && holds()) seen[name] = float(Engine::Time::time() - start);
        }
        return seen;
    }
    std::map<std::string, std::function<bool()>> Phases() {
        return {
            {"head1", [this] { return InState("MatchStartPanel/Search/Head1", "Appeared"); }},
            {"head3", [this] { return InState("MatchStartPanel/Search/Head3", "Appeared"); }},
            {"found", [this] { return panel->searchingText()->text() == MatchStartPanel::AllPlayersFound; }},
            {"cancel gone", [this] { return !Shown("MatchStartPanel/Cancel"); }},
            {"cards", [this] { return Shown("MatchStartPanel/Skills"); }},
            {"card stops", [this] { return Shown("MatchStartPanel/Skills/Cards/Card1/Icon/Final"); }},
            {"cards move up", [this] { return InState("MatchStartPanel/Skills", "Top"); }},
            {"hint", [this] { return Shown("MatchStartPanel/Hint"); }},
            {"hud appears", [this] { return InState("", "Appear"); }},
            {"quest panel", [this] { return Shown("QuestPanel"); }},
            {"clock", [this] { return Shown("CountDownPanel"); }},
            {"hint gone", [this] { return started == 0 && seenHint() && !Shown("MatchStartPanel/Hint"); }},
            {"3", [this] { return CountdownShown() == "3"; }},
            {"2", [this] { return CountdownShown() == "2"; }},
            {"1", [this] { return CountdownShown() == "1"; }},
            {"go", [this] { return InState("MatchStartPanel", "Start"); }},
            {"started", [this] { return started > 0; }},
        };
    }
    static constexpr float Never = -1;
    /// Runs the sequence with a 1.7 s search and checks when each phase came (Never: not at all).
    std::map<std::string, float> CheckPhases(bool isTutorial, const std::map<std::string, float>& expected) {
        Begin(isTutorial, 1.7f);
        auto seen = Watch(15, Phases());
        for (const auto& [name, at] : expected) {
            if (at == Never) {
                EXPECT_FALSE(seen.count(name)) << name << " at " << seen[name];
                continue;
            }
            if (!seen.count(name)) {
                ADD_FAILURE() << name << " never came";
                continue;
            }
            EXPECT_NEAR(seen[name], at, 5.0f / 60) << name;  // a frame per chained phase
        }
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(Shown("MatchStartPanel")) << "the display hides the panel when it ends";
        EXPECT_EQ(Find<GameMasterHintPanel>()->bubbleText()->text(), quests->Description());
        return seen;
    }
    bool seenHint() {
        hintSeen = hintSeen || Shown("MatchStartPanel/Hint");
        return hintSeen;
    }

    MatchStartPanel* panel = nullptr;
    double start = 0;
    int started = 0;
    bool hintSeen = false;
};

TEST_F(MatchStartTest, PhasesFollowFromTheSearchToTheStart) {
    // Search 1.7 s: one head 1.25 to 1.5 s in, the others at its end; 2 s of "All players found!"; 3 s of
    // cards that stop 2 s in; 3 s of hint; 3, 2, 1; "GO!" for 0.9 s.
    auto seen = CheckPhases(false, {{"head3", 1.7f},
                                    {"found", 1.7f},
                                    {"cancel gone", 1.7f},
                                    {"cards", 3.7f},
                                    {"hint", 3.7f},
                                    {"quest panel", 3.7f},
                                    {"clock", 3.7f},
                                    {"card stops", 5.7f},
                                    {"cards move up", 6.7f},
                                    {"hud appears", 6.7f},
                                    {"hint gone", 9.7f},
                                    {"3", 9.7f},
                                    {"2", 10.7f},
                                    {"1", 11.7f},
                                    {"go", 12.7f},
                                    {"started", 13.6f}});
    EXPECT_GE(seen["head1"], 1.25f - 1.0f / 60);
    EXPECT_LE(seen["head1"], 1.5f + 2.0f / 60);
}

TEST_F(MatchStartTest, TheTutorialGoesFromAllPlayersFoundStraightToTheHint) {
    // No search to see and no cards; the hint lasts the skill show's 3 s; only the quest panel comes up.
    CheckPhases(true, {{"head3", Never},
                       {"found", 0.0f},
                       {"cancel gone", 0.0f},
                       {"cards", Never},
                       {"hint", 2.0f},
                       {"quest panel", 2.0f},
                       {"clock", Never},
                       {"card stops", Never},
                       {"cards move up", Never},
                       {"hud appears", 2.0f},
                       {"hint gone", 5.0f},
                       {"3", 5.0f},
                       {"2", 6.0f},
                       {"1", 7.0f},
                       {"go", 8.0f},
                       {"started", 8.9f}});
}

TEST_F(MatchStartTest, AllRivalsFoundEndTheSearchEarlyAndLateHeadUpdatesFindNoFifthHead) {
    Engine::Log::Capture log;
    Begin(false, 4.0f);
    // Four second ticks in four long frames: the fourth head update comes after every head is shown.
    auto* search = panel->SearchCountDown();
    for (int i = 0; i < 4; ++i) search->Tick(1.0f);
    auto seen = Watch(4, Phases());
    ASSERT_TRUE(seen.count("cards"));
    EXPECT_LT(seen["cards"], 2.0f + 0.5f + 2.0f / 60) << "2 s after the last head, not after the search";
    EXPECT_EQ(panel->FoundPlayers(), 5);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
}

TEST_F(MatchStartTest, CancelDuringTheSearchLoadsTheMainMenuAndTheMatchNeverStarts) {
    // A slow loading screen: the search ends, and 2 s later its skill show would stop every routine of
    // the panel, long before the menu has loaded.
    SpawnFader(8);
    Begin(false, 2.0f);
    Seconds(1.3);
    auto* cancel = Child("MatchStartPanel/Cancel")->GetComponent<Engine::Button>();
    cancel->Press();
    Frames(1);
    const double pressed = Engine::Time::time();
    while (Engine::Time::time() - pressed < 7 && rt().scenes().GetActiveScene()->buildIndex() != 1) Frames(1);
    EXPECT_EQ(rt().scenes().GetActiveScene()->buildIndex(), 1) << "the main menu";
    EXPECT_EQ(started, 0);
}

}  // namespace
