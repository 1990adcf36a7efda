// Registration and load-time rules of the quest assets.
#include "Application/Data/Quest/QuestData.h"
#include "Application/Data/TableRules.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_ASSET(Application::Data::Quest::StepData)
AQ_REGISTER_ASSET(Application::Data::Quest::QuestData)

namespace Application::Data::Quest {

void QuestData::Validate(const Engine::AssetValidation& v) const {
    if (Steps_.empty()) v.Fail("Steps", "must hold at least one step");
    // An empty list passes this loop unnoticed, so the check above is what catches a quest without
    // steps.
    RequireNoEmptyEntries(v, "Steps", Steps_);
}

void StepData::Validate(const Engine::AssetValidation& v) const {
    // Zero is accepted for all three amounts and is their default, so a step may give no
    // experience.
    v.AtLeast("TotalAmount", TotalAmount_, 0);
    v.AtLeast("MilestoneAmount", MilestoneAmount_, 0);
    v.AtLeast("XpAmount", XpAmount_, 0);
}

}  // namespace Application::Data::Quest
