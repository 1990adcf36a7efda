#pragma once
#include "Application/Data/Unit/Enemy/RangedEnemyData.h"

namespace Application::Data::Unit::Enemy {

/// The mushroom shoots bursts.
class MushroomEnemyData : public RangedEnemyData {
    AQ_ASSET(MushroomEnemyData, RangedEnemyData)
    float ShotAccuracyDeviation_ = 0;  ///< spread of its aim
    float NumberOfShots_ = 0;          ///< shots per burst (used as a count)
    float TimeBetweenShots_ = 0;       ///< seconds between the shots of a burst
    AQ_FIELDS(ShotAccuracyDeviation_, NumberOfShots_, TimeBetweenShots_)

public:
    float ShotAccuracyDeviation() const { return ShotAccuracyDeviation_; }
    float NumberOfShots() const { return NumberOfShots_; }
    float TimeBetweenShots() const { return TimeBetweenShots_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Enemy
