#include <gtest/gtest.h>

#include "UI/MainMenu/MainMenuNodeProgress.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/MenuFixture.h"

using namespace Engine;
using UI::MainMenu::MainMenuNodeProgress;
using UI::MainMenu::MainMenuNodeTransitionProgress;

namespace {

/// The path of the shipped node list: the tutorial (its own chapter), 1-1 to 1-5, 2-1 to 2-5.
class ProgressionPathTest : public AqTest::MenuTest {
protected:
    int node = 0;
    void BeforeMenu() override { PlayerPrefs::SetInt("Node", node); }
    /// One letter per element in path order: d(one), c(urrent), n(ext), by colour.
    std::string States(const char* container) {
        std::string out;
        for (Transform* t : Find(container)->transform()->children()) {
            std::string c = t->GetComponent<MainMenuNodeTransitionProgress>()->background()->color().ToHex();
            out += c == "4CD964" ? 'd' : c == "FFC83A" ? 'c' : c == "5B6498" ? 'n' : '?';
            EXPECT_TRUE(t->gameObject()->activeSelf());
        }
        return out;
    }
    std::vector<std::string> Icons() {
        std::vector<std::string> out;
        for (Transform* t : Find("PathNodes")->transform()->children())
            out.push_back(t->GetComponent<MainMenuNodeProgress>()->questIcon()->sprite().name);
        return out;
    }
};

TEST_F(ProgressionPathTest, ShowsTheCurrentChapterAroundTheSavedNode) {
    struct Case {
        int node;
        const char* nodes;
        const char* transitions;
        const char* title;
    };
    const Case cases[] = {
        {0, "c", "", "Training Grounds"},
        {1, "cnnnn", "nnnn", "1-1 Meadow Dash"},
        {3, "ddcnn", "ddnn", "1-3 Lost Chest"},
        {5, "ddddc", "dddd", "1-5 Meadow King"},
        {6, "cnnnn", "nnnn", "2-1 Dune Run"},
        {11, "ddddc", "dddd", "2-5 Desert Tyrant"},  // past the end: the last level, with a warning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        node = c.node;
        Restart();
        Log::Capture log;
        EnterMenu();
        EXPECT_EQ(States("PathNodes"), c.nodes);
        EXPECT_EQ(States("PathTransitions"), c.transitions);
        EXPECT_EQ(Find("LevelTitle")->GetComponent<Text>()->text(), c.title);
        EXPECT_EQ(log.Count(Log::Level::Warning, "Last node reached") > 0, c.node == 11);
    }
}

TEST_F(ProgressionPathTest, EachNodeShowsItsLevelsQuestKindAndTheTutorialKeepsTheTemplatesPicture) {
    EXPECT_EQ(Icons(), std::vector<std::string>{"Star"});
    node = 2;
    Restart();
    EnterMenu();
    EXPECT_EQ(Icons(),
              (std::vector<std::string>{"icon_coin", "icon_enemy", "icon_key", "icon_soul", "icon_enemy"}));
}

}  // namespace
