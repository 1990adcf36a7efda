#pragma once
#include <vector>

#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Unit::Hero {

/// Experience table of heroes or the villain; every table is indexed by the level counted from 0.
class XpLevelData : public Engine::DataAsset {
    AQ_ASSET(XpLevelData, Engine::DataAsset)
    std::vector<int> XpThresholdPerLevel_;  ///< experience that completes level i
    std::vector<float> SpeedFactorPerLevel_;
    std::vector<float> DamageFactorPerLevel_;
    std::vector<float> CameraDistancePerLevel_;  ///< multiplier of the camera's starting distance
    AQ_FIELDS(XpThresholdPerLevel_, SpeedFactorPerLevel_, DamageFactorPerLevel_, CameraDistancePerLevel_)

public:
    const std::vector<int>& XpThresholdPerLevel() const { return XpThresholdPerLevel_; }
    const std::vector<float>& SpeedFactorPerLevel() const { return SpeedFactorPerLevel_; }
    const std::vector<float>& DamageFactorPerLevel() const { return DamageFactorPerLevel_; }
    const std::vector<float>& CameraDistancePerLevel() const { return CameraDistancePerLevel_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Hero
