/*
 * Runs tweens through the engine fixture frame by frame and checks where values land, when
 * callbacks run and what ends a tween early. Time is counted in frames at 60 to the second, so a
 * tween of half a second is done after 30. A tween call only starts the work; the value moves as
 * frames run, unless Kill is told to complete it. Callbacks write to locals captured by reference,
 * so those must outlive the frames run in the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColored.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/Tint.h"

namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::Tween;
using Engine::Vector3;

class TweenTest : public AqTest::EngineTest {};

TEST(Eases, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease e : Engine::EnumInfo<Ease>::Values()) {
        EXPECT_EQ(Engine::Evaluate(e, 0.0f), 0.0f) << Engine::EnumInfo<Ease>::ToString(e);
        EXPECT_EQ(Engine::Evaluate(e, 1.0f), 1.0f) << Engine::EnumInfo<Ease>::ToString(e);
        // Input outside 0 to 1 is held to the nearer end, so a frame that runs past the duration
        // can't overshoot the target.
        EXPECT_EQ(Engine::Evaluate(e, 2.0f), 1.0f);
        EXPECT_EQ(Engine::Evaluate(e, -1.0f), 0.0f);
        // The exact value at 1 could hide a jump just before it, so a point close to the end has
        // to be near 1 as well.
        float near = Engine::Evaluate(e, 0.999f);
        EXPECT_NEAR(near, 1.0f, 0.05f) << Engine::EnumInfo<Ease>::ToString(e) << " is continuous at its end";
    }
    // OutQuad is 1 - (1 - t)^2, which at 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(Engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Engine::Evaluate(Ease::InSine, 0.5f), 1.0f - std::cos(Engine::Math::Pi / 4), 1e-6f);
    EXPECT_GT(Engine::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "Back overshoots";
}

TEST_F(TweenTest, MovesAlongItsEaseAndLandsExactlyWithTheCallbackOnALaterFrame) {
    GameObject* g = GameObject::Create("Mover");
    g->transform()->SetPosition({1, 0, 0});
    uint64_t completedAt = 0;
    Tween::Move(g->transform(), {3, 0, 0}, {.duration = 0.5f, .ease = Ease::OutQuad, .onComplete = [&] {
                                                completedAt = Engine::Time::frameCount();
                                            }});
    // No frame has run since the call, so this is still the frame the tween was made in.
    const uint64_t made = Engine::Time::frameCount();
    Frames(15);  // half way in time
    // 15 frames are 0.25 of 0.5 seconds. OutQuad gives 0.75 there, so x is 1 + 2 * 0.75 = 2.5.
    EXPECT_NEAR(g->transform()->position().x, 1 + 2 * 0.75f, 1e-3f);
    Frames(15);
    EXPECT_EQ(g->transform()->position(), Vector3(3, 0, 0));
    EXPECT_EQ(completedAt, made + 30);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextFrameNotInTheCall) {
    GameObject* g = GameObject::Create("Scaler");
    int completions = 0;
    // Made during a frame's Update, as game code does.
    Tween::Scale(g->transform(), {2, 2, 2}, {.duration = 0, .onComplete = [&] { ++completions; }});
    EXPECT_EQ(completions, 0);
    // The target is untouched too: even with no duration, the value is set when the next frame
    // runs.
    EXPECT_EQ(g->transform()->localScale(), Vector3(1));
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(g->transform()->localScale(), Vector3(2));
    // More frames show that the finished tween doesn't call back again.
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* g = GameObject::Create("Doomed");
    bool completed = false;
    auto handle =
        Tween::MoveLocal(g->transform(), {0, 5, 0}, {.duration = 1, .onComplete = [&] { completed = true; }});
    Frames(10);
    EXPECT_TRUE(Tween::IsActive(handle));
    Engine::Destroy(g);
    // With the 10 frames before, this passes the 60 the tween would have needed, so a callback
    // still waiting would have run by now.
    Frames(80);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::IsActive(handle));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ColourAndFadeGoThroughTheColouredComponent) {
    GameObject* g = GameObject::Create("Sprite");
    auto* tint = g->AddComponent<AqTest::Tint>();
    Tween::ColorTo(tint, Engine::Color(1, 0, 0, 1), {.duration = 0.25f, .ease = Ease::Linear});
    Frames(15);
    EXPECT_EQ(tint->color, Engine::Color(1, 0, 0, 1));
    // The delay takes 30 frames and the fade 30 more, so the alpha is still 1 after the first half
    // and 0 after the second.
    Tween::Fade(tint, 0.0f, {.duration = 0.5f, .ease = Ease::InOutQuad, .delay = 0.5f});
    Frames(30);
    EXPECT_EQ(tint->color.a, 1.0f) << "still in its delay";
    Frames(30);
    // Fade changes the alpha alone; the red set by the first tween stays.
    EXPECT_EQ(tint->color, Engine::Color(1, 0, 0, 0));
}

TEST_F(TweenTest, KillStopsOrCompletesAndTweensOnKeptObjectsSurviveSceneLoads) {
    rt().scenes().LoadSceneNow(0);
    GameObject* kept = GameObject::Create("Kept");
    Engine::DontDestroyOnLoad(kept);
    GameObject* local = GameObject::Create("Local");
    int keptDone = 0, localDone = 0;
    Tween::Move(kept->transform(), {10, 0, 0}, {.duration = 1, .onComplete = [&] { ++keptDone; }});
    Tween::Move(local->transform(), {10, 0, 0}, {.duration = 1, .onComplete = [&] { ++localDone; }});
    Frames(5);
    rt().scenes().LoadSceneNow(0);  // a whole-scene load
    // 5 and 70 frames are more than the 60 both tweens need. The one on the kept object carries on
    // across the load, while the other ends with its object and never calls back.
    Frames(70);
    EXPECT_EQ(keptDone, 1);
    EXPECT_EQ(localDone, 0);

    auto h = Tween::Move(kept->transform(), {0, 0, 0}, {.duration = 1, .onComplete = [&] { ++keptDone; }});
    // With true, the tween jumps to its end and calls back inside Kill; no frame runs before the
    // checks below.
    EXPECT_TRUE(Tween::Kill(h, true));
    EXPECT_EQ(kept->transform()->position(), Vector3(0));
    EXPECT_EQ(keptDone, 2);
    auto h2 = Tween::Move(kept->transform(), {5, 0, 0}, {.duration = 1, .onComplete = [&] { ++keptDone; }});
    EXPECT_TRUE(Tween::Kill(h2));
    // Kill reports whether it ended a running tween, so a second call on the same handle gives
    // false.
    EXPECT_FALSE(Tween::Kill(h2));
    Frames(70);
    EXPECT_EQ(kept->transform()->position(), Vector3(0));
    EXPECT_EQ(keptDone, 2);
}

TEST_F(TweenTest, MovesAUiElementAndItsAnchoredPositionFollows) {
    GameObject* canvas = GameObject::CreateWith<Engine::RectTransform>("HUD");
    canvas->AddComponent<Engine::Canvas>();
    GameObject* icon = GameObject::CreateWith<Engine::RectTransform>("Icon", canvas->transform());
    auto* rect = dynamic_cast<Engine::RectTransform*>(icon->transform());
    Frames(1);  // the canvas fits the screen
    Vector3 start = rect->position();
    Tween::Move(rect, start + Vector3(100, 50, 0), {.duration = 1, .ease = Ease::OutQuad});
    Frames(60);
    EXPECT_NEAR(rect->position().x, start.x + 100, 1e-3f);
    Engine::Vector2 anchored = rect->anchoredPosition();
    float scale = canvas->GetComponent<Engine::Canvas>()->scaleFactor();
    // Position is in screen pixels and the anchored position in canvas units. At a scale factor of
    // 2, for instance, a move of 100 pixels is 50 units.
    EXPECT_NEAR(anchored.x, 100 / scale, 1e-2f) << "screen pixels back to canvas units";
    EXPECT_NEAR(anchored.y, 50 / scale, 1e-2f);
}

}  // namespace
