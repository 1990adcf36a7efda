#include <gtest/gtest.h>

#include "MenuScreenFixture.h"
#include "UI/MainMenu/Popup.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace {

using UI::InteractableButton::InteractableButton;
using UI::MainMenu::Popup;

/// A plain popup (the energy popup's kind) over a full-screen button that counts the taps it gets.
class PopupTest : public AqTest::MenuScreenTest<AqTest::EngineTest> {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        root_ = AqTest::Spawn(R"({"name": "Canvas", "transform": {"$type": "RectTransform"},
          "components": [{"$type": "Canvas", "_sortingOrder": 50}], "children": [
          {"id": "under", "name": "Under", "transform": {"$type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
           "components": [{"$type": "Image"}, {"$type": "Button"}]},
          {"id": "popup", "name": "Popup", "transform": {"$type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
           "components": [{"$type": "CanvasGroup"}, {"$type": "Animator", "_controller": {"$asset": "animations/MenuPopup.json"}},
             {"$type": "Popup", "_animator": {"$ref": "popup", "component": "Animator"},
              "_closeButton": {"$ref": "close", "component": "InteractableButton"},
              "_clickableBackground": {"$ref": "dim", "component": "InteractableButton"}}],
           "children": [
             {"id": "dim", "name": "Dim", "transform": {"$type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
              "components": [{"$type": "Image"}, {"$type": "Button"}, {"$type": "PointerListener"},
                {"$type": "InteractableButton", "_button": {"$ref": "dim", "component": "Button"}, "_pointerListener": {"$ref": "dim", "component": "PointerListener"}}]},
             {"id": "close", "name": "Close", "transform": {"$type": "RectTransform", "_sizeDelta": [200, 200]},
              "components": [{"$type": "Image"}, {"$type": "Button"}, {"$type": "PointerListener"},
                {"$type": "InteractableButton", "_button": {"$ref": "close", "component": "Button"}, "_pointerListener": {"$ref": "close", "component": "PointerListener"}}]}]}]})");
        Frames(1);
        popup_ = Engine::FindObjectOfType<Popup>();
        close_ = At(root_, "Popup/Close")->GetComponent<InteractableButton>();
        dim_ = At(root_, "Popup/Dim")->GetComponent<InteractableButton>();
        At(root_, "Under")->GetComponent<Engine::Button>()->onClick.Add([this] { ++tapsUnder_; });
    }
    bool Shown() {
        auto state = popup_->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo();
        return state.IsName(Engine::Animator::StringToHash("Shown"));
    }
    void TapCentre() {
        auto* input = rt().Get<Engine::Input>();
        input->Queue({Engine::PlatformEvent::Kind::FingerDown, 0, {270, 480}});
        Frames(1);
        input->Queue({Engine::PlatformEvent::Kind::FingerUp, 0, {270, 480}});
        Frames(1);
    }

    Engine::GameObject* root_ = nullptr;
    Popup* popup_ = nullptr;
    InteractableButton* close_ = nullptr;
    InteractableButton* dim_ = nullptr;
    int tapsUnder_ = 0;
};

TEST_F(PopupTest, ItsButtonsCloseItOnlyFromAFifthOfASecondAfterShow) {
    struct Case {
        const char* name;
        double after;
        bool closes;
    };
    for (Case c : {Case{"at once", 0.1, false}, Case{"after the wait", 0.3, true}}) {
        SCOPED_TRACE(c.name);
        popup_->Show();
        Seconds(c.after);
        close_->button()->Press();
        Frames(1);
        EXPECT_EQ(Shown(), !c.closes);
        popup_->Hide();
        Seconds(0.5);
    }
    // The background closes it too.
    popup_->Show();
    Seconds(0.3);
    dim_->button()->Press();
    Frames(1);
    EXPECT_FALSE(Shown());
}

TEST_F(PopupTest, ASecondShowConnectsTheButtonsOnce) {
    popup_->Show();
    Seconds(0.3);
    popup_->Show();  // the buttons are still connected
    Seconds(0.3);
    EXPECT_EQ(close_->OnClicked.ListenerCount(), 1u);
    EXPECT_EQ(dim_->OnClicked.ListenerCount(), 1u);
    close_->button()->Press();
    EXPECT_EQ(close_->OnClicked.ListenerCount(), 0u) << "a close disconnects them";
    EXPECT_EQ(dim_->OnClicked.ListenerCount(), 0u);
}

TEST_F(PopupTest, AHiddenPopupLetsTapsThrough) {
    TapCentre();
    EXPECT_EQ(tapsUnder_, 1) << "never shown";
    popup_->Show();
    Seconds(0.5);
    TapCentre();
    EXPECT_EQ(tapsUnder_, 1) << "the shown window takes the tap";
    popup_->Hide();
    Seconds(0.5);
    TapCentre();
    EXPECT_EQ(tapsUnder_, 2) << "hidden again";
}

}  // namespace
