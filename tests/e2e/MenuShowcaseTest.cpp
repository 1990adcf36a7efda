#include <gtest/gtest.h>

#include <filesystem>

#include "UI/MainMenu/MainMenuNodeProgress.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/Pixels.h"

namespace {

using Engine::Color;

/// The main menu as a player sees it, drawn offscreen: at the window's size, 540 x 960, unless a test
/// asks for another width.
class MenuShowcase : public AqTest::EngineTest {
protected:
    virtual int Width() const { return 540; }
    void Configure(Engine::RuntimeOptions& o) const override {
        o.offscreen = true;
        o.windowWidth = Width();
        o.windowHeight = Width() * 16 / 9;
    }
    void SetUp() override {
        EngineTest::SetUp();
        renderer = rt().Get<Engine::RenderSystem>();
        if (!renderer || !renderer->active()) GTEST_SKIP() << "no offscreen GL on this machine";
        rt().scenes().LoadSceneNow(0);
        Frames(1);
        Engine::PlayerPrefs::SetInt("Node", 3);  // 1-3, two levels done
        Engine::PlayerPrefs::SetInt("Gold", 1250);
        BeforeMenu();
        rt().scenes().LoadSceneNow(1, Engine::LoadSceneMode::Single);
        Wait(1.5);  // faded in
    }
    /// Runs with the first scene's managers awake, before the menu loads.
    virtual void BeforeMenu() {}
    /// Long frames: every frame is drawn, and only the last one is looked at.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) rt().Step(0.25);
    }
    /// The frame drawn now, also kept under the build folder to look at.
    Engine::Bitmap Shot(const std::string& name) {
        Frames(1);
        auto dir = std::filesystem::path(AQ_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        renderer->SaveScreenshot(dir / ("Menu" + name + std::to_string(Width()) + ".png"));
        return renderer->ReadPixels();
    }
    static Engine::Vector2 Centre(Engine::GameObject* g) {
        auto c = g->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return Engine::Vector2((c[0] + c[2]) * 0.5f);
    }
    /// Pixels of the widget's middle half (a square of half its width) that pass `test`, as a share.
    template <class F>
    float Share(const Engine::Bitmap& img, Engine::GameObject* g, float fraction, F&& test) {
        auto c = g->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        int half = std::max(1, int((c[2].x - c[0].x) * fraction * 0.5f));
        Engine::Vector2 at = Centre(g);
        int side = 2 * half + 1;
        return float(AqTest::CountPixels(img, at.x, at.y, half, test)) / float(side * side);
    }
    void Tap(Engine::GameObject* g) {
        Engine::Vector2 at = Centre(g);
        rt().Get<Engine::Input>()->Queue({Engine::PlatformEvent::Kind::FingerDown, 0, at});
        Frames(1);
        rt().Get<Engine::Input>()->Queue({Engine::PlatformEvent::Kind::FingerUp, 0, at});
        Wait(0.5);
    }
    Engine::GameObject* Find(const char* name) { return Engine::GameObject::Find(name); }
    Engine::RenderSystem* renderer = nullptr;
};

/// At the window's size and at the reference size, 1080 x 1920.
class MenuShowcaseAtSize : public MenuShowcase, public ::testing::WithParamInterface<int> {
protected:
    int Width() const override { return GetParam(); }
};

bool Orange(const Color& c) {
    return c.r > 0.85f && c.g > 0.45f && c.g < 0.85f && c.b < 0.35f;
}
bool Green(const Color& c) {
    return c.g > 0.7f && c.r < 0.45f && c.b < 0.55f;
}
bool Gold(const Color& c) {
    return c.r > 0.9f && c.g > 0.65f && c.b < 0.4f;
}
bool Greyish(const Color& c) {
    return c.b > c.r && c.b > 0.45f && c.r > 0.25f && c.r < 0.45f;
}
bool White(const Color& c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
bool TabBlue(const Color& c) {
    return c.b > 0.85f && c.r < 0.4f && c.g > 0.35f && c.g < 0.5f;
}

TEST_P(MenuShowcaseAtSize, TheBattleScreenShowsTheChapterThePathAndTheBattleButton) {
    Engine::Bitmap img = Shot("Battle");
    EXPECT_GT(Share(img, Find("BattleButton"), 0.9f, Orange), 0.2f) << "the battle button";
    EXPECT_GT(Share(img, Find("BattleButton"), 0.9f, White), 0.03f) << "its label";
    // 1-3 of 1-1 .. 1-5: two nodes done (green), the current one gold, two to come (grey).
    auto nodes = Find("PathNodes")->transform()->children();
    ASSERT_EQ(nodes.size(), 5u);
    bool (*expected[])(const Color&) = {Green, Green, Gold, Greyish, Greyish};
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_GT(Share(img, nodes[i]->gameObject(), 1.0f, expected[i]), 0.15f) << "node " << i;
    EXPECT_GT(
        Share(img, Find("ChapterPicture"), 0.3f, [](const Color& c) { return c.g > c.r && c.g > 0.6f; }),
        0.5f)
        << "the meadows' picture";
    EXPECT_GT(Share(img, Find("GoldAmount"), 0.8f, White), 0.03f) << "the gold";
    EXPECT_GT(Share(img, Find("BattleTab"), 0.9f, TabBlue), 0.3f) << "the chosen tab";
}

TEST_F(MenuShowcase, EachReachableTabGrowsAndShowsItsScreen) {
    for (const char* tab : {"EquipmentTab", "BattleTab", "PathTab"}) {
        SCOPED_TRACE(tab);
        Tap(Find(tab));
        Engine::Bitmap img = Shot(tab);
        EXPECT_GT(Share(img, Find(tab), 0.9f, TabBlue), 0.3f);
        for (const char* other : {"ShopTab", "EquipmentTab", "BattleTab", "PathTab", "EvolutionTab"})
            if (std::string(other) != tab) {
                EXPECT_LT(Share(img, Find(other), 0.9f, TabBlue), 0.05f) << other;
            }
        EXPECT_EQ(Find("BattleButton") != nullptr, std::string(tab) == "BattleTab");
    }
}

TEST_F(MenuShowcase, TheOptionsAndEnergyPopupsDimTheMenuUnderTheirWindow) {
    struct Case {
        const char* press;
        const char* popup;
        const char* feature;
        bool (*looks)(const Color&);
    };
    const Case cases[] = {
        {"OptionsButton", "OptionsPopup", "MusicSwitch", Green},  // the music switch is on
        {"BattleButton", "EnergyPopup", "Bolt", Gold},
    };
    Engine::PlayerPrefs::SetFloat("Energy", 3);  // short of a battle's 5
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        Tap(Find(c.press));
        Engine::Bitmap img = Shot(c.popup);
        EXPECT_GT(Share(img, Find(c.feature), 0.6f, c.looks), 0.1f);
        Engine::GameObject* header = Find(c.popup)->transform()->Find("Window/Header")->gameObject();
        EXPECT_GT(Share(img, header, 0.3f, Orange), 0.4f) << "the window's header";
        EXPECT_LT(Share(img, Find("BattleTab"), 0.9f, TabBlue), 0.05f) << "the menu under the dim";
        Tap(Find((std::string(c.popup) + "Close").c_str()));
    }
}

/// A visit after a match won: its rewards queued for the menu.
class MenuRewardsShowcase : public MenuShowcase {
protected:
    void BeforeMenu() override {
        UI::MainMenu::RewardUIParticleManager::Instance()->AddRewardsForNextMainMenuScreen(
            1500, {Engine::SpriteRef{"piece_ironHelm"}}, {Engine::SpriteRef{"kind_helm"}});
    }
};

TEST_F(MenuRewardsShowcase, QueuedGoldFliesOverTheMenuAsCoins) {
    // Faded in and a second gone: the coins are spawned one after another; look at them mid-flight.
    for (int frame = 0; frame < 20; ++frame) Frames(1);
    Engine::Bitmap img = Shot("RewardFlyIn");
    // Each grown coin is a gold disc where it is now (one may pass under a later icon).
    auto coin = [](const Color& c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.55f; };
    int coins = 0, seen = 0;
    for (auto* icon : Engine::FindObjectsOfType<UI::MainMenu::RewardUIParticle>()) {
        if (icon->iconImage()->sprite().name != "icon_gold" || icon->transform()->localScale().x < 0.9f)
            continue;
        Engine::Vector3 at = icon->transform()->position();
        ++coins;
        seen += AqTest::CountPixels(img, at.x, at.y, 8, coin) > 60;
    }
    EXPECT_GT(coins, 3);
    EXPECT_GE(seen, coins - 1);
}

INSTANTIATE_TEST_SUITE_P(WindowAndReference, MenuShowcaseAtSize, ::testing::Values(540, 1080),
                         [](const auto& info) { return "Width" + std::to_string(info.param); });

}  // namespace
