#include <gtest/gtest.h>

#include "game/Game/Map/MapFixture.h"

namespace {

using Engine::Vector3;

class CoinHotSpotTest : public AqTest::MapTestBase {
public:
    /// A coin with `others` coins 0.7 around it (up to four, on the axes).
    static std::vector<Vector3> Cluster(Vector3 centre, int others = 4) {
        std::vector<Vector3> out{centre};
        const Vector3 around[] = {{0.7f, 0, 0}, {-0.7f, 0, 0}, {0, 0, 0.7f}, {0, 0, -0.7f}};
        for (int i = 0; i < others; ++i) out.push_back(centre + around[i]);
        return out;
    }
    static std::vector<Vector3> Join(std::vector<Vector3> a, const std::vector<Vector3>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

protected:
    void Coins(const std::vector<Vector3>& at) {
        for (size_t i = 0; i < at.size(); ++i)
            Marker("XpItemPlaceHolder", at[i], 0, "Coin " + std::to_string(i));
    }
};

struct HotSpotCase {
    const char* name;
    std::vector<Vector3> coins;
    std::vector<Vector3> spots;
};

class HotSpotPlacementTest : public CoinHotSpotTest, public ::testing::WithParamInterface<HotSpotCase> {};

TEST_P(HotSpotPlacementTest, ADenseCoinGetsAHotSpotUnlessAnEarlierOneLiesWithinReach) {
    const HotSpotCase& c = GetParam();
    FourHeroSpots();
    Coins(c.coins);
    SetUpMap();
    const auto& spots = hotSpots->GetHotSpots();
    ASSERT_EQ(spots.size(), c.spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_NEAR(glm::length(spots[i]->transform()->position() - c.spots[i]), 0.0f, 1e-4f);
        EXPECT_TRUE(spots[i]->IsEnabled());
        EXPECT_TRUE(spots[i]->gameObject()->activeSelf());
    }
}

// Spots sit on dense coins in list order: a cluster's at its centre; a second cluster's centre lies 1.9
// or 1.91 from the first (their outer coins are not dense).
INSTANTIATE_TEST_SUITE_P(
    Coins, HotSpotPlacementTest,
    ::testing::Values(
        HotSpotCase{"FiveWithinReachItselfIncluded", CoinHotSpotTest::Cluster({0, 0, 0}), {{0, 0, 0}}},
        HotSpotCase{"Four", CoinHotSpotTest::Cluster({0, 0, 0}, 3), {}},
        HotSpotCase{"TwoDenseCoins1_9Apart",
                    CoinHotSpotTest::Join(CoinHotSpotTest::Cluster({0, 0, 0}),
                                          CoinHotSpotTest::Cluster({1.9f, 0, 0})),
                    {{0, 0, 0}}},
        HotSpotCase{"TwoDenseCoins1_91Apart",
                    CoinHotSpotTest::Join(CoinHotSpotTest::Cluster({0, 0, 0}),
                                          CoinHotSpotTest::Cluster({1.91f, 0, 0})),
                    {{0, 0, 0}, {1.91f, 0, 0}}},
        HotSpotCase{"NoCoins", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinHotSpotTest, ASecondDisableDoesNotProlongTheFirstEachComesBackOnItsOwnClock) {
    FourHeroSpots();
    Coins(Cluster({0, 0, 0}));
    SetUpMap();
    Game::Map::CoinHotSpot* spot = hotSpots->GetHotSpots().at(0).Get();
    spot->DisableCoinHotSpot();  // back at 5 s
    Seconds(2);
    spot->DisableCoinHotSpot();  // its own routine: back at 7 s
    Seconds(2.9);
    EXPECT_FALSE(spot->IsEnabled());
    Seconds(0.2);
    EXPECT_TRUE(spot->IsEnabled()) << "the first disable's time, not prolonged";
    spot->DisableCoinHotSpot();  // would be back at 10 s, but the second routine ends at 7 s
    Seconds(2.0);
    EXPECT_TRUE(spot->IsEnabled());
}

}  // namespace
