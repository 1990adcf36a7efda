/*
 * Validates the gold table of a match: ranks 0 to 3 each need an entry and no reward may be
 * negative. Three entries fail, five pass.
 */
#include "Application/Data/RankRewards/RankRewardsData.h"

#include "Application/Data/TableRules.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_ASSET(Application::Data::RankRewards::RankRewardsData)

namespace Application::Data::RankRewards {

void RankRewardsData::Validate(const Engine::AssetValidation& v) const {
    RequireEntries(v, "RewardByRank", RewardByRank_, size_t(NumberOfRanks),
                   "one per rank of a four-hero match");
    v.EachAtLeast("RewardByRank", RewardByRank_, 0);
}

}  // namespace Application::Data::RankRewards
