/*
 * Gives experience to a level counter with a small three-level table and compares its events,
 * written as short text, with the expected sequence. A gain is reported once, then the counter
 * takes the current level's threshold off the gathered experience and raises a level-up for as
 * long as enough remains and a higher level exists. Thresholds are therefore costs per level, not
 * running totals, and the total is kept separately. The table has to be set before the counter is
 * initialized, and initializing again starts it from zero.
 */
#include <gtest/gtest.h>

#include "Game/Unit/Hero/XpLevelCounterHero.h"
#include "engine/serialize/AssetDatabase.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Application::Data::Unit::Hero::XpLevelData;
using Game::Unit::Hero::XpLevelCounterBase;
using Game::Unit::Hero::XpLevelCounterHero;

class XpLevelCounterTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The particles begin inactive and do not play on their own, so seeing them active and
        // playing later can only come from a level-up.
        counter = AqTest::Spawn(R"({"name": "Hero", "id": "hero", "components": [
            {"$type": "XpLevelCounterHero", "_levelUpParticles": {"$ref": "sparks", "component": "ParticleSystem"}}],
            "children": [{"id": "sparks", "name": "Sparks", "active": false,
                          "components": [{"$type": "ParticleSystem", "_playOnAwake": false, "_bursts": [{"Time": 0, "Count": 3}]}]}]})")
                      ->GetComponent<XpLevelCounterHero>();
        // Entry 0 belongs to the starting level. Speed rises only on reaching level 1 and damage
        // only on reaching level 2, so the two can be told apart.
        Table({10, 20, 40}, {1.0f, 1.1f, 1.1f}, {1.0f, 1.0f, 1.2f});
        counter->OnXpGained.Add([this](const XpLevelCounterBase::OnXpGainedEventArgs& a) {
            // Reads as gain, experience in the level before any level-up, total, and an "s" for a
            // soul: "xp+30@35/35s". A level-up adds the new level and what is left over, as in
            // "L1+25".
            log += "xp+" + std::to_string(a.GainedXp) + "@" + Num(a.CurrentLevelXp) + "/" + Num(a.TotalXp) +
                   (a.IsSoul ? "s" : "") + " ";
        });
        counter->OnLevelUp.Add([this](const XpLevelCounterBase::OnLevelUpEventArgs& a) {
            log += "L" + std::to_string(a.XpLevel) + "+" + std::to_string(a.CurrentXp) + " ";
        });
    }
    // The lists run in parallel, one entry per level, and should have the same length; the camera
    // distances are filled in to match.
    void Table(std::vector<int> thresholds, std::vector<float> speed, std::vector<float> damage) {
        Engine::Json j = {{"$type", "XpLevelData"},
                          {"XpThresholdPerLevel", thresholds},
                          {"SpeedFactorPerLevel", speed},
                          {"DamageFactorPerLevel", damage},
                          {"CameraDistancePerLevel", std::vector<float>(thresholds.size(), 1.0f)}};
        counter->SetXpLevelData(Engine::AssetDatabase::Current().FromJson<XpLevelData>(j));
        counter->Initialize();
    }
    // Cuts off the fraction, which loses nothing here because the experience values are whole
    // numbers.
    static std::string Num(float v) { return std::to_string(int(v)); }
    XpLevelCounterHero* counter = nullptr;
    std::string log;
};

TEST_F(XpLevelCounterTest, OneGainRaisesOneXpEventThenALevelUpPerLevelCrossedInOrder) {
    counter->GainXp(5, false);
    log.clear();
    counter->GainXp(30, true);
    // 5 + 30 = 35; less 10 leaves 25 at level 1, less 20 leaves 5 at level 2, and 5 is short of
    // 40. The shown level is one higher because levels count from 0.
    EXPECT_EQ(log, "xp+30@35/35s L1+25 L2+5 ");
    EXPECT_EQ(counter->CurrentXpLevel(), 2);
    EXPECT_EQ(counter->LevelForUI(), 3);
    EXPECT_EQ(counter->CurrentXp(), 5);
    EXPECT_EQ(counter->TotalXp(), 35);
}

TEST_F(XpLevelCounterTest, EachLevelUpIsHandledBeforeTheNextLevelIsTested) {
    std::vector<int> levelsSeen;
    counter->OnLevelUp.Add([&](const XpLevelCounterBase::OnLevelUpEventArgs&) {
        levelsSeen.push_back(counter->CurrentXpLevel());
    });
    // Exactly 10 + 20, so both levels are crossed in one call. If the counter ran through them
    // first and reported afterwards, the handler would see 2 twice.
    counter->GainXp(30, false);
    EXPECT_EQ(levelsSeen, (std::vector<int>{1, 2}))
        << "the handler sees the counter at the level of its event";
}

TEST_F(XpLevelCounterTest, GainTable) {
    struct Case {
        int before, gain;
        std::string events;
        int level;
        float current;
    };
    // For a gain of 100, 100 - 10 = 90 and 90 - 20 = 70. 70 is above the last threshold of 40, but
    // there is no level to rise to, so it stays; the following 1000 makes it 1070.
    const Case cases[] = {
        {0, 10, "xp+10@10/10 L1+0 ", 1, 0},  // exactly on the threshold: surplus 0
        {0, 9, "xp+9@9/9 ", 0, 9},
        {0, 0, "xp+0@0/0 ", 0, 0},  // a gain of 0 is still reported
        {0, 100, "xp+100@100/100 L1+90 L2+70 ", 2,
         70},  // the last level is the top: it keeps what it gathers
        {100, 1000, "xp+1000@1070/1100 ", 2, 1070},
    };
    for (const Case& c : cases) {
        counter->Initialize();
        counter->GainXp(c.before, false);
        // The preparing gain is logged too, even when it is 0, so the log is emptied before the
        // gain under test.
        log.clear();
        counter->GainXp(c.gain, false);
        EXPECT_EQ(log, c.events) << c.before << " + " << c.gain;
        EXPECT_EQ(counter->CurrentXpLevel(), c.level);
        EXPECT_EQ(counter->CurrentXp(), c.current);
    }
    EXPECT_EQ(counter->CurrentLevelXpThreshold(), 40) << "the top level keeps reading its own entry";
}

TEST_F(XpLevelCounterTest, FactorsOfTheCurrentLevelAndWhetherTheyRose) {
    EXPECT_FALSE(counter->IsCurrentLevelSpeedFactorIncreaseFromPrevious()) << "level 0 has no previous";
    counter->GainXp(10, false);
    EXPECT_FLOAT_EQ(counter->CurrentLevelSpeedFactor(), 1.1f);
    EXPECT_TRUE(counter->IsCurrentLevelSpeedFactorIncreaseFromPrevious());
    EXPECT_FALSE(counter->IsCurrentLevelDamageFactorIncreaseFromPrevious()) << "equal is no increase";
    // Level 2 keeps the speed factor of 1.1, so the speed no longer counts as raised, while damage
    // goes from 1.0 to 1.2.
    counter->GainXp(20, false);
    EXPECT_FALSE(counter->IsCurrentLevelSpeedFactorIncreaseFromPrevious());
    EXPECT_TRUE(counter->IsCurrentLevelDamageFactorIncreaseFromPrevious());
    EXPECT_FLOAT_EQ(counter->CurrentLevelDamageFactor(), 1.2f);
}

TEST_F(XpLevelCounterTest, AHerosCounterPlaysItsParticlesAtEveryLevelUp) {
    auto* sparks = counter->transform()->Find("Sparks")->gameObject();
    counter->GainXp(9, false);
    EXPECT_FALSE(sparks->activeSelf());
    // Brings the experience to exactly 10, the first threshold; the 9 before it were one short and
    // left the particles off.
    counter->GainXp(1, false);
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_TRUE(sparks->GetComponent<Engine::ParticleSystem>()->isPlaying());
}

}  // namespace
