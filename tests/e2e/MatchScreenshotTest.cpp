/*
 * Drives one match offscreen from loading to its rewards, saves a picture at three moments and
 * counts pixels of expected colours around chosen widgets. Until steps frames up to each moment,
 * Shot reads and saves the picture, and CountAround turns a widget's corners into the area to
 * count. The time scale is raised to 10 for the long waits and set back to 1 for the picture of
 * play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/GameManager.h"
#include "Game/Match/MatchStartPanel.h"
#include "Game/Match/RewardsPanel.h"
#include "UI/HUD/CountDownPanel.h"
#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/Pixels.h"

namespace {

using Engine::Color;

/// The match display as a player sees it at the game's window size: the start sequence with the
/// player's skill card turned, the HUD in play, and the rewards panel after the clock ran out.
class MatchScreenshots : public AqTest::OffscreenTest {
protected:
    // No frame runs between the read and the save, so the file shows the picture whose pixels the
    // test counts.
    Engine::Bitmap Shot(const std::string& name) {
        auto* renderer = rt().Get<Engine::RenderSystem>();
        Engine::Bitmap img = renderer->ReadPixels();
        const auto folder = std::filesystem::path(AQ_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        renderer->SaveScreenshot(folder / name);
        return img;
    }
    // The condition is checked before each frame, so one that already holds costs none, and once
    // more after the last, so a wait that runs out returns false.
    template <class Predicate>
    bool Until(Predicate done, int frames = 400) {
        for (int frame = 0; frame < frames && !done(); ++frame) Frames(1);
        return done();
    }
    /// The screen pixel at the centre of a widget and its half width.
    static std::pair<Engine::Vector2, int> Centre(const Engine::Component* widget) {
        // Corners 0 and 2 are opposite, so their mean is the centre. Taking 0.4 of the width keeps
        // the area inside the edges: a widget 100 pixels wide gives 40, not 50.
        auto corners = dynamic_cast<const Engine::RectTransform*>(widget->transform())->GetWorldCorners();
        return {Engine::Vector2((corners[0] + corners[2]) * 0.5f), int((corners[2].x - corners[0].x) * 0.4f)};
    }
    template <class Test>
    int CountAround(const Engine::Bitmap& img, const Engine::Component* widget, Test&& test) {
        auto [at, half] = Centre(widget);
        return AqTest::CountPixels(img, at.x, at.y, half, test);
    }
};

TEST_F(MatchScreenshots, TheStartSequenceTheMatchAndTheRewards) {
    auto* renderer = rt().Get<Engine::RenderSystem>();
    if (!renderer || !renderer->active()) GTEST_SKIP() << "no offscreen GL on this machine";
    {
        Engine::Log::Capture quiet;
        rt().scenes().LoadSceneNow(0);
    }
    // Scene 0 brings the progression manager, and the node is set before the arena loads.
    Application::Data::Progression::ProgressionDataManager::Instance()->SetNode(1);
    rt().scenes().LoadSceneNow("scenes/Arena.json", Engine::LoadSceneMode::Single);
    // Faster time through the sequence's waits: fewer frames to draw.
    Engine::Time::SetTimeScale(10);
    // Passing true also finds a panel that is still inactive, which the wait below relies on.
    auto* start = Engine::FindObjectOfType<Game::Match::MatchStartPanel>(true);
    ASSERT_TRUE(Until([&] { return start->gameObject()->activeInHierarchy(); }));
    auto* card = start->transform()->Find("Skills/Cards/Card1")->gameObject();
    ASSERT_TRUE(Until([&] { return card->transform()->Find("Name")->gameObject()->activeInHierarchy(); }));
    Frames(4);
    Engine::Bitmap img = Shot("MatchStart.png");
    // The card's dark blue face and its gold rim, over the dimmed arena.
    auto blue = [](const Color& c) { return c.b > 0.3f && c.b > c.r * 1.5f; };
    // Blue must exceed red by half again, which leaves out grey: 0.4 passes beside red 0.2 but not
    // beside 0.3.
    EXPECT_GT(CountAround(img, card->transform(), blue), 1500) << "the skill card";
    EXPECT_GT(CountAround(img, card->transform(),
                          [](const Color& c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.5f; }),
              100)
        << "its gold rim and picture";

    auto* match = Game::GameManager::Instance();
    ASSERT_TRUE(Until([&] { return match->IsPlaying(); }));
    Engine::Time::SetTimeScale(1);
    Frames(30);
    img = Shot("MatchPlaying.png");
    auto* clock = Engine::FindObjectOfType<UI::HUD::CountDownPanel>();
    ASSERT_NE(clock, nullptr);
    EXPECT_GT(CountAround(img, clock, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }),
              60)
        << "the clock's white figures";

    Engine::Time::SetTimeScale(10);
    // Calling the clock's handler ends the match at once instead of playing until time runs out.
    match->CountDown_OnCountDownEnded();
    auto* rewards = Engine::FindObjectOfType<Game::Match::RewardsPanel>(true);
    ASSERT_TRUE(Until([&] { return rewards->gameObject()->activeInHierarchy(); }));
    // The rewards pop in one after another.
    ASSERT_TRUE(Until([&] {
        // An animator below 1 is still in its first pass and keeps the wait going, so the picture
        // shows the rewards fully popped in.
        for (const auto& animator : rewards->RewardAnimators())
            if (animator->GetCurrentAnimatorStateInfo().normalizedTime < 1) return false;
        return true;
    }));
    img = Shot("MatchRewards.png");
    auto* title = rewards->transform()->Find("Title")->gameObject()->GetComponent<Engine::Image>();
    EXPECT_GT(CountAround(img, title, [](const Color& c) { return c.r > 0.6f && c.g < 0.4f; }), 1000)
        << "the defeat's red title";
    auto* row = rewards->Row(0);
    EXPECT_GT(CountAround(img, row, [](const Color& c) { return c.r > 0.8f && c.g > 0.8f; }), 40)
        << "the first row's name and score";
}

}  // namespace
