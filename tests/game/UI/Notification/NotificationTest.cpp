/*
 * Checks the notification manager and the messages it spawns. The manager drops what it is given
 * until Enable() is called; after that each message becomes a child of the holder, shows, waits,
 * hides and destroys itself. The tests follow this through the holder's child count and the
 * animator of the spawned child.
 */
#include <gtest/gtest.h>

#include "UI/Notification/Notification.h"
#include "UI/Notification/NotificationManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/TextLayout.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using UI::Notification::Notification;
using UI::Notification::NotificationManager;

class NotificationTest : public AqTest::EngineTest {
protected:
    // The engine has to be up before anything is spawned, so the base set-up comes first. The
    // manager reaches the holder through its id, the test through its name, so both must stay in
    // step. The duration of 1.0 s is what the waits in the tests are set around.
    void SetUp() override {
        AqTest::EngineTest::SetUp();
        root = AqTest::Spawn(R"({
            "name": "HUD", "id": "canvas", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "Canvas"},
                           {"$type": "NotificationManager", "_notificationMessagePrefab": {"$asset": "templates/UI/Notification.json"},
                            "_notificationMessageHolder": {"$ref": "holder"}, "_notificationDuration": 1.0}],
            "children": [{"id": "holder", "name": "Notifications", "transform": {"$type": "RectTransform", "_sizeDelta": [900, 600]},
                          "components": [{"$type": "VerticalLayoutGroup", "_spacing": 10}]}]})",
                             "hud");
        holder = root->transform()->Find("Notifications");
        manager = NotificationManager::Instance();
    }
    Engine::GameObject* root = nullptr;
    Engine::Transform* holder = nullptr;
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationTest, MessagesWhileDisabledAreDroppedNotQueued) {
    manager->ShowNotification("during set-up");
    Frames(1);
    EXPECT_EQ(holder->childCount(), 0);
    manager->Enable();
    EXPECT_EQ(holder->childCount(), 0) << "nothing was kept for later";
    manager->ShowNotification("in play");
    manager->ShowNotification("again");
    EXPECT_EQ(holder->childCount(), 2) << "one per message, not pooled or limited";
    manager->Disable();
    manager->ShowNotification("after the end");
    EXPECT_EQ(holder->childCount(), 2);
    // Half of the display time, so neither message is due to hide yet; disabling must not cut them
    // short.
    Seconds(0.5);
    EXPECT_EQ(holder->childCount(), 2) << "messages on screen finish normally";
}

TEST_F(NotificationTest, ShowsWaitsHidesAndDestroysItselfAtTheEndOfTheHideAnimation) {
    manager->Enable();
    manager->ShowNotification("Hero reached Lvl 2");
    auto* n = holder->GetChild(0)->gameObject()->GetComponent<Notification>();
    auto* animator = n->GetComponent<Engine::Animator>();
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(Engine::Animator::StringToHash("Shown")));
    // With the frame before it this stays just under the 1.0 s display time. The next 0.1 s
    // crosses it and starts the hiding, and 0.35 s more is enough for the hide animation to end.
    Seconds(0.95);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(Engine::Animator::StringToHash("Shown")));
    Seconds(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(Engine::Animator::StringToHash("Hiding")));
    EXPECT_EQ(holder->childCount(), 1) << "stays until its hide animation ends";
    Seconds(0.35);
    EXPECT_EQ(holder->childCount(), 0);
}

TEST_F(NotificationTest, ColourTagsColourTheNameAndTheLevel) {
    manager->Enable();
    manager->ShowNotification("<color=#FFD408>Rogue</color> reached Lvl <color=#F78E18>3</color>");
    auto* n = holder->GetChild(0)->gameObject()->GetComponent<Notification>();
    EXPECT_EQ(Engine::TextLayout::StripTags(n->text()->text()), "Rogue reached Lvl 3");
    // The cast is there to call layout() on a Text that is handed out as const.
    auto& text = const_cast<Engine::Text&>(*n->text());
    Engine::Color yellow, orange, plain;
    // R, 3 and L each occur once in the visible text, so each stands for one part: the name, the
    // level and the untagged words, which stay white.
    for (const auto& g : text.layout().glyphs) {
        if (g.codepoint == 'R') yellow = g.color;
        if (g.codepoint == '3') orange = g.color;
        if (g.codepoint == 'L') plain = g.color;
    }
    EXPECT_EQ(yellow.ToHex(), "FFD408");
    EXPECT_EQ(orange.ToHex(), "F78E18");
    EXPECT_EQ(plain.ToHex(), "FFFFFF");
}

}  // namespace
