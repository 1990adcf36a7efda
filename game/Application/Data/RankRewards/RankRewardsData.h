#pragma once
#include <vector>

#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::RankRewards {

/// Gold paid for the final rank of a match.
class RankRewardsData : public Engine::DataAsset {
    AQ_ASSET(RankRewardsData, Engine::DataAsset)
    std::vector<int> RewardByRank_;  ///< indexed by the rank counted from 0 (first place reads entry 0)
    AQ_FIELDS(RewardByRank_)

public:
    /// Heroes in a match, so ranks a match can produce.
    static constexpr int NumberOfRanks = 4;
    const std::vector<int>& RewardByRank() const { return RewardByRank_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::RankRewards
