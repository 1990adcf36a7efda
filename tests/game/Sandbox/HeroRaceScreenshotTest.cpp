#include <gtest/gtest.h>

#include <filesystem>

#include "Game/Map/OldMap/Arena/FogOfWar.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Hero/Input/Joystick.h"
#include "Sandbox/HeroRace.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/Paths.h"
#include "support/Pixels.h"

namespace {

/// The four heroes racing for coins on the first level's map, seen from above with the fog lifted:
/// screenshots/HeroRace.png in the build folder.
class HeroRaceScreenshot : public AqTest::OffscreenTest {};

TEST_F(HeroRaceScreenshot, AllFourHeroesRaceOnTheMap) {
    auto* renderer = rt().Get<Engine::RenderSystem>();
    if (!renderer || !renderer->active()) GTEST_SKIP() << "no offscreen GL on this machine";
    Engine::Log::Capture quiet;
    Sandbox::HeroRace race(rt(), 1, "data/Quests/CollectCoins.json");
    Engine::Time::SetTimeScale(4);  // fewer frames to draw on the way
    ASSERT_TRUE(race.Start());
    race.Run(1.5f);  // frames of play: 6 s of the match
    Engine::Time::SetTimeScale(1);
    if (auto* stick = Game::Unit::Hero::Input::Joystick::Instance()) stick->Hide();
    auto* heroes = Game::Unit::Hero::HeroManager::Instance();
    ASSERT_EQ(heroes->NumberOfHeroes(), 4);
    // The overview: no fog, and the camera high over the middle of the four, looking down on them.
    if (auto* fog = Game::Map::OldMap::Arena::FogOfWar::Instance(); fog && fog->Plane())
        fog->Plane()->gameObject()->SetActive(false);
    // Framed on the box around the four, its long side along the portrait screen's height.
    Engine::Vector3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 4; ++i) {
        low = glm::min(low, heroes->GetHero(i)->transform()->position());
        high = glm::max(high, heroes->GetHero(i)->transform()->position());
    }
    const Engine::Vector3 centre = (low + high) * 0.5f, size = high - low;
    const bool wide = size.x > size.z;
    const float height = std::max(size.x, size.z) * 1.3f + 10.0f;
    if (auto* brain = Engine::FindObjectOfType<Engine::CameraBrain>()) brain->SetEnabled(false);
    Engine::Transform* view = Engine::Camera::main()->transform();
    view->SetPosition(centre + (wide ? Engine::Vector3(-height * 0.35f, height, 0)
                                     : Engine::Vector3(0, height, -height * 0.35f)));
    view->SetRotation(Engine::Math::LookRotation(centre - view->position(), Engine::Math::Up()));
    Frames(2);
    const auto folder = std::filesystem::path(AQ_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    renderer->SaveScreenshot(folder / "HeroRace.png");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(heroes->GetHero(i)->Name());
        const Engine::Vector3 at =
            Engine::Camera::main()->WorldToScreenPoint(heroes->GetHero(i)->transform()->position());
        EXPECT_GT(at.z, 0) << "in front of the camera";
        EXPECT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960) << "on the screen";
    }
}

}  // namespace
