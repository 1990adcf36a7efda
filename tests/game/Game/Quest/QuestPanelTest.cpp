/*
 * Follows the player's progress from a pickup, through the flying icon, to the numbers, bar and
 * icon on the quest panel. Progress counts when an icon lands, not when the item is taken, so the
 * tests either step frames for the flight or raise the landing event themselves. The manager can
 * be a step ahead of the panel, which holds the finished step on show while its animation plays;
 * tests therefore compare both. The last test sends more icons than the pool holds, from a point
 * outside the view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CharacterBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Game/QuestFixture.h"

namespace {

using Game::Quest::StepType;
using Game::Quest::Vfx::QuestParticle;

/// Levels: two coins, then three souls; a step that needs nothing; five coins.
class QuestPanelTest : public AqTest::QuestTestBase {
protected:
    // The camera is added before a test starts its match, since icons set off from world positions
    // that have to be placed on the canvas.
    void SetUp() override {
        QuestTestBase::SetUp();
        AqTest::Spawn(
            R"({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 15, -12], "rotation": [50, 0, 0]},
                  "components": [{"$type": "Camera", "_fieldOfView": 50}]})");
    }
    std::vector<std::string> Quests() const override {
        // The milestone of 99 lies above each total used here (2, 3, 0 and 5), so no milestone is
        // met on the way.
        auto step = [](const char* type, const char* icon, const char* text, int total) {
            return R"({"$type": "StepData", "Type": ")" + std::string(type) + R"(", "Icon": ")" + icon +
                   R"(", "Description": ")" + text + R"(", "TotalAmount": )" + std::to_string(total) +
                   R"(, "MilestoneAmount": 99, "MilestoneNotificationMessage": "", "StepCompletedNotificationMessage": "",
                   "SpawnOnStepStart": false, "XpAmount": 0})";
        };
        auto quest = [](const std::string& steps) {
            return R"({"$type": "QuestData", "Type": "CollectCoins", "Description": "", "Steps": [)" + steps +
                   R"(], "QuestCompletedNotificationMessage": "done"})";
        };
        return {quest(step("Coin", "icon_coin", "Collect {0} coins", 2) + "," +
                      step("Soul", "icon_soul", "Gather {0} souls", 3)),
                quest(step("Coin", "icon_coin", "Nothing to do", 0)),
                quest(step("Coin", "icon_coin", "Collect {0} coins", 5))};
    }
    // The readers below look objects up by their path under the panel and use the result
    // unchecked, so these paths must match the panel's hierarchy.
    std::string Text(const char* name) const {
        return panel->transform()
            ->Find(std::string("Body/") + name)
            ->gameObject()
            ->GetComponent<Engine::Text>()
            ->text();
    }
    float Fill() const {
        return panel->transform()
            ->Find("Body/Bar/Fill")
            ->gameObject()
            ->GetComponent<Engine::Image>()
            ->fillAmount();
    }
    std::string Icon() const {
        return panel->transform()
            ->Find("Body/IconPlate/Icon")
            ->gameObject()
            ->GetComponent<Engine::Image>()
            ->sprite()
            .name;
    }
    /// A map coin at the player's feet, picked up by the player's body.
    void PickUpCoin() {
        Game::Collectible::XpItem* coin =
            items->SpawnXpItem(player->transform()->position() + Engine::Vector3(0.3f, 0, 0));
        coin->Initialize();
        coin->gameObject()->SetActive(true);
        // The trigger handler is called directly with the player's body, so the pickup happens at
        // once and does not depend on a physics step finding the overlap.
        coin->OnTriggerEnter(player->GetComponent<Engine::CharacterBody>());
    }
};

TEST_F(QuestPanelTest, ThePlayersPickupsCountOneByOneAsTheirIconsLand) {
    // Selected before the match starts, so the player gets the five-coin quest; three pickups then
    // leave its step unfinished.
    UseQuest(2);
    StartMatch(0);
    std::vector<int> pickedAt, countedAt;
    int counted = 0;
    // 80 frames are about 1.33 s, enough for the last pickup at frame 6 and a flight of about 48
    // frames.
    for (int frame = 0; frame < 80; ++frame) {
        // The pickups are 3 frames apart, much less than a flight, so all three icons are in the
        // air together and must still land one by one.
        if (frame == 0 || frame == 3 || frame == 6) {
            PickUpCoin();
            pickedAt.push_back(frame);
            EXPECT_EQ(quests->StepCurrentAmount(0), counted) << "nothing counts at the pickup";
        }
        Frames(1);
        // Adds one entry per frame with progress, however large the rise; two icons counted in one
        // frame would leave fewer than three entries.
        if (quests->StepCurrentAmount(0) > counted) {
            counted = quests->StepCurrentAmount(0);
            countedAt.push_back(frame);
            EXPECT_EQ(Text("Current"), std::to_string(counted));
        }
    }
    ASSERT_EQ(countedAt.size(), 3u) << "one count per icon";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(countedAt[i] - pickedAt[i], countedAt[0] - pickedAt[0]) << "each after its own flight";
    // The first pickup is at frame 0, so the landing frame is itself the flight's length: 48 / 60
    // = 0.8 s, give or take 3 frames.
    EXPECT_NEAR(countedAt[0] / 60.0, 0.8, 0.05) << "the icon's flight time";
    EXPECT_EQ(icons->FlyingCount(), 0);
    EXPECT_EQ(icons->pool()->CountInactive(), icons->pool()->CountAll())
        << "every icon went back to the pool";
    EXPECT_EQ(Text("Current") + "/" + Text("Total"), "3/5");
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    EXPECT_EQ(player->HeroScore()->Score(), 3);
}

TEST_F(QuestPanelTest, AFinishedStepStaysOnShowFullUntilItsAnimationEndsThenTheNextStepShows) {
    StartMatch(0);
    EXPECT_EQ(Icon(), "icon_coin");
    EXPECT_EQ(Text("Description"), "Collect 2 coins");
    EXPECT_EQ(Text("Total"), "2");
    icons->OnQuestParticleDestinationReached.Invoke(StepType::Coin);
    EXPECT_EQ(Text("Current"), "1");
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    // The second coin completes the step. The manager switches to souls at once, while the panel
    // starts its completion animation and keeps the coin step.
    icons->OnQuestParticleDestinationReached.Invoke(StepType::Coin);
    ASSERT_TRUE(quests->IsCollectSoulsQuestStepEnabled(0));
    ASSERT_TRUE(panel->IsPlayingStepCompletion());
    icons->OnQuestParticleDestinationReached.Invoke(
        StepType::Soul);  // the next step's progress, mid-animation
    EXPECT_EQ(quests->StepCurrentAmount(0), 1);
    EXPECT_EQ(Text("Current") + "/" + Text("Total") + " " + Icon(), "2/2 icon_coin")
        << "the finished step, full";
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    Seconds(0.7);  // "Complete" ends
    EXPECT_FALSE(panel->IsPlayingStepCompletion());
    EXPECT_EQ(Text("Current") + "/" + Text("Total") + " " + Icon(), "1/3 icon_soul");
    EXPECT_EQ(Text("Description"), "Gather 3 souls");
    EXPECT_FLOAT_EQ(Fill(), 1.0f / 3.0f);

    // Subscribed after the coin step's animation is over, so the count covers what the quest's end
    // plays.
    int finished = 0;
    panel->GetComponent<Game::Quest::QuestPanelAnimationReceiver>()->OnQuestCompletedAnimationEnd.Add(
        [&] { ++finished; });
    // One soul already counted during the animation, so 2 more reach the total of 3.
    quests->IncreaseCurrentSoulAmount(0, 2);
    Seconds(1.0);
    EXPECT_EQ(finished, 1) << "the quest's end plays Finish to its end";
}

TEST_F(QuestPanelTest, OnlyThePlayersProgressShowsAndAStepNeedingNothingShowsFull) {
    StartMatch(1);
    quests->IncreaseCurrentCoinAmount(1, 1);
    quests->IncreaseCurrentCoinAmount(1, 1);  // the computer hero finishes its step
    Seconds(0.7);
    EXPECT_EQ(Text("Current") + "/" + Text("Total") + " " + Icon(), "0/2 icon_coin");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    // This quest's step has a total of 0, for which amount / total has no value; the bar must come
    // out full instead.
    UseQuest(1);
    quests->AssignQuest(0);
    EXPECT_EQ(Text("Current") + "/" + Text("Total"), "0/0");
    EXPECT_FLOAT_EQ(Fill(), 1.0f) << "not 0/0";
}

TEST_F(QuestPanelTest, AnIconFromOffScreenStartsOutsideTheCanvasAndADryPoolMakesMore) {
    StartMatch(0);
    // The count includes icons in use as well as idle ones, so sending two more than were made has
    // to raise it by exactly two.
    const int made = icons->pool()->CountAll();
    std::vector<QuestParticle*> sent;
    // The point is 30 units to the side and, at z -20, further back than the camera at z -12.
    for (int i = 0; i < made + 2; ++i)
        sent.push_back(icons->SendQuestParticle({30.0f, 0, -20.0f}, StepType::Coin));
    EXPECT_EQ(icons->pool()->CountAll(), made + 2) << "none refused";
    Frames(1);
    auto* canvas = panel->GetComponentInParent<Engine::Canvas>();
    const Engine::Vector3 start = sent[0]->transform()->position();
    EXPECT_FALSE(canvas->rectTransform()->ContainsWorldPoint({start.x, start.y}))
        << "off the screen to begin with";
    // One second outlasts the 0.8 s flight, so all the icons have landed.
    Seconds(1);
    EXPECT_EQ(quests->StepCurrentAmount(0), 0)
        << "the step completed at the second; the others count for the next";
    EXPECT_EQ(icons->FlyingCount(), 0);
    // The first two coins finish the step. The remaining icons are still coins while the current
    // step wants souls, so they add neither to its amount nor to the score.
    EXPECT_EQ(player->HeroScore()->Score(), 2);
}

}  // namespace
