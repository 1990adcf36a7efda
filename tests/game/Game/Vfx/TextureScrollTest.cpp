/*
 * Checks two ways of scrolling a texture: UVAnimator, which shifts a material's offset, and
 * UVScroll, which shifts a raw image's rectangle. Each test spawns its objects from JSON, runs a
 * fixed number of frames and compares the result with speed multiplied by time.
 */
#include <gtest/gtest.h>

#include "Game/Map/OldMap/Vfx/UVAnimator.h"
#include "UVScroll.h"
#include "engine/core/Time.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

class TextureScrollTest : public AqTest::EngineTest {};
using AqTest::Spawn;

TEST_F(TextureScrollTest, UVAnimatorOffsetIsAbsoluteSoLateAndEarlyOnesStayInStep) {
    const char* water = R"({"name": "Water", "active": %s, "components": [
        {"$type": "MeshFilter", "_primitive": "Plane"}, {"$type": "MeshRenderer"}, {"$type": "UVAnimator", "uvSpeed": [0.2, 0.1]}]})";
    char early[512], late[512];
    std::snprintf(early, sizeof early, water, "true");
    std::snprintf(late, sizeof late, water, "false");
    Engine::GameObject* a = Spawn(early);
    Engine::GameObject* b = Spawn(late);
    Frames(90);
    // The second plane sleeps through the first 90 frames. If the offset were summed up frame by
    // frame, it would now show one frame's movement instead of matching the first plane.
    b->SetActive(true);
    Frames(1);
    const float t = Engine::Time::time();
    auto offsetOf = [](Engine::GameObject* g) {
        return g->GetComponent<Engine::MeshRenderer>()->material()->mainTextureOffset();
    };
    EXPECT_NEAR(offsetOf(b).x, 0.2f * t, 1e-5f) << "begins at the offset of all the time since the start";
    EXPECT_EQ(offsetOf(a), offsetOf(b));
}

TEST_F(TextureScrollTest, UVScrollMovesTheTextureRectangleAndKeepsItsSize) {
    Engine::GameObject* g =
        Spawn(R"({"name": "Backdrop", "id": "root", "transform": {"$type": "RectTransform"},
        "components": [{"$type": "RawImage", "_uvRect": [0, 0, 2, 3]},
                       {"$type": "UVScroll", "rawImage": {"$ref": "root", "component": "RawImage"}, "scrollSpeed": [0.5, -0.25]}]})");
    Frames(60);
    const Engine::Rect& r = g->GetComponent<Engine::RawImage>()->uvRect();
    // Sixty frames make one second, so the shift equals the speed itself: 0.5 and -0.25.
    EXPECT_NEAR(r.x, 0.5f, 1e-4f);
    EXPECT_NEAR(r.y, -0.25f, 1e-4f);
    EXPECT_EQ(r.width, 2.0f);
    EXPECT_EQ(r.height, 3.0f);
}

}  // namespace
