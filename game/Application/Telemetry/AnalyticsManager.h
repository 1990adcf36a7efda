#pragma once
#include <optional>
#include <string>

#include "Application/Telemetry/LevelResult.h"
#include "Application/Telemetry/SoftCurrencyModificationType.h"
#include "Application/Telemetry/SoftCurrencyType.h"
#include "Application/Utils/PersistentManager.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/serialize/Reflection.h"

namespace Application::Telemetry {

/// The game's only sender of product-analytics events, one call per event kind. Every event starts
/// with "app_id" and "timestamp" (100-ns ticks since 0001-01-01 UTC, 64-bit), then its own properties
/// in a fixed order. Fire and forget: the client (Engine::IAnalyticsClient) queues and delivers.
/// Reach it through Instance(); it wakes in the first scene and logs "app_open" before it configures
/// the client.
class AnalyticsManager : public Utils::PersistentManager<AnalyticsManager> {
    AQ_COMPONENT(AnalyticsManager, Utils::PersistentManager<AnalyticsManager>)

public:
    static constexpr const char* AppOpenEvent = "app_open";
    static constexpr const char* GameStartEvent = "game_start";
    static constexpr const char* GameEndEvent = "game_end";
    static constexpr const char* GameTransactionItemEvent = "game_transaction_item";
    static constexpr const char* AppIdProperty = "app_id";
    static constexpr const char* TimestampProperty = "timestamp";
    static constexpr const char* QuestProperty = "game_type";
    static constexpr const char* LevelIndexProperty = "game_level";
    static constexpr const char* MatchResultProperty = "outcome";
    static constexpr const char* RetryNumberProperty = "retry_number";
    static constexpr const char* RemainingTimeProperty = "remaining_time";
    static constexpr const char* GameTransactionItemReferenceTypeProperty = "reference_type";
    static constexpr const char* GameTransactionItemReferenceSubtypeProperty = "reference_subtype";
    static constexpr const char* GameTransactionItemReferenceContextProperty = "reference_context";
    static constexpr const char* GameTransactionItemTransactionIdProperty = "transaction_id";
    static constexpr const char* GameTransactionItemTransactionTypeProperty = "transaction_type";
    static constexpr const char* GameTransactionItemTransactionSubtypeProperty = "transaction_subtype";
    static constexpr const char* GameTransactionItemItemIdProperty = "item_id";
    static constexpr const char* GameTransactionItemItemNameProperty = "item_name";
    static constexpr const char* GameTransactionItemItemRarityProperty = "item_rarity";
    static constexpr const char* GameTransactionItemItemCategoryProperty = "item_category";
    static constexpr const char* GameTransactionItemItemQuantityProperty = "item_quantity";
    static constexpr const char* GameTransactionItemItemBalanceProperty = "item_balance";
    static constexpr const char* GameTransactionItemEquipmentScreenNameValue = "equipment";
    static constexpr const char* GameTransactionItemTalentScreenNameValue = "talents";
    static constexpr const char* GameTransactionItemGameEndValue = "game_end";
    static constexpr const char* GameTransactionItemRewardValue = "reward";
    static constexpr const char* GameTransactionItemSpendValue = "spend";
    static constexpr const char* GameTransactionItemUpgradeValue = "upgrade";
    static constexpr const char* AppIdValue = "VZ";
    static constexpr bool LoggingEnabled = true;
    static constexpr bool TrackSessionEventsEnabled = true;
    /// The service's endpoint and key: settings (content/settings/services.json).
    static const std::string& ServerUrl();
    static const std::string& ApiKey();

    /// "app_open", once per run (the first manager's wake).
    void AppOpen();
    /// "game_start", at every start of the arena scene.
    void GameStart();
    /// "game_end": "game_type" questType, "game_level" levelIndex, "outcome", "retry_number" nodeAttempts
    /// (the count before this end, 1 on the first play), "remaining_time" in seconds (unclamped: a
    /// time-up may report slightly below 0). levelTitle is not sent.
    void GameEnd(const std::string& levelTitle, const std::string& questType, const std::string& outcome,
                 int levelIndex, int nodeAttempts, float remainingTime);
    /// A paid talent upgrade: the talent's name, its new level, the upgrades counted before this one.
    void TalentUpgrade(const std::string& talentName, int talentLevel, int numberOfTalentUpgrades);
    /// An equipment upgrade: the piece's name, its level after the upgrade (from 0), the upgrades
    /// counted after this one.
    void EquipmentUpgrade(const std::string& equipmentName, int equipmentLevel,
                          int numberOfEquipmentUpgrades);
    /// A gold or material reward or spend: the signed change (negative for a spend) and the balance after.
    void SoftCurrencyBalanceChange(SoftCurrencyType softType, int amountChanged, int totalBalance,
                                   SoftCurrencyModificationType reason);

    /// The "outcome" text of a match end, as callers build it: the player's rank from 0 as decimal
    /// text for a quest end (`Rank`), the result's member name otherwise.
    static std::string Outcome(LevelResult result, int rank);

protected:
    void AwakeAfterKeep() override;

private:
    /// The base properties of a new event: "app_id", "timestamp".
    Engine::AnalyticsProperties GetEventProperties() const;
    using Text = std::optional<std::string>;  // empty: sent as null
    void SendGameTransactionItemEvent(Text referenceType, Text referenceSubtype, Text referenceContext,
                                      Text transactionId, Text transactionType, Text transactionSubtype,
                                      Text itemId, Text itemName, Text itemRarity, Text itemCategory,
                                      int itemQuantity, int itemBalance);
    static void Send(const std::string& name, const Engine::AnalyticsProperties& properties);
};

}  // namespace Application::Telemetry
