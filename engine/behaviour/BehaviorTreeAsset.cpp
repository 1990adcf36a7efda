#include "engine/behaviour/BehaviorTreeAsset.h"

#include "engine/behaviour/BehaviorTreeInstance.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_ASSET(BehaviorTreeAsset)

void BehaviorTreeAsset::Validate(const AssetValidation& v) const {
    // Building it once, without an owner, checks every task name, parameter and variable binding.
    BehaviorTreeInstance check(*this, nullptr, v.file());
}

}  // namespace Engine
