#pragma once
#include <string>

#include "Game/Quest/StepType.h"
#include "engine/core/AssetRefs.h"
#include "engine/serialize/DataAsset.h"

namespace Application::Data::Quest {

/// One step of a quest: an amount of one kind of thing.
class StepData : public Engine::DataAsset {
    AQ_ASSET(StepData, Engine::DataAsset)
    Game::Quest::StepType Type_ = Game::Quest::StepType::Key;
    Engine::SpriteRef Icon_;
    std::string Description_;  ///< "{0}": TotalAmount
    int TotalAmount_ = 0;
    int MilestoneAmount_ = 0;  ///< count that gives the milestone notification
    std::string MilestoneNotificationMessage_;
    std::string StepCompletedNotificationMessage_;
    bool SpawnOnStepStart_ = false;  ///< an Enemy step spawns its enemies when it starts
    int XpAmount_ = 0;               ///< experience for completing the step
    AQ_FIELDS(Type_, Icon_, Description_, TotalAmount_, MilestoneAmount_, MilestoneNotificationMessage_,
              StepCompletedNotificationMessage_, AQ_OPTIONAL(SpawnOnStepStart_), XpAmount_)

public:
    Game::Quest::StepType Type() const { return Type_; }
    const Engine::SpriteRef& Icon() const { return Icon_; }
    const std::string& Description() const { return Description_; }
    int TotalAmount() const { return TotalAmount_; }
    int MilestoneAmount() const { return MilestoneAmount_; }
    const std::string& MilestoneNotificationMessage() const { return MilestoneNotificationMessage_; }
    const std::string& StepCompletedNotificationMessage() const { return StepCompletedNotificationMessage_; }
    bool SpawnOnStepStart() const { return SpawnOnStepStart_; }
    int XpAmount() const { return XpAmount_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Quest
