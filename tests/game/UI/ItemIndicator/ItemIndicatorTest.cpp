/*
 * Checks the quest item indicator against a real camera projection and a running key and chest
 * match. Each test starts the match first, because the indicator comes from the goals object that
 * QuestTestBase fills. From there a test either calls the indicator's geometry methods directly,
 * or moves the player's goal item, lets frames or seconds pass and reads the indicator's place,
 * label and arrow. Expected screen places come from the same camera through Screen(), so they
 * follow its pose. TestFog stands in for the arena's fog through the scene service.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Map/OldMap/Arena/IFogOfWar.h"
#include "engine/render/Camera.h"
#include "game/Game/QuestFixture.h"

namespace AqTest {

/// A fog that covers everything, or nothing.
class TestFog : public Engine::Behaviour, public Game::Map::OldMap::Arena::IFogOfWar {
    AQ_COMPONENT(TestFog, Engine::Behaviour)
public:
    // The fog is looked up as a scene service, so it starts to count once a test spawns this
    // component and stops when the object is destroyed.
    void Awake() override { Application::Utils::SceneService<IFogOfWar>::Set(this); }
    void OnDestroy() override { Application::Utils::SceneService<IFogOfWar>::Clear(this); }
    // The answer ignores the point, but each query must pass a radius of 0.5; any other value
    // fails the running test from in here.
    bool IsPointCoveredByFog(const Engine::Vector3&, float radius) const override {
        EXPECT_FLOAT_EQ(radius, 0.5f);
        return covers;
    }
    bool covers = true;
};

}  // namespace AqTest

AQ_REGISTER_COMPONENT(AqTest::TestFog)

namespace {

using Engine::Vector3;
using UI::ItemIndicator::ItemIndicator;

/// The key and chest quest, the player at the origin seen from behind and above; the screen is
/// 540 x 960 and the indicators keep 60 from the sides, 150 from the top and 70 from the bottom, with
/// an item offset of 30.
class ItemIndicatorTest : public AqTest::QuestTestBase {
protected:
    // The camera is spawned after the base set-up and kept, since the expected screen points are
    // projected through it.
    void SetUp() override {
        QuestTestBase::SetUp();
        camera =
            AqTest::Spawn(R"({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 15, -12],
                  "rotation": [50, 0, 0]}, "components": [{"$type": "Camera", "_fieldOfView": 50}]})")
                ->GetComponent<Engine::Camera>();
    }
    std::vector<std::string> Quests() const override {
        return {R"({"$asset": "data/Quests/FindKeyAndChest.json"})"};
    }
    ItemIndicator* Key() { return goals->keyItemIndicator(); }
    Vector3 Screen(const Vector3& world) { return camera->WorldToScreenPoint(world); }
    Engine::Camera* camera = nullptr;
};

TEST_F(ItemIndicatorTest,
       APointCountsAsOffScreenFromTheItemOffsetBeyondABorderMarginAndIsHeldInsideTheMargins) {
    StartMatch(0);
    ItemIndicator* indicator = Key();
    const Vector3 behind = Screen({0, 14, -20});  // behind the camera: projected like any point
    // Guards the set-up: the point is 8 units back from a camera that looks forward and down,
    // which gives a depth of about -4.4.
    ASSERT_LT(behind.z, 0);
    struct Case {
        const char* where;
        Vector3 point;
        bool off;
        Vector3 clamped;
    };
    // The margins span x 60 to 480 and y 70 to 810. A point is off screen once it is the full 30
    // beyond a margin: x = 30 is off, x = 31 is not, yet both are held at 60. The last row takes
    // its expected values from the indicator itself, so what it adds is the depth check; the two
    // checks after the loop bound its place.
    const Case cases[] = {
        {"the middle", {270, 480, 5}, false, {270, 480, 5}},
        {"30 left of the left margin", {30, 480, 5}, true, {60, 480, 5}},
        {"29 left of it", {31, 480, 5}, false, {60, 480, 5}},
        {"30 right of the right margin", {510, 480, 5}, true, {480, 480, 5}},
        {"29 right of it", {509, 480, 5}, false, {480, 480, 5}},
        {"30 below the bottom margin", {270, 40, 5}, true, {270, 70, 5}},
        {"29 below it", {270, 41, 5}, false, {270, 70, 5}},
        {"30 above the top margin", {270, 840, 5}, true, {270, 810, 5}},
        {"29 above it", {270, 839, 5}, false, {270, 810, 5}},
        {"far beyond a corner", {-100, 2000, 5}, true, {60, 810, 5}},
        {"behind the camera", behind, indicator->IsOffScreen(behind), indicator->ClampedPosition(behind)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(indicator->IsOffScreen(c.point), c.off);
        const Vector3 clamped = indicator->ClampedPosition(c.point);
        EXPECT_FLOAT_EQ(clamped.x, c.clamped.x);
        EXPECT_FLOAT_EQ(clamped.y, c.clamped.y);
        EXPECT_FLOAT_EQ(clamped.z, c.point.z) << "the depth is kept";
    }
    // Behind the camera the mirrored point is used as it is: it lands inside the margins on the far side.
    EXPECT_GE(indicator->ClampedPosition(behind).x, 60.0f);
    EXPECT_LE(indicator->ClampedPosition(behind).y, 810.0f);
}

TEST_F(ItemIndicatorTest, ItGlidesFromTheHeroToTheEdgeThenShowsOnlyWhileTheItemIsOffScreen) {
    // Set before the match starts, because the first target and the 40 m read below come from this
    // spot.
    places->keySpots[0] = {0, 0, 40};  // far beyond the top of the screen
    StartMatch(0);
    ItemIndicator* indicator = Key();
    quests->ShowItemIndicators();
    ASSERT_TRUE(indicator->IsEnabled());
    EXPECT_TRUE(indicator->IsShown());
    // The glide starts one unit in front of the player, not at the player's own position.
    const Vector3 from = Screen(player->transform()->position() + Vector3(0, 0, 1));
    EXPECT_NEAR(indicator->transform()->position().x, from.x, 0.5f);
    EXPECT_NEAR(indicator->transform()->position().y, from.y, 0.5f);
    // Half a second in, the glide still runs; after 0.6 more, 1.1 seconds in all, it must be over.
    Seconds(0.5);
    EXPECT_TRUE(indicator->IsFirstActivation());
    EXPECT_TRUE(indicator->IsShown());
    Seconds(0.6);
    EXPECT_FALSE(indicator->IsFirstActivation());
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_NEAR(indicator->transform()->position().y, 810, 0.5f) << "at the top margin";
    EXPECT_EQ(indicator->distanceText()->text(), "40 m");

    // On screen and no fog: hidden. Under fog: shown where it last was.
    places->KeyItem(0)->transform()->SetPosition({2, 0, 3});
    Frames(4);
    EXPECT_FALSE(indicator->IsShown());
    // Taken while the indicator is hidden, so the exact comparison below proves that the fog
    // brings it back without moving it.
    const Vector3 last = indicator->transform()->position();
    auto* fog = AqTest::Spawn(R"({"name": "Fog", "components": [{"$type": "TestFog"}]})")
                    ->GetComponent<AqTest::TestFog>();
    Frames(4);
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_EQ(indicator->transform()->position(), last);
    fog->covers = false;
    // A distance of 12.9 reads as 12 m: the fraction is cut, not rounded.
    places->KeyItem(0)->transform()->SetPosition({12.9f, 0, 0});
    Frames(4);
    EXPECT_EQ(indicator->distanceText()->text(), "12 m");
    // No frame passes before the check, so Disable must hide the indicator by itself.
    indicator->Disable();
    EXPECT_FALSE(indicator->IsShown());
}

TEST_F(ItemIndicatorTest, TheArrowPointsFromTheHeroTowardTheItemOnTheScreenAndHoldsWhenTheyMeet) {
    StartMatch(0);
    ItemIndicator* indicator = Key();
    quests->ShowItemIndicators();
    // Waits past the first glide, so that the arrow is measured in the indicator's normal
    // tracking.
    Seconds(1.2);
    for (Vector3 item : {Vector3(30, 0, 0), Vector3(-30, 0, 0), Vector3(0, 0, 40), Vector3(10, 0, 25)}) {
        SCOPED_TRACE(item.x);
        places->KeyItem(0)->transform()->SetPosition(item);
        Frames(4);
        // The expected direction runs between the two projected points. Depth is dropped before
        // normalizing, or it would shorten the x and y parts that the arrow is compared with.
        Vector3 d = Screen(item) - Screen(player->transform()->position());
        d.z = 0;
        d = Engine::Math::Normalized(d);
        // The arrow's own pointing axis is +x, so turning (1, 0, 0) by its rotation gives the
        // direction it shows.
        const Vector3 pointing = indicator->directionArrow()->rotation() * Vector3(1, 0, 0);
        EXPECT_NEAR(pointing.x, d.x, 1e-3f);
        EXPECT_NEAR(pointing.y, d.y, 1e-3f);
        const Vector3 offset = indicator->directionArrow()->position() - indicator->transform()->position();
        EXPECT_NEAR(Engine::Math::Magnitude(Vector3(offset.x, offset.y, 0)), 42, 0.01f)
            << "at the arrow radius";
    }
    // This is the turn left by the last item in the loop, at (10, 0, 25).
    const Engine::Quaternion held = indicator->directionArrow()->rotation();
    // With both at one place the direction has zero length; normalizing it carelessly would put
    // NaN into the rotation, hence the finite check before the comparison.
    places->KeyItem(0)->transform()->SetPosition(player->transform()->position());
    Frames(4);
    const Engine::Quaternion now = indicator->directionArrow()->rotation();
    EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.w));
    EXPECT_EQ(now, held) << "no direction, no turn";
}

}  // namespace
