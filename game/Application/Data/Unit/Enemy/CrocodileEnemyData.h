#pragma once
#include "Application/Data/Unit/Enemy/RangedEnemyData.h"

namespace Application::Data::Unit::Enemy {

/// The crocodile shoots a centre shot with one shot to each side.
class CrocodileEnemyData : public RangedEnemyData {
    AQ_ASSET(CrocodileEnemyData, RangedEnemyData)
    float SideProjectilesAngle_ = 0;  ///< degrees between the centre shot and each side shot
    AQ_FIELDS(SideProjectilesAngle_)

public:
    float SideProjectilesAngle() const { return SideProjectilesAngle_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Enemy
