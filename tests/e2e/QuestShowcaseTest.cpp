#include <gtest/gtest.h>

#include <filesystem>

#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestPanel.h"
#include "Game/Quest/Vfx/QuestParticleManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Sandbox/HeroSandbox.h"
#include "Sandbox/VillainSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/Pixels.h"

namespace {

using Engine::Color;

/// The quest side as a player sees it: the combat sandbox's coin race drawn offscreen while the coins
/// the player's hero's magnet has pulled in fly to the quest panel.
class QuestShowcase : public AqTest::OffscreenTest {};

TEST_F(QuestShowcase, ThePanelCountsWhileTheCoinsIconsFlyToIt) {
    auto* renderer = rt().Get<Engine::RenderSystem>();
    if (!renderer || !renderer->active()) GTEST_SKIP() << "no offscreen GL on this machine";
    Engine::PlayerPrefs::SetInt("Node", 2);  // the sandbox's coin race
    rt().scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    Frames(2);
    Engine::FindObjectOfType<Sandbox::VillainSandbox>()->SetEnabled(false);
    Engine::FindObjectOfType<Sandbox::HeroSandbox>()->SetEnabled(false);
    auto* player = Game::Unit::Hero::HeroManager::Instance()->PlayerHero();
    auto* quests = Game::Quest::QuestManager::Instance();
    // Three coins counted already; the hero runs to the cluster of the others, its magnet pulls them in
    // one by one, and their icons fly.
    quests->IncreaseCurrentCoinAmount(0, 3);
    player->transform()->SetPosition({3.0f, 0, -6.0f});
    Frames(24);
    auto* icons = Game::Quest::Vfx::QuestParticleManager::Instance();
    ASSERT_GE(icons->FlyingCount(), 2);
    EXPECT_EQ(quests->StepCurrentAmount(0), 3) << "none has landed yet";
    Frames(1);
    Engine::Bitmap img = renderer->ReadPixels();
    std::filesystem::create_directories(std::filesystem::path(AQ_BINARY_DIR) / "screenshots");
    renderer->SaveScreenshot(std::filesystem::path(AQ_BINARY_DIR) / "screenshots" / "QuestPanelMidQuest.png");

    // Each flying icon: a gold disc where it is now, between the hero and the panel.
    auto gold = [](const Color& c) { return c.r > 0.85f && c.g > 0.6f && c.g < 0.9f && c.b < 0.4f; };
    int inFlight = 0;
    for (auto* icon : Engine::FindObjectsOfType<Game::Quest::Vfx::QuestParticle>())
        if (icon->IsFlying()) {
            const Engine::Vector3 at = icon->transform()->position();
            EXPECT_GT(AqTest::CountPixels(img, at.x, at.y, 14, gold), 60)
                << "a coin icon at " << at.x << ", " << at.y;
            ++inFlight;
        }
    EXPECT_EQ(inFlight, icons->FlyingCount());
    // The panel: its dark plate, the coin icon and the gold amount over the total.
    auto* panel = dynamic_cast<Engine::RectTransform*>(
        Engine::FindObjectOfType<Game::Quest::QuestPanel>()->transform());
    auto corners = panel->GetWorldCorners();
    const float cx = (corners[0].x + corners[2].x) * 0.5f, cy = (corners[0].y + corners[2].y) * 0.5f;
    const int half = int((corners[2].x - corners[0].x) * 0.45f);
    EXPECT_GT(AqTest::CountPixels(img, cx, cy, half, [](const Color& c) { return c.b > c.r && c.r < 0.15f; }),
              2000)
        << "the plate";
    EXPECT_GT(AqTest::CountPixels(img, cx, cy, half, gold), 150) << "the icon, the bar and the amount";
}

}  // namespace
