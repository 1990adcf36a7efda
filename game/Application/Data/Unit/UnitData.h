#pragma once
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Unit {

/// Base tuning of heroes and enemies; only a base class, never an asset of its own.
class UnitData : public Engine::DataAsset {
    AQ_ASSET(UnitData, Engine::DataAsset)
    float BaseHp_ = 0;
    float BaseMovementSpeed_ = 0;
    /// A hero's shot damage; an enemy's contact damage.
    float BaseAttack_ = 0;
    AQ_FIELDS(BaseHp_, BaseMovementSpeed_, BaseAttack_)

public:
    float BaseHp() const { return BaseHp_; }
    float BaseMovementSpeed() const { return BaseMovementSpeed_; }
    float BaseAttack() const { return BaseAttack_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit
