/*
 * Turns game happenings into named analytics events and hands them to the current
 * Engine::IAnalyticsClient. Every event starts from GetEventProperties, which supplies the app id
 * and the time, and leaves through Send. Talent upgrades, equipment upgrades and currency changes
 * share one event shape, filled in by SendGameTransactionItemEvent; the callers differ only in
 * which of its fields they leave out. The client's address and key come from ServiceSettings.
 */
#include "Application/Telemetry/AnalyticsManager.h"

#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UtcClock.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Telemetry::AnalyticsManager)

namespace Application::Telemetry {

namespace {
// Maps a missing text to the empty alternative of AnalyticsValue, which keeps it distinct from an
// empty string. The property is still set under its name, so the transaction event has the same
// set of properties whoever sends it.
Engine::AnalyticsValue TextValue(std::optional<std::string> text) {
    if (!text) return std::monostate{};
    return std::move(*text);
}
}  // namespace

const std::string& AnalyticsManager::ServerUrl() {
    return Engine::ServiceSettings::Current().serverUrl;
}

const std::string& AnalyticsManager::ApiKey() {
    return Engine::ServiceSettings::Current().apiKey;
}

void AnalyticsManager::AwakeAfterKeep() {
    AppOpen();
    Engine::IAnalyticsClient& client = Engine::IAnalyticsClient::Current();
    client.SetServerUrl(ServerUrl());
    client.SetLoggingEnabled(LoggingEnabled);
    client.SetTrackSessionEvents(TrackSessionEventsEnabled);
    client.Initialize(ApiKey());
}

// Builds a fresh set on each call, so the time is that of the event and callers may add their own
// properties without affecting others.
Engine::AnalyticsProperties AnalyticsManager::GetEventProperties() const {
    Engine::AnalyticsProperties properties;
    properties.Set(AppIdProperty, std::string(AppIdValue));
    properties.Set(TimestampProperty, int64_t(Engine::UtcClock::NowTicks()));
    return properties;
}

void AnalyticsManager::Send(const std::string& name, const Engine::AnalyticsProperties& properties) {
    Engine::IAnalyticsClient::Current().LogEvent(name, properties);
}

void AnalyticsManager::AppOpen() {
    Send(AppOpenEvent, GetEventProperties());
}

void AnalyticsManager::GameStart() {
    Send(GameStartEvent, GetEventProperties());
}

void AnalyticsManager::GameEnd(const std::string& /*levelTitle*/, const std::string& questType,
                               const std::string& outcome, int levelIndex, int nodeAttempts,
                               float remainingTime) {
    // The integers below are cast to int32_t to choose the value type explicitly; the timestamp
    // from GetEventProperties is an int64_t instead.
    Engine::AnalyticsProperties properties = GetEventProperties();
    properties.Set(QuestProperty, questType);
    properties.Set(LevelIndexProperty, int32_t(levelIndex));
    properties.Set(MatchResultProperty, outcome);
    properties.Set(RetryNumberProperty, int32_t(nodeAttempts));
    properties.Set(RemainingTimeProperty, remainingTime);
    Send(GameEndEvent, properties);
}

// Reports the upgrade as a transaction of quantity 1 whose balance is the talent's level. The
// category field carries the total number of upgrades as text: the third talent upgrade, bringing
// a talent to level 2, sends category "3", quantity 1 and balance 2.
void AnalyticsManager::TalentUpgrade(const std::string& talentName, int talentLevel,
                                     int numberOfTalentUpgrades) {
    SendGameTransactionItemEvent(GameTransactionItemTalentScreenNameValue, std::nullopt, std::nullopt,
                                 std::to_string(Engine::UtcClock::NowTicks()),
                                 GameTransactionItemUpgradeValue, std::nullopt, talentName, std::nullopt,
                                 std::nullopt, std::to_string(numberOfTalentUpgrades), 1, talentLevel);
}

// Follows the same layout as TalentUpgrade, with the equipment screen as the reference; keep the
// two in step, since the long argument list is matched by position alone.
void AnalyticsManager::EquipmentUpgrade(const std::string& equipmentName, int equipmentLevel,
                                        int numberOfEquipmentUpgrades) {
    SendGameTransactionItemEvent(GameTransactionItemEquipmentScreenNameValue, std::nullopt, std::nullopt,
                                 std::to_string(Engine::UtcClock::NowTicks()),
                                 GameTransactionItemUpgradeValue, std::nullopt, equipmentName, std::nullopt,
                                 std::nullopt, std::to_string(numberOfEquipmentUpgrades), 1, equipmentLevel);
}

// Derives the transaction fields from the reason for the change. A level reward of 50 that brings
// the balance to 200 is sent as a reward that refers to the game's end, with quantity 50 and
// balance 200. The amount is passed on with the sign the caller gave it.
void AnalyticsManager::SoftCurrencyBalanceChange(SoftCurrencyType softType, int amountChanged,
                                                 int totalBalance, SoftCurrencyModificationType reason) {
    Text referenceType;
    // Spending is the default, and only the level reward replaces it. A new reason without a case
    // here would be sent as spending with no reference type.
    Text transactionType = GameTransactionItemSpendValue;
    switch (reason) {
        case SoftCurrencyModificationType::LevelCompletedReward:
            referenceType = GameTransactionItemGameEndValue;
            transactionType = GameTransactionItemRewardValue;
            break;
        case SoftCurrencyModificationType::TalentUpgrade:
            referenceType = GameTransactionItemTalentScreenNameValue;
            break;
        case SoftCurrencyModificationType::EquipmentLevelUp:
            referenceType = GameTransactionItemEquipmentScreenNameValue;
            break;
    }
    // The currency's enum name serves as both item id and category, so renaming an enum value
    // changes the data that is sent.
    const std::string typeName = Engine::EnumInfo<SoftCurrencyType>::ToString(softType);
    SendGameTransactionItemEvent(referenceType, std::nullopt, std::nullopt,
                                 std::to_string(Engine::UtcClock::NowTicks()), transactionType, std::nullopt,
                                 typeName, std::nullopt, std::nullopt, typeName, amountChanged, totalBalance);
}

// Most parameters have the same type, so two swapped arguments would still compile; check the
// order at each call. The texts are taken by value and moved into the properties, so they must not
// be read again after their line below.
void AnalyticsManager::SendGameTransactionItemEvent(Text referenceType, Text referenceSubtype,
                                                    Text referenceContext, Text transactionId,
                                                    Text transactionType, Text transactionSubtype,
                                                    Text itemId, Text itemName, Text itemRarity,
                                                    Text itemCategory, int itemQuantity, int itemBalance) {
    Engine::AnalyticsProperties properties = GetEventProperties();
    properties.Set(GameTransactionItemReferenceTypeProperty, TextValue(std::move(referenceType)));
    properties.Set(GameTransactionItemReferenceSubtypeProperty, TextValue(std::move(referenceSubtype)));
    properties.Set(GameTransactionItemReferenceContextProperty, TextValue(std::move(referenceContext)));
    properties.Set(GameTransactionItemTransactionIdProperty, TextValue(std::move(transactionId)));
    properties.Set(GameTransactionItemTransactionTypeProperty, TextValue(std::move(transactionType)));
    properties.Set(GameTransactionItemTransactionSubtypeProperty, TextValue(std::move(transactionSubtype)));
    properties.Set(GameTransactionItemItemIdProperty, TextValue(std::move(itemId)));
    properties.Set(GameTransactionItemItemNameProperty, TextValue(std::move(itemName)));
    properties.Set(GameTransactionItemItemRarityProperty, TextValue(std::move(itemRarity)));
    properties.Set(GameTransactionItemItemCategoryProperty, TextValue(std::move(itemCategory)));
    properties.Set(GameTransactionItemItemQuantityProperty, int32_t(itemQuantity));
    properties.Set(GameTransactionItemItemBalanceProperty, int32_t(itemBalance));
    Send(GameTransactionItemEvent, properties);
}

// The rank counts only for LevelResult::Rank: rank 2 gives "2". Any other result gives its enum
// name, and the rank is ignored.
std::string AnalyticsManager::Outcome(LevelResult result, int rank) {
    if (result == LevelResult::Rank) return std::to_string(rank);
    return Engine::EnumInfo<LevelResult>::ToString(result);
}

}  // namespace Application::Telemetry
