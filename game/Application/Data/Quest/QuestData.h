#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Quest/StepData.h"
#include "Game/Quest/QuestType.h"

namespace Application::Data::Quest {

/// A quest: its kind and its steps in the order they are done.
class QuestData : public Engine::DataAsset {
    AQ_ASSET(QuestData, Engine::DataAsset)
    Game::Quest::QuestType Type_ = Game::Quest::QuestType::FindKeyAndChest;
    std::string Description_;  ///< "{0}": the total amount of the player's current step
    std::vector<std::shared_ptr<const StepData>> Steps_;
    std::string QuestCompletedNotificationMessage_;
    AQ_FIELDS(Type_, Description_, Steps_, QuestCompletedNotificationMessage_)

public:
    Game::Quest::QuestType Type() const { return Type_; }
    const std::string& Description() const { return Description_; }
    const std::vector<std::shared_ptr<const StepData>>& Steps() const { return Steps_; }
    const std::string& QuestCompletedNotificationMessage() const {
        return QuestCompletedNotificationMessage_;
    }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Quest
