/*
 * Plays the combat sandbox scene from end to end with its real managers, camera and computer
 * heroes instead of parts spawned one by one. The set-up loads the scene, lets it run two frames
 * and then looks up the sandbox object, which hands out the player's hero and the computer heroes.
 * Each test then acts from outside, through scripted touches, granted experience or elapsed time,
 * and reads the result from the heroes and the camera.
 */
#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Sandbox/HeroSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::Unit::Hero::Hero;

class HeroSandboxTest : public AqTest::EngineTest {
protected:
    // The order matters: the engine must be up before the scene is loaded, and the sandbox is
    // asked for its hero after the scene has had two frames to start. The fatal checks stop a test
    // before it uses a null pointer.
    void SetUp() override {
        EngineTest::SetUp();
        rt().scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
        Frames(2);
        sandbox = Engine::FindObjectOfType<Sandbox::HeroSandbox>();
        ASSERT_NE(sandbox, nullptr);
        hero = sandbox->PlayerHero();
        ASSERT_NE(hero, nullptr);
    }
    Sandbox::HeroSandbox* sandbox = nullptr;
    Hero* hero = nullptr;
};

TEST_F(HeroSandboxTest, ADraggedFingerRunsTheHeroWhichStopsAndShootsWhenLifted) {
    Engine::Log::Capture log;
    EXPECT_EQ(Game::Unit::Hero::HeroManager::Instance()->NumberOfHeroes(), 4);
    // Scripted fingers, in pixels of the 540x960 screen: drag right, hold, lift.
    Engine::ScriptedInput script;
    // Script times are absolute frame numbers, so they are counted from the current frame. The
    // finger lands at +1, is 75 pixels to the right by +3 and lifts at +60.
    const long long now = (long long)Engine::Time::frameCount();
    script.Down(now + 1, {270, 300})
        .Move(now + 2, {300, 300})
        .Move(now + 3, {345, 300})
        .Up(now + 60, {345, 300});
    rt().Get<Engine::Input>()->SetScript(script);
    const Vector3 start = hero->transform()->position();
    int shotsWhileRunning = -1, shots = 0;
    hero->shooter()->OnProjectileShot.Add([&](bool) { ++shots; });
    // The waits follow the script: +10 is in the middle of the drag, +55 is still before the lift,
    // and +65 is after it.
    Frames(10);
    EXPECT_TRUE(hero->movement()->IsMoving());
    // Taken once the hero is running, so a shot fired before the drag took hold does not count
    // against the run.
    shotsWhileRunning = shots;
    Frames(45);
    EXPECT_EQ(shots, shotsWhileRunning) << "no arrows on the run";
    // At 60 frames a second, 55 frames are about 0.9 s, or some 4.5 units at speed 5. The limit of
    // 3 leaves room for the start.
    EXPECT_GT(hero->transform()->position().x - start.x, 3.0f) << "about 5 units a second to the right";
    Frames(10);
    EXPECT_FALSE(hero->movement()->IsMoving());
    Seconds(3);
    EXPECT_GT(shots, shotsWhileRunning) << "standing, it shoots the enemies in sight";
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
}

TEST_F(HeroSandboxTest, TheDebugSourceLevelsTheHeroUpWithItsHealingFactorsAndCamera) {
    auto* camera = Game::Camera::CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    int levelUps = 0;
    hero->OnHeroLevelUp.Add([&] { ++levelUps; });
    Engine::Log::Capture quiet;
    // 50 points use up both thresholds exactly, which takes the hero from level 0 to level 2 with
    // nothing left over.
    sandbox->GiveXp(20 + 30);  // the first two thresholds
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(hero->GetHeroLevel(), 2);
    EXPECT_TRUE(hero->transform()->Find("LevelUpParticles")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hero->shooter()->ExtraLevelDamageFactor(), 1.16f);
    // The camera gets time to move. Its target must match the multiplier exactly, while the actual
    // distance merely has to have grown past the original.
    Seconds(2);
    EXPECT_FLOAT_EQ(camera->targetCameraDistance(),
                    camera->originalCameraDistance() * hero->GetCameraDistanceMultiplier());
    EXPECT_GT(camera->HeroCamera()->cameraDistance(), camera->originalCameraDistance());
}

TEST_F(HeroSandboxTest, ComputerHeroesWalkOnTheirAgentsThroughTheirTrees) {
    std::vector<Vector3> starts;
    for (auto& npc : sandbox->ComputerHeroes()) starts.push_back(npc->transform()->position());
    ASSERT_EQ(starts.size(), 3u);
    Seconds(3);
    int moved = 0;
    for (size_t i = 0; i < starts.size(); ++i)
        if (Engine::Math::Distance(sandbox->ComputerHeroes()[i]->transform()->position(), starts[i]) > 1.0f)
            ++moved;
    // Two of the three must be more than one unit from their start, so one hero may stand still or
    // come back without failing the test.
    EXPECT_GE(moved, 2);
    for (auto& npc : sandbox->ComputerHeroes()) EXPECT_NE(npc->Name(), "Hero");
}

}  // namespace
