/*
 * Drives the InteractableButton family with queued finger input and checks the lock after a click,
 * enabling and disabling, and what the special kinds save, play or report. Make builds a canvas
 * with one button of the named type, and Tap presses and releases at a fixed point on it.
 * Listeners added beforehand count or record the clicks, while Frames and Seconds move time on
 * between taps.
 */
#include <gtest/gtest.h>

#include "Application/Data/Settings/SettingsDataManager.h"
#include "UI/InteractableButton/HeroSkillButton.h"
#include "UI/InteractableButton/InteractableButton.h"
#include "UI/InteractableButton/MusicSettingButton.h"
#include "UI/InteractableButton/SoundsSettingButton.h"
#include "UI/InteractableButton/UpgradeTalentButton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

using namespace Engine;
using UI::InteractableButton::InteractableButton;

namespace {

class ButtonTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rt().scenes().LoadSceneNow(0);
        Frames(1);
    }
    GameObject* Make(const std::string& type) {
        Json j = Json::parse(R"({"id": "root", "name": "Canvas", "transform": {"$type": "RectTransform"},
          "components": [{"$type": "Canvas", "_sortingOrder": 50}],
          "children": [{"id": "b", "name": "Button", "transform": {"$type": "RectTransform", "_sizeDelta": [300, 120]},
            "components": [{"$type": "Image"}, {"$type": "Button"}, {"$type": "PointerListener"},
                           {"$type": "TYPE", "_button": {"$ref": "b", "component": "Button"},
                            "_pointerListener": {"$ref": "b", "component": "PointerListener"}}]}]})");
        std::string text = j.dump();
        // The search is case-sensitive, so it finds the capital TYPE and skips every "$type" key.
        text.replace(text.find("TYPE"), 4, type);
        // These kinds also need a reference to their image. Replacing 0 characters inserts it
        // before the _pointerListener key, and its trailing comma keeps the JSON valid.
        if (type.find("SettingButton") != std::string::npos || type == "UpgradeTalentButton")
            text.replace(text.find("\"_pointerListener\""), 0,
                         "\"_buttonImage\": {\"$ref\": \"b\", \"component\": \"Image\"}, ");
        GameObject* g = Instantiate(Template("inline", Json::parse(text)));
        Frames(1);
        // Returns the button and not the canvas, so a test that wants to remove everything must
        // destroy the parent.
        return g->transform()->GetChild(0)->gameObject();
    }
    // Press and release are queued a frame apart, so a tap takes two frames. The click comes with
    // the release.
    void Tap() {
        Vector2 centre(270, 480);
        rt().Get<Input>()->Queue({PlatformEvent::Kind::FingerDown, 0, centre});
        Frames(1);
        rt().Get<Input>()->Queue({PlatformEvent::Kind::FingerUp, 0, centre});
        Frames(1);
    }
};

TEST_F(ButtonTest, ASecondTapWithinTheLockIsIgnored) {
    struct Case {
        double gap;
        int clicks;
    };
    for (Case c : {Case{0.1, 1}, Case{0.3, 2}}) {
        GameObject* g = Make("InteractableButton");
        auto* b = g->GetComponent<InteractableButton>();
        int clicks = 0;
        b->OnClicked.Add([&](InteractableButton*) { ++clicks; });
        Tap();
        // The second tap's own two frames are taken off, so the time from click to click is c.gap:
        // for 0.1 s the wait is about 0.067 s. The lock must end between 0.1 s and 0.3 s.
        Seconds(c.gap - 2.0 / 60);
        Tap();
        EXPECT_EQ(clicks, c.clicks) << c.gap;
        // The whole canvas goes, or the old button would still lie at the point the next case
        // taps.
        Destroy(g->transform()->parent()->gameObject());
        Seconds(0.5);
    }
}

TEST_F(ButtonTest, EnableAndDisableAreIdempotentAndTheLockRespectsThem) {
    GameObject* g = Make("InteractableButton");
    auto* b = g->GetComponent<InteractableButton>();
    b->Enable();
    // The button is enabled from the start. A second listener would report every click twice.
    EXPECT_EQ(b->button()->onClick.ListenerCount(), 1u);
    int clicks = 0;
    b->OnClicked.Add([&](InteractableButton*) { ++clicks; });
    // Switched off during its lock: it is enabled again when it comes back.
    Tap();
    g->SetActive(false);
    // Longer than the lock, but the object is inactive meanwhile, so coming back must itself
    // restore the button.
    Seconds(0.5);
    g->SetActive(true);
    EXPECT_TRUE(b->isEnabled());
    // Disabled from outside during the lock: the lock does not undo that.
    Tap();
    b->Disable();
    b->Disable();
    Seconds(0.5);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->button()->onClick.ListenerCount(), 0u);
    // Both taps landed while the button was enabled; the later changes neither add nor take away a
    // click.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheMusicSwitchShowsSavesAndReportsItsState) {
    GameObject* g = Make("MusicSettingButton");
    auto* m = g->GetComponent<UI::InteractableButton::MusicSettingButton>();
    std::vector<bool> heard;
    m->OnMusicButtonClicked.Add([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(m->isOff());  // music is on: shows the on colour
    Tap();
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), "0");
    // This tap follows at once and still counts, unlike on the plain button, where one so soon
    // falls within the lock.
    Tap();
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), "1");
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ButtonTest, TurningSoundsOnClicksOnceAndTurningThemOffIsSilent) {
    GameObject* g = Make("SoundsSettingButton");
    // Sounds are compared with this starting count, since the counter may not be at zero.
    int before = rt().Get<AudioSystem>()->oneShotCount();
    Tap();  // off
    EXPECT_EQ(rt().Get<AudioSystem>()->oneShotCount(), before);
    // The click is heard only if the setting is switched on before the sound is asked for.
    Tap();  // on
    EXPECT_EQ(rt().Get<AudioSystem>()->oneShotCount(), before + 1);
    EXPECT_TRUE(Application::Data::Settings::SettingsDataManager::Instance()->AreSoundsOn());
    (void)g;
}

TEST_F(ButtonTest, ASkillButtonReportsItsSkillAFifthOfASecondAfterTheClick) {
    GameObject* g = Make("HeroSkillButton");
    auto* b = g->GetComponent<UI::InteractableButton::HeroSkillButton>();
    using Application::Data::Skill::HeroSkillData;
    auto skill = AssetDatabase::Current().Load<HeroSkillData>("data/Skills/Hero/MultiShot.json");
    b->Initialize(skill);
    std::vector<std::shared_ptr<const HeroSkillData>> pressed;
    b->OnHeroSkillButtonPressed.Add([&](auto data) { pressed.push_back(data); });
    Tap();
    Seconds(0.1);
    // 0.1 s is short of the fifth of a second; the next wait brings the total to 0.25 s, just past
    // it.
    EXPECT_TRUE(pressed.empty()) << "the pressed animation plays first";
    Seconds(0.15);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], skill);
}

TEST_F(ButtonTest, TheTalentUpgradeButtonStartsDisabledAndAClickGreysItUntilItsScreenEnablesIt) {
    GameObject* g = Make("UpgradeTalentButton");
    auto* b = g->GetComponent<UI::InteractableButton::UpgradeTalentButton>();
    auto* image = g->GetComponent<Image>();
    int clicks = 0;
    b->OnClicked.Add([&](InteractableButton*) { ++clicks; });
    // Tapped before anything enables it, so this click must be lost.
    Tap();
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_EQ(clicks, 0);
    b->Enable();
    EXPECT_EQ(image->color(), Color::White()) << "the on colour";
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 1.0f)) << "the off colour";
    // Long enough for the plain button's lock to have ended, so the lost tap below shows that this
    // button stays disabled until Enable is called.
    Seconds(0.5);
    Tap();
    EXPECT_EQ(clicks, 1) << "no lock that ends by itself";
}

}  // namespace
