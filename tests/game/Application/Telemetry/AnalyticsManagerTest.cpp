/*
 * Checks which events, properties and client calls the telemetry managers produce, using recording
 * clients that keep what they are sent. A test spawns a manager, usually calls one of its
 * reporting methods, and compares the latest event, flattened to text together with its value
 * types, with an expected list. The three recorders write to one call log, so the order of calls
 * can be compared as well. The clock is held at a fixed second, which makes timestamps and
 * transaction ids predictable.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Application/Telemetry/AnalyticsManager.h"
#include "Application/Telemetry/AppServicesManager.h"
#include "Application/Telemetry/AttributionManager.h"
#include "RecordingClients.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UtcClock.h"
#include "game/Application/Data/FoundationFixture.h"

namespace {

using namespace Application::Telemetry;

constexpr int64_t UnixSeconds = 1700000000;
// Worked out as (1700000000 + 62135596800) * 10000000, where the second number is the seconds from
// 0001-01-01 to 1970-01-01.
const std::string Ticks = "638355968000000000";  // UnixSeconds as 100-ns ticks since 0001-01-01

/// "key=type:value" per property, in order.
std::vector<std::string> Describe(const Engine::AnalyticsProperties& properties) {
    std::vector<std::string> out;
    for (const auto& [key, value] : properties.entries()) {
        std::ostringstream text;
        text << key << "=";
        // The type goes into the text because a bare number would hide it: an int32 1 and an int64
        // 1 would otherwise compare as equal.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The branch is chosen at compile time for each type the variant can hold. The
                // last one takes whatever the others leave and labels it float.
                if constexpr (std::is_same_v<V, std::monostate>)
                    text << "null";
                else if constexpr (std::is_same_v<V, std::string>)
                    text << "text:" << v;
                else if constexpr (std::is_same_v<V, int32_t>)
                    text << "int32:" << v;
                else if constexpr (std::is_same_v<V, int64_t>)
                    text << "int64:" << v;
                else
                    text << "float:" << v;
            },
            value);
        out.push_back(text.str());
    }
    return out;
}

class AnalyticsManagerTest : public AqTest::FoundationTest {
protected:
    // Declared ahead of the recorders because they are constructed with it: members are built in
    // this order and destroyed in reverse.
    AqTest::ServiceCalls log;
    AqTest::RecordingAnalytics analytics{log};
    AqTest::RecordingAttribution attribution{log};
    AqTest::RecordingAppServices appServices{log};
    // Holds the time at UnixSeconds for as long as the fixture lives.
    Engine::UtcClock::Override clock{UnixSeconds};

    // Spawns the manager on first use and returns the same one afterwards. A test can so decide
    // when start-up happens, and no second copy appears, which would remove itself.
    AnalyticsManager& manager() {
        if (!AnalyticsManager::Instance().Get()) SpawnComponent<AnalyticsManager>("AnalyticsManager");
        return *AnalyticsManager::Instance();
    }
    // Looks at the latest event, so those sent earlier, for instance at start-up, do not disturb
    // the comparison.
    std::vector<std::string> LastEvent(const std::string& expectedName) {
        EXPECT_FALSE(analytics.events.empty());
        // The expectation above records a failure but lets the code run on, and back() on an empty
        // list would be undefined.
        if (analytics.events.empty()) return {};
        EXPECT_EQ(analytics.events.back().name, expectedName);
        return Describe(analytics.events.back().properties);
    }
};

// Uses Ticks and so must stay below it: objects at namespace scope in one source file are
// initialised in the order they are defined.
const std::vector<std::string> Base = {"app_id=text:VZ", "timestamp=int64:" + Ticks};

// Puts the event's own properties after the common ones, because the lists are compared in order.
std::vector<std::string> WithBase(std::vector<std::string> own) {
    std::vector<std::string> all = Base;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

/// The twelve transaction properties in their order; the five that no filler sets are null.
std::vector<std::string> Transaction(const std::string& referenceType, const std::string& transactionType,
                                     const std::string& itemId, const std::string& itemCategory, int quantity,
                                     int balance) {
    // The reference and transaction types arrive with their "text:" label so that a caller can
    // pass a bare "null" instead; the item's id and category get theirs here. Ticks appears twice
    // in the result, as an int64 timestamp and as the text of the transaction id.
    return WithBase(
        {"reference_type=" + referenceType, "reference_subtype=null", "reference_context=null",
         "transaction_id=text:" + Ticks, "transaction_type=" + transactionType, "transaction_subtype=null",
         "item_id=text:" + itemId, "item_name=null", "item_rarity=null", "item_category=text:" + itemCategory,
         "item_quantity=int32:" + std::to_string(quantity), "item_balance=int32:" + std::to_string(balance)});
}

TEST_F(AnalyticsManagerTest, EveryEventCarriesItsPropertiesInOrderWithTheirTypes) {
    struct Case {
        const char* what;
        std::function<void(AnalyticsManager&)> send;
        const char* event;
        std::vector<std::string> properties;
    };
    // The upgrade cases show where the arguments go: in TalentUpgrade("Strength", 2, 0) the 2
    // becomes the balance and the 0 the category as text, while the quantity is 1. A spend keeps
    // its sign, so -30 is sent as -30 next to the 70 that remain.
    const Case cases[] = {
        {"app open", [](auto& m) { m.AppOpen(); }, "app_open", Base},
        {"game start", [](auto& m) { m.GameStart(); }, "game_start", Base},
        {"game end after a time-up: the clock's last value, below 0, and no level title",
         [](auto& m) { m.GameEnd("Meadow Dash", "CollectCoins", "TimeUp", 1, 3, -0.25f); }, "game_end",
         WithBase({"game_type=text:CollectCoins", "game_level=int32:1", "outcome=text:TimeUp",
                   "retry_number=int32:3", "remaining_time=float:-0.25"})},
        {"talent upgrade", [](auto& m) { m.TalentUpgrade("Strength", 2, 0); }, "game_transaction_item",
         Transaction("text:talents", "text:upgrade", "Strength", "0", 1, 2)},
        {"equipment upgrade", [](auto& m) { m.EquipmentUpgrade("Iron Helm", 4, 1); }, "game_transaction_item",
         Transaction("text:equipment", "text:upgrade", "Iron Helm", "1", 1, 4)},
        {"material spend: negative quantity, balance after it",
         [](auto& m) {
             m.SoftCurrencyBalanceChange(SoftCurrencyType::HelmMaterial, -30, 70,
                                         SoftCurrencyModificationType::EquipmentLevelUp);
         },
         "game_transaction_item",
         Transaction("text:equipment", "text:spend", "HelmMaterial", "HelmMaterial", -30, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first round also spawns the manager, and its start-up logs an app_open before the
        // event under test is sent.
        c.send(manager());
        EXPECT_EQ(LastEvent(c.event), c.properties);
    }
}

TEST_F(AnalyticsManagerTest, ABalanceChangeNamesItsReferenceAndTransactionByReason) {
    struct Case {
        SoftCurrencyModificationType reason;
        const char* referenceType;
        const char* transactionType;
    };
    // The transaction type follows from the reason and not from the sign of the amount: all four
    // cases pass +120, yet three expect "spend". The value 7 leaves the reference null and still
    // sends the event.
    const Case cases[] = {
        {SoftCurrencyModificationType::LevelCompletedReward, "text:game_end", "text:reward"},
        {SoftCurrencyModificationType::TalentUpgrade, "text:talents", "text:spend"},
        {SoftCurrencyModificationType::EquipmentLevelUp, "text:equipment", "text:spend"},
        {SoftCurrencyModificationType(7), "null", "text:spend"},  // a reason with no member
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.reason));
        // 120 is the quantity and 620 the balance; the currency's name serves as both item id and
        // category.
        manager().SoftCurrencyBalanceChange(SoftCurrencyType::Gold, 120, 620, c.reason);
        EXPECT_EQ(LastEvent("game_transaction_item"),
                  Transaction(c.referenceType, c.transactionType, "Gold", "Gold", 120, 620));
    }
}

// Outcome() is static, so this needs no fixture. The number counts for Rank alone: Death with 2
// and TimeUp with 1 must give the bare name.
TEST(AnalyticsOutcome, IsTheRankFromZeroForAQuestEndAndTheResultsNameOtherwise) {
    EXPECT_EQ(AnalyticsManager::Outcome(LevelResult::Rank, 0), "0");
    EXPECT_EQ(AnalyticsManager::Outcome(LevelResult::Rank, 3), "3");
    EXPECT_EQ(AnalyticsManager::Outcome(LevelResult::Exit, 0), "Exit");
    EXPECT_EQ(AnalyticsManager::Outcome(LevelResult::Death, 2), "Death");
    EXPECT_EQ(AnalyticsManager::Outcome(LevelResult::TimeUp, 1), "TimeUp");
}

TEST_F(AnalyticsManagerTest, AppOpenIsLoggedBeforeTheClientIsConfiguredWithTheSettings) {
    // Called for its effect: it spawns the manager, whose start-up makes the calls checked below.
    manager();
    const Engine::ServiceSettings& settings = Engine::ServiceSettings::Current();
    // The whole log is compared, so an additional call fails the test just as a changed order
    // does. Initialize has to come last, after the address and both switches are set.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"LogEvent app_open", "SetServerUrl " + settings.serverUrl,
                                                   "SetLoggingEnabled 1", "SetTrackSessionEvents 1",
                                                   "Initialize " + settings.apiKey}));
}

TEST_F(AnalyticsManagerTest, ASecondCopyOfATelemetryManagerRemovesItselfAndSendsOrChecksNothing) {
    auto* analyticsFirst = SpawnComponent<AnalyticsManager>("AnalyticsManager");
    auto* attributionFirst = SpawnComponent<AttributionManager>("AttributionManager");
    auto* appServicesFirst = SpawnComponent<AppServicesManager>("AppServicesManager");
    // A snapshot of the log after the three first start-ups, to be compared once the copies have
    // had their chance.
    const std::vector<std::string> firstCalls = log.calls;
    // Makes sure that the first managers did send and check something, once each. Without that, an
    // unchanged log would prove little about the copies.
    EXPECT_EQ(std::count(firstCalls.begin(), firstCalls.end(),
                         "TrackEvent " + AttributionManager::GameStartEventToken()),
              1);
    EXPECT_EQ(std::count(firstCalls.begin(), firstCalls.end(), "CheckAndFixDependenciesAsync"), 1);

    auto* analyticsCopy = SpawnComponent<AnalyticsManager>("AnalyticsManager");
    auto* attributionCopy = SpawnComponent<AttributionManager>("AttributionManager");
    auto* appServicesCopy = SpawnComponent<AppServicesManager>("AppServicesManager");
    // The copies are marked for removal as soon as they are spawned. This is asked before the
    // frame below, after which their pointers are not used again.
    EXPECT_TRUE(analyticsCopy->IsDestroying() && attributionCopy->IsDestroying() &&
                appServicesCopy->IsDestroying());
    // Gives work put off to a later frame the chance to run, so that it would show up in the log.
    Frames(1);
    EXPECT_EQ(log.calls, firstCalls);
    // The singletons must still point to the first managers, not to the copies spawned after them.
    EXPECT_EQ(AnalyticsManager::Instance().Get(), analyticsFirst);
    EXPECT_EQ(AttributionManager::Instance().Get(), attributionFirst);
    EXPECT_EQ(AppServicesManager::Instance().Get(), appServicesFirst);
}

}  // namespace
