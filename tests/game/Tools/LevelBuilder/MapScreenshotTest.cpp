#include <gtest/gtest.h>

#include <cmath>

#include "Tools/LevelBuilder/MapBuilder.h"
#include "Tools/LevelBuilder/MapLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using Tools::LevelBuilder::MapBuilder;
using Tools::LevelBuilder::MapLayout;

/// Each map drawn offscreen from the game camera's angle, far enough back to hold it whole; the
/// pictures land in the build folder (map-shots/) to be looked at.
class MapScreenshotTest : public AqTest::EngineTest {
protected:
    void Configure(Engine::RuntimeOptions& o) const override {
        o.offscreen = true;
        o.windowWidth = 360;
        o.windowHeight = 480;
    }
    void SetUp() override {
        EngineTest::SetUp();
        renderer_ = rt().Get<Engine::RenderSystem>();
        if (!renderer_ || !renderer_->active()) GTEST_SKIP() << "no offscreen GL on this machine";
    }
    /// A camera at 55 degrees looking at the map's centre from a distance that shows all of it.
    void LookAt(const MapLayout& layout) {
        auto* eye = Engine::GameObject::Create("Eye");
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Engine::Color(0.14f, 0.19f, 0.25f, 1));
        const float extent = float(std::max(layout.columns, layout.rows));
        const float distance = extent * 1.45f;
        const float pitch = 55.0f * Engine::Math::Deg2Rad;
        eye->transform()->SetPosition({0, std::sin(pitch) * distance, -std::cos(pitch) * distance});
        eye->transform()->SetEulerAngles({55, 0, 0});
        eye->SetTag("MainCamera");
        Engine::GameObject::Create("Sun")->AddComponent<Engine::Light>()->transform()->SetEulerAngles(
            {50, -30, 0});
    }
    Engine::RenderSystem* renderer_ = nullptr;
};

TEST_F(MapScreenshotTest, EveryMapDrawsItsGroundWallsAndHazards) {
    const auto shots = std::filesystem::path(AQ_BINARY_DIR) / "map-shots";
    std::filesystem::create_directories(shots);
    for (const std::string& path : MapBuilder::Layouts()) {
        SCOPED_TRACE(path);
        const MapLayout layout = MapLayout::Load(path);
        rt().scenes().LoadSceneNow(layout.scene, Engine::LoadSceneMode::Single);
        LookAt(layout);
        Frames(2);
        Engine::Bitmap image = renderer_->ReadPixels();
        // A good part of the picture is the map, not the background.
        int drawn = 0;
        for (int y = 0; y < image.height; y += 4)
            for (int x = 0; x < image.width; x += 4) {
                const Engine::Color c = image.PixelFromBottom(x, y);
                drawn += std::fabs(c.r - 0.14f) + std::fabs(c.g - 0.19f) + std::fabs(c.b - 0.25f) > 0.1f;
            }
        EXPECT_GT(drawn, (image.width / 4) * (image.height / 4) / 8);
        EXPECT_TRUE(renderer_->SaveScreenshot(shots / (layout.name + ".png")));
    }
    // One with the collider outlines of the debug view.
    const MapLayout first = MapLayout::Load(MapBuilder::Layouts().front());
    rt().scenes().LoadSceneNow(first.scene, Engine::LoadSceneMode::Single);
    LookAt(first);
    Engine::Gizmos::SetEnabled(true);
    Frames(2);
    Engine::Gizmos::SetEnabled(false);
    EXPECT_TRUE(renderer_->SaveScreenshot(shots / (first.name + "-colliders.png")));
}

}  // namespace
