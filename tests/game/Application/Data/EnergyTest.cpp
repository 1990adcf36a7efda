/*
 * Checks how stored energy refills with time, is spent and is saved. The state is two preference
 * keys, the energy as a float and the second of its last check as text; the manager works out the
 * present value from them when it is read. Tests write that pair directly through Store, move an
 * overridden clock and compare both the returned value and the keys. The order matters: the pair
 * has to be stored before the clock advances, as the time between the two is what refills.
 */
#include <gtest/gtest.h>

#include "Application/Data/Progression/EnergyDataManager.h"
#include "Application/Utils/TimeUtils.h"
#include "FoundationFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/UtcClock.h"

namespace {

using Application::Data::Progression::EnergyDataManager;
using Application::Utils::TimeUtils;
using Engine::PlayerPrefs;

// A fixed second to start from, so no result depends on the machine's clock.
constexpr int64_t Now = 1'700'000'000;

class EnergyTest : public AqTest::FoundationTest {
protected:
    EnergyDataManager* Energy(float starting, float max, float perHour) {
        return SpawnComponent<EnergyDataManager>(
            "EnergyDataManager",
            {{"_startingEnergy", starting}, {"_maxEnergy", max}, {"_energyRecoverPerHour", perHour}});
    }
    // Goes past the manager and writes the keys themselves. The check time is text so that cases
    // can store values that are not numbers.
    void Store(float energy, const std::string& lastCheck) {
        PlayerPrefs::SetFloat("Energy", energy);
        PlayerPrefs::SetString("EnergyLastCheck", lastCheck);
    }
    // As a member it lasts for one test, and each test gets a new fixture, so the clock starts at
    // Now again.
    Engine::UtcClock::Override clock{Now};
};

TEST_F(EnergyTest, RefillFollowsTheClock) {
    struct Case {
        const char* name;
        float starting, max, perHour;
        std::optional<std::pair<float, std::string>> stored;  // nothing: a fresh install
        int64_t elapsed;
        float expected;
        bool warns;
    };
    const std::string at = std::to_string(Now);
    // Refill is elapsed hours times the rate, held between 0 and the maximum: 1.5 + 0.75 h × 2 =
    // 3, and 9.5 + 3 h × 2 = 15.5 is cut to 10. A stored -3 is raised to 0 before the half hour
    // adds 1. A check time of 0 or below counts as no record and gives the starting energy.
    const Case cases[] = {
        {"fresh install", 20, 20, 10, std::nullopt, 0, 20, false},
        {"fresh install above the maximum", 30, 20, 10, std::nullopt, 0, 20, false},
        {"partial refill", 5, 10, 2, std::pair{1.5f, at}, 45 * 60, 3.0f, false},
        {"refill capped", 5, 10, 2, std::pair{9.5f, at}, 3 * 3600, 10, false},
        {"a stored energy below 0 counts as 0", 5, 10, 2, std::pair{-3.0f, at}, 1800, 1, false},
        {"a stored energy above the maximum is capped", 5, 10, 2, std::pair{14.0f, at}, 0, 10, false},
        {"clock set back: no drain", 5, 10, 2, std::pair{4.0f, std::to_string(Now + 3600)}, 0, 4, true},
        {"check time that does not parse: energy kept", 5, 10, 2, std::pair{4.0f, std::string("12ab")}, 0, 4,
         true},
        {"check time of 0 restarts the energy", 5, 10, 2, std::pair{1.0f, std::string("0")}, 0, 5, false},
        {"negative check time restarts the energy", 5, 10, 2, std::pair{1.0f, std::string("-20")}, 0, 5,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        clock.Set(Now);
        if (c.stored) Store(c.stored->first, c.stored->second);
        EnergyDataManager* energy = Energy(c.starting, c.max, c.perHour);
        clock.Advance(c.elapsed);
        Engine::Log::Capture log;
        EXPECT_FLOAT_EQ(energy->GetEnergy(), c.expected);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning) > 0, c.warns);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Energy"), c.expected);
        // The check time moves to the present even when the energy stayed the same, which is why a
        // time in the future warns once and not at the second read below.
        EXPECT_EQ(PlayerPrefs::GetString("EnergyLastCheck"), std::to_string(clock.seconds()));
        // The repaired pair reads cleanly from then on.
        Engine::Log::Capture again;
        EXPECT_FLOAT_EQ(energy->GetEnergy(), c.expected);
        EXPECT_EQ(again.Count(Engine::Log::Level::Warning), 0u);
        Engine::DestroyImmediate(energy->gameObject());
    }
}

TEST_F(EnergyTest, TheKeysAreCreatedByTheFirstReadNotByWaking) {
    EnergyDataManager* energy = Energy(20, 20, 10);
    EXPECT_FALSE(PlayerPrefs::HasKey("Energy"));
    EXPECT_FALSE(PlayerPrefs::HasKey("EnergyLastCheck"));
    energy->GetEnergy();
    EXPECT_EQ(PlayerPrefs::GetString("EnergyLastCheck"), "1700000000");
}

TEST_F(EnergyTest, SpendingNeedsEnoughEnergyAndAnnouncesTheWholeAmount) {
    EnergyDataManager* energy = Energy(10, 10, 0);
    std::vector<int> spent;
    energy->OnEnergySpent.Add([&](int amount) { spent.push_back(amount); });
    struct Case {
        float held, spend;
        bool ok;
        float left;
    };
    // A refused spend leaves the energy alone and sends no event. A spend of 2.7 takes the full
    // 2.7 but is announced as the whole number 2, hence {5, 2} at the end.
    const Case cases[] = {{4.9f, 5, false, 4.9f}, {5, 5, true, 0}, {5, 2.7f, true, 2.3f}};
    for (const Case& c : cases) {
        Store(c.held, std::to_string(Now));
        EXPECT_EQ(energy->SpendEnergy(c.spend), c.ok);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Energy"), c.left);
    }
    EXPECT_EQ(spent, (std::vector<int>{5, 2}));
}

// The menu reads a full energy every frame: that writes nothing, and a spend after a long full spell
// refills from the spend on, not from the last time the energy was below its maximum.
TEST_F(EnergyTest, AFullEnergyReadWritesNothingAndASpendRefillsFromItsOwnTime) {
    EnergyDataManager* energy = Energy(10, 10, 2);
    Store(9.5f, std::to_string(Now));
    clock.Advance(3600);
    EXPECT_FLOAT_EQ(energy->GetEnergy(), 10.0f);
    Engine::PreferencesStore& store = Engine::PreferencesStore::Current();
    // Taken after the first read, which does write: it lifts 9.5 to the maximum of 10.
    uint64_t writes = store.writes();
    for (int read = 0; read < 5; ++read) {
        clock.Advance(600);
        EXPECT_FLOAT_EQ(energy->GetEnergy(), 10.0f);
    }
    EXPECT_EQ(store.writes(), writes);
    ASSERT_TRUE(energy->SpendEnergy(5));
    EXPECT_EQ(PlayerPrefs::GetString("EnergyLastCheck"), std::to_string(clock.seconds()));
    clock.Advance(1800);
    // The spend leaves 5, and half an hour at 2 per hour adds 1. Counting from the last written
    // check, 3000 seconds earlier, would give about 7.67.
    EXPECT_FLOAT_EQ(energy->GetEnergy(), 6.0f);
}

// A refill or a spend that kept the new energy and lost its check time would pay the same hours again.
TEST_F(EnergyTest, TheEnergyAndItsCheckTimeAreSavedInOneTransaction) {
    EnergyDataManager* energy = Energy(10, 10, 2);
    Engine::PreferencesStore& store = Engine::PreferencesStore::Current();
    struct Case {
        int64_t elapsed;
        void (*change)(EnergyDataManager&);
    };
    // The read needs 1800 seconds to pass so that it has a refill to save; the other two change
    // the energy by themselves.
    const Case cases[] = {{1800, [](EnergyDataManager& e) { e.GetEnergy(); }},
                          {0, [](EnergyDataManager& e) { e.SpendEnergy(1); }},
                          {0, [](EnergyDataManager& e) { e.AddEnergy(1); }}};
    for (const Case& c : cases) {
        Store(1.5f, std::to_string(clock.seconds()));
        clock.Advance(c.elapsed);
        // Taken after Store, so its own writes are not counted.
        const uint64_t commits = store.commits();
        c.change(*energy);
        EXPECT_EQ(store.commits() - commits, 1u);
    }
}

TEST_F(EnergyTest, AddedEnergyAboveTheMaximumIsCappedAtTheNextRead) {
    EnergyDataManager* energy = Energy(10, 10, 0);
    Store(9.5f, std::to_string(Now));
    // The sum is 11.7 and 11 is stored: the fraction is lost, and the maximum of 10 is applied by
    // the read that follows.
    energy->AddEnergy(2.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Energy"), 11.0f);
    EXPECT_FLOAT_EQ(energy->GetEnergy(), 10.0f);
}

TEST_F(EnergyTest, TheWaitForTheNextUnit) {
    // The wait is the part missing up to the next whole unit divided by the rate: 0.75 / 2 = 0.375
    // h from 3.25. A whole value waits for a full unit.
    EXPECT_FLOAT_EQ(TimeUtils::TimeToGetNextInHours(3.0f, 2), 0.5f);
    EXPECT_FLOAT_EQ(TimeUtils::TimeToGetNextInSeconds(3.0f, 2), 1800.0f);
    EXPECT_FLOAT_EQ(TimeUtils::TimeToGetNextInHours(3.25f, 2), 0.375f);
}

TEST_F(EnergyTest, EnergySurvivesARestartAndRefillsWhileClosed) {
    LoadFirstScene();  // 20 starting, 20 at most, 10 per hour
    ASSERT_TRUE(EnergyDataManager::Instance()->SpendEnergy(15));
    Restart();
    // The clock moves while no scene is loaded: 5 left plus half an hour at 10 per hour makes 10.
    clock.Advance(30 * 60);
    LoadFirstScene();
    EXPECT_FLOAT_EQ(EnergyDataManager::Instance()->GetEnergy(), 10.0f);
}

}  // namespace
