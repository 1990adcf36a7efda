#include <gtest/gtest.h>

#include <fstream>

#include "UI/Notification/NotificationManager.h"
#include "UI/TextParticles/DamageTextManager.h"
#include "UI/TextParticles/XpTextManager.h"
#include "engine/core/GameObject.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/Pixels.h"

namespace {

using Engine::Color;
using Engine::GameObject;

/// The effects as a player sees them: the fixture arena corner drawn offscreen, with dust puffing behind
/// the hero, a damage text and an experience text over it and a notification on the HUD.
class EffectsShowcase : public AqTest::OffscreenTest {
protected:
    void SetUp() override {
        AqTest::OffscreenTest::SetUp();
        renderer = rt().Get<Engine::RenderSystem>();
        if (!renderer || !renderer->active()) GTEST_SKIP() << "no offscreen GL on this machine";
        std::ifstream in(AqTest::FixturesDir() / "effects" / "Showcase.json");
        Engine::Template showcase("effects/Showcase.json", Engine::Json::parse(in));
        Engine::Instantiate(showcase);
        Frames(30);  // the managers start, the dust builds up
    }
    Engine::Vector3 Screen(const Engine::Vector3& world) const {
        return Engine::Camera::main()->WorldToScreenPoint(world);
    }
    template <class F>
    int Count(const Engine::Bitmap& img, float cx, float cy, int half, F&& test) const {
        return AqTest::CountPixels(img, cx, cy, half, test);
    }
    Engine::RenderSystem* renderer = nullptr;
};

TEST_F(EffectsShowcase, ParticlesFloatingTextsAndANotificationAreOnScreen) {
    auto* notifications = UI::Notification::NotificationManager::Instance();
    notifications->Enable();
    notifications->ShowNotification("<color=#FFD408>Rogue</color> reached Lvl <color=#F78E18>3</color>");
    const Engine::Vector3 hero = GameObject::Find("Hero")->transform()->position();
    UI::TextParticles::DamageTextManager::Instance()->ShowDamageText(hero + Engine::Vector3(1.1f, 0, 0), 128,
                                                                     true);
    UI::TextParticles::XpTextManager::Instance()->ShowXpText(hero + Engine::Vector3(-1.1f, 0, 0), 25);
    Frames(9);  // the texts are mid-flight, the notification has popped in

    Engine::Bitmap img = renderer->ReadPixels();
    std::filesystem::create_directories(std::filesystem::path(AQ_BINARY_DIR) / "screenshots");
    renderer->SaveScreenshot(std::filesystem::path(AQ_BINARY_DIR) / "screenshots" / "EffectsShowcase.png");

    // Dust: light, beige quads over the dark green floor behind the hero.
    EXPECT_GT(Engine::EffectsSystem::Find()->particleCount(), 20u);
    Engine::Vector3 dust =
        Screen(GameObject::Find("Dust")->transform()->position() + Engine::Vector3(0, 0.3f, 0));
    int light = Count(img, dust.x, dust.y, 30,
                      [](const Color& c) { return c.r > 0.45f && c.g > 0.42f && c.b > 0.35f; });
    EXPECT_GT(light, 60) << "dust particles behind the hero";

    // The critical damage text: red glyphs around its world position.
    auto* damageText = GameObject::Find("DamageTexts")->transform()->GetChild(0);
    for (Engine::Transform* t : GameObject::Find("DamageTexts")->transform()->children())
        if (t->gameObject()->activeSelf()) damageText = t;
    Engine::Vector3 dmg = Screen(damageText->position());
    int red =
        Count(img, dmg.x, dmg.y, 45, [](const Color& c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.4f; });
    EXPECT_GT(red, 40) << "the red damage number";
    Engine::Transform* xpText = nullptr;
    for (Engine::Transform* t : GameObject::Find("XpTexts")->transform()->children())
        if (t->gameObject()->activeSelf()) xpText = t;
    ASSERT_NE(xpText, nullptr);
    Engine::Vector3 xp = Screen(xpText->position());
    int cyan =
        Count(img, xp.x, xp.y, 45, [](const Color& c) { return c.b > 0.8f && c.g > 0.7f && c.r < 0.65f; });
    EXPECT_GT(cyan, 40) << "the experience text";

    // The notification: its dark plate on the HUD, with the yellow name and the white words on it.
    auto* plate =
        dynamic_cast<Engine::RectTransform*>(GameObject::Find("Notifications")->transform()->GetChild(0));
    ASSERT_NE(plate, nullptr);
    auto corners = plate->GetWorldCorners();
    float cx = (corners[0].x + corners[2].x) * 0.5f, cy = (corners[0].y + corners[2].y) * 0.5f;
    int half = int((corners[2].x - corners[0].x) * 0.45f);
    int dark = Count(img, cx, cy, 10, [](const Color& c) { return c.b > c.r && c.r < 0.2f; });
    int yellow =
        Count(img, cx, cy, half, [](const Color& c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.3f; });
    int white =
        Count(img, cx, cy, half, [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
    EXPECT_GT(dark, 50) << "the notification's plate";
    EXPECT_GT(yellow, 20) << "the coloured player name";
    EXPECT_GT(white, 60) << "the message";
}

}  // namespace
