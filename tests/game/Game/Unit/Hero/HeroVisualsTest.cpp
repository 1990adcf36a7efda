/*
 * Checks what can be seen and picked up around a hero: the turning model, running dust, the item
 * holder, the magnet and the shooting animation. The fixture spawns a HUD with the joystick, then
 * the player's hero, and the tests steer by writing the stick's input vector directly and letting
 * frames pass. Movement, visuals and shooter all follow from that one vector, so a change needs a
 * frame or two before its effects are read.
 */
#include <gtest/gtest.h>

#include "Game/Unit/Hero/Input/Joystick.h"
#include "Game/Vfx/RunParticleManager.h"
#include "HeroFixture.h"

namespace {

using Engine::Vector3;
using Game::Unit::Hero::Hero;
using Game::Unit::Hero::HeroItemHolder;
using Game::Unit::Hero::Input::Joystick;

class HeroVisualsTest : public AqTest::HeroTestBase {
protected:
    // The HUD comes before the hero so that the joystick exists when its instance is fetched and
    // when the hero first runs; the extra frame lets everything start.
    void SetUp() override {
        HeroTestBase::SetUp();
        AqTest::Spawn(
            R"({"name": "HUD", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Canvas"}],
                          "children": [{"$template": "templates/UI/Joystick.json"}]})");
        hero = PlayerHero({0, 0, 0});
        stick = Joystick::Instance();
        Frames(1);
    }
    int PuffsOut() { return Game::Vfx::RunParticleManager::Instance()->RunParticlePool().CountActive(); }
    /// The direction the model's front (+x of the turned visuals) faces on the ground.
    Vector3 Facing() {
        // Dropping y and normalizing leaves a unit direction on the ground, so its x and z can be
        // compared with 1 and -1.
        Vector3 f = hero->transform()->Find("Visuals")->rotation() * Vector3(1, 0, 0);
        return Engine::Math::Normalized(Vector3(f.x, 0, f.z));
    }
    Hero* hero = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(HeroVisualsTest, TheModelTurnsTowardTheInputAndKeepsItsFacingWithoutInput) {
    stick->InputVector = {0, 1};
    // A full second, so that the gradual turn has finished when the facing is read.
    Frames(60);
    EXPECT_NEAR(Facing().z, 1, 1e-2f) << "running up the screen faces +z";
    stick->InputVector = {-1, 0};
    Frames(60);
    EXPECT_NEAR(Facing().x, -1, 1e-2f);
    const Vector3 before = Facing();
    stick->InputVector = {0, 0};
    Frames(30);
    EXPECT_NEAR(glm::length(Facing() - before), 0, 1e-4f);
    EXPECT_LT(hero->transform()->position().x, -2.0f) << "and the hero ran";
}

TEST_F(HeroVisualsTest, RunningLeavesDustAtItsIntervalAndEveryRunStartsWithAPuff) {
    // Counts are taken relative to this, so puffs already out at the start do not matter.
    const int idle = PuffsOut();
    stick->InputVector = {1, 0};
    Frames(1);
    EXPECT_EQ(PuffsOut(), idle + 1) << "the first running frame makes a puff";
    Frames(12);  // 0.2 s: under the 0.22 s interval
    EXPECT_EQ(PuffsOut(), idle + 1);
    // 14 frames since the first puff are about 0.233 s, just past the interval; the 12 before were
    // 0.2 s.
    Frames(2);
    EXPECT_EQ(PuffsOut(), idle + 2);
    // A single frame without input has to be enough to end the run. The next puff then comes two
    // frames after the stop, well inside the interval.
    stick->InputVector = {0, 0};
    Frames(1);
    stick->InputVector = {1, 0};
    Frames(1);
    EXPECT_EQ(PuffsOut(), idle + 3) << "a stop and a new run within one interval puffs at once";
    stick->InputVector = {0, 0};
    Seconds(1.5);
    EXPECT_EQ(PuffsOut(), idle) << "every puff went back to the pool";
}

TEST_F(HeroVisualsTest, ItemHolderRaisesOneEventPerItemAndCountsAChestOnlyWithAKey) {
    HeroItemHolder* holder = hero->itemHolder();
    std::string log;
    holder->OnKeyCollected.Add([&] { log += "key "; });
    holder->OnChestCollected.Add([&] { log += "chest "; });
    holder->OnCoinCollected.Add([&] { log += "coin "; });
    holder->OnSoulCollected.Add([&] { log += "soul "; });
    holder->GainChest();
    EXPECT_EQ(log, "") << "no key: nothing";
    holder->GainKey();
    // A key is something the holder has or has not, not a count: both pickups raise the event, yet
    // one chest uses it up and the second chest finds none.
    holder->GainKey();
    EXPECT_TRUE(holder->HasKey());
    holder->GainChest();
    holder->GainChest();
    holder->GainCoin();
    holder->GainSoul();
    EXPECT_EQ(log, "key key chest coin soul ");
    EXPECT_FALSE(holder->HasKey());
}

TEST_F(HeroVisualsTest, TheMagnetGrowsByTheHerosFractionOnceAndTurnsOnWithTheActions) {
    auto* magnet = hero->magnetCollider();
    EXPECT_EQ(magnet->GetHero(), hero);
    magnet->Initialize(0.5f);
    EXPECT_FLOAT_EQ(magnet->collider()->radius(), 3.0f) << "a radius of 2 grows by half";
    EXPECT_FALSE(magnet->collider()->enabled());
    // Growing the already grown radius would give 3 × 1.5 = 4.5, so 3 shows that the base of 2 is
    // used again.
    magnet->Initialize(0.5f);
    EXPECT_FLOAT_EQ(magnet->collider()->radius(), 3.0f)
        << "a second set-up starts from the template's radius";
    hero->EnableActions();
    EXPECT_TRUE(magnet->collider()->enabled());
}

TEST_F(HeroVisualsTest, StandingStillTheHeroShootsWithItsAnimationsAndStopsWhenItRuns) {
    SpawnEnemy("Slime", {4, 0, 0});
    auto* animator = hero->transform()->Find("Visuals")->gameObject()->GetComponent<Engine::Animator>();
    int shots = 0;
    hero->shooter()->OnProjectileShot.Add([&](bool) { ++shots; });
    Frames(30);
    EXPECT_GT(shots, 0);
    stick->InputVector = {0, -1};
    Frames(2);
    EXPECT_TRUE(animator->GetBool(Game::Unit::UnitVisuals::Run));
    // Taken two frames into the run, so a shot from the last standing moment is not counted
    // against it.
    const int before = shots;
    // 60 frames are longer than the cooldown of 33, so a hero that kept shooting would have fired
    // at least once.
    Frames(60);
    EXPECT_EQ(shots, before) << "a running hero does not shoot";
    stick->InputVector = {0, 0};
    Frames(2);
    EXPECT_FALSE(animator->GetBool(Game::Unit::UnitVisuals::Run));
    Frames(60);
    EXPECT_GT(shots, before) << "standing again, it shoots again";
}

}  // namespace
