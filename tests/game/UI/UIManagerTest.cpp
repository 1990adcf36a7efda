#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Match/HeroDisqualifiedPanel.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "game/Game/Match/MatchDisplayFixture.h"

namespace {

using Game::Match::HeroDisqualifiedPanel;

class DisplayTest : public AqTest::MatchDisplayTest {
protected:
    /// The name on the disqualified banner, or "" while it is off.
    std::string Banner() {
        auto* banner = Find<HeroDisqualifiedPanel>();
        return banner->gameObject()->activeInHierarchy() ? banner->nameText()->text() : "";
    }
    void Kill(int heroIndex) {
        Game::Unit::Enemy::EnemyManager::Instance()->OnEnemyDead({nullptr, heroIndex});
    }
};

TEST_F(DisplayTest, DisqualifiedHeroesGetOneBannerEachInTurnForTwoSeconds) {
    Initialize();
    heroes->GetHero(1)->HeroScore()->Disqualify();
    heroes->GetHero(2)->HeroScore()->Disqualify();
    Seconds(1);
    heroes->GetHero(3)->HeroScore()->Disqualify();
    const std::string names[] = {heroes->GetHero(1)->Name(), heroes->GetHero(2)->Name(),
                                 heroes->GetHero(3)->Name()};
    struct Case {
        double at;  ///< seconds since the first two died
        std::string shown;
    };
    // The next banner comes while the last one plays its hide animation; that animation's end must not
    // switch the new one off.
    const Case cases[] = {{1.9, names[0]}, {2.1, names[1]}, {2.6, names[1]}, {3.9, names[1]},
                          {4.1, names[2]}, {4.6, names[2]}, {6.6, ""}};
    double now = 1;
    for (const Case& c : cases) {
        Seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(Banner(), c.shown) << c.at << " s";
    }
    EXPECT_EQ(Find<HeroDisqualifiedPanel>()->icon()->sprite(), heroes->GetHero(3)->Sprite());
}

TEST_F(DisplayTest, TheHintHidesOnceThePlayersKillsReachTheirCount) {
    Initialize();
    display->ShowTutorialText();
    Kill(1);
    Kill(0);
    Kill(0);
    Frames(1);
    EXPECT_TRUE(Shown("TutorialText")) << "two of the player's kills and one of a rival";
    Kill(0);
    Frames(1);
    EXPECT_FALSE(Shown("TutorialText"));
}

TEST_F(DisplayTest, TheHintHidesAfterItsTimeWhichStandsStillUnderABanner) {
    Initialize();
    display->ShowTutorialText();
    Seconds(1);
    heroes->GetHero(2)->HeroScore()->Disqualify();
    // 6 s of hint time, 2 s of them under the banner.
    Seconds(6.8);
    EXPECT_TRUE(Shown("TutorialText"));
    Seconds(0.3);
    EXPECT_FALSE(Shown("TutorialText"));
}

}  // namespace
