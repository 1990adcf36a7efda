/*
 * Checks how the placeholder manager turns a map's markers into heroes, keys, chests, coins and
 * enemies, and how it rejects a broken map. Tests place the markers first and then call SetUpMap,
 * which seats the heroes and lists the coins. Pre-placed enemies take more steps in a fixed order:
 * a quest is assigned, the enemy pools are initialized, the markers are replaced, play starts and,
 * for some quests, a later step makes the enemies appear. That last path runs once for each of
 * four quests.
 */
#include <gtest/gtest.h>

#include "Game/Map/PlaceHolders/MapValidation.h"
#include "Game/Unit/Hero/HeroColor.h"
#include "engine/animation/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Game/Map/MapFixture.h"

namespace {

using Engine::Vector3;
using Game::Unit::Enemy::Enemy;
using Game::Unit::Hero::Hero;
using Game::Unit::Hero::HeroColor;

/// Levels: a coin race (0), the tutorial (1: coins, then enemies that come at their step), a hunt (2:
/// its first step is the enemy step) and a hunt whose first step brings its enemies (3).
class PlaceHolderTest : public AqTest::MapTestBase {
protected:
    // The position in this list is the number passed to UseQuest and stored in EnemyCase, so
    // inserting a quest in the middle shifts the cases below.
    std::vector<std::string> Quests() const override {
        return {R"({"$asset": "data/Quests/CollectCoins.json"})",
                R"({"$asset": "data/Quests/Tutorial.json"})", R"({"$asset": "data/Quests/KillEnemies.json"})",
                R"({"$type": "QuestData", "Type": "KillEnemies", "Description": "Hunt", "Steps": [
                    {"$type": "StepData", "Type": "Enemy", "Icon": "icon_enemy", "Description": "Defeat {0}",
                     "TotalAmount": 3, "MilestoneAmount": 2, "MilestoneNotificationMessage": "m",
                     "StepCompletedNotificationMessage": "s", "SpawnOnStepStart": true, "XpAmount": 1}],
                    "QuestCompletedNotificationMessage": "q"})"};
    }
    // All three must hold; an inactive object, a disabled agent or an animator at speed 0 each
    // make the enemy count as paused.
    static bool Acting(const Enemy* e) {
        return e->gameObject()->activeInHierarchy() && e->agent()->enabled() && e->animator()->speed() > 0;
    }
};

TEST_F(PlaceHolderTest, ThePlayerTakesTheDrawnStartPointAndTheComputerHeroesTheOthersInFoundOrderAndColour) {
    // The slots differ from the order of the markers, so a mix-up of list position and slot shows
    // up in the checks below.
    FourHeroSpots({2, 0, 3, 1});
    // A seed whose first draw over four start points is the third one.
    uint64_t seed = 1;
    for (;; ++seed) {
        Engine::Random::InitState(seed);
        if (Engine::Random::Range(0, 4) == 2) break;
    }
    // The search has used up a draw, so the generator is wound back to the seed. The test relies
    // on the start point being the first thing SetUpMap draws.
    Engine::Random::InitState(seed);
    SetUpMap();
    const auto& starts = placeholders->HeroStartPoints();
    const Vector3 drawn = starts[2]->transform()->position();
    EXPECT_NEAR(heroes->GetHero(0)->transform()->position().x, drawn.x, 0.05f);
    ASSERT_EQ(starts.size(), 4u);
    ASSERT_EQ(heroes->NumberOfHeroes(), 4);
    Hero* player = heroes->GetHero(0);
    EXPECT_EQ(player->GetColor(), HeroColor::Green);
    const HeroColor order[] = {HeroColor::Blue, HeroColor::Orange, HeroColor::Yellow};
    int computer = 0;
    for (const auto& ref : starts) {
        auto* start = ref.Get();
        EXPECT_FALSE(start->gameObject()->activeSelf()) << "used start points are switched off";
        const Vector3 at = start->transform()->position();
        Hero* seated = nullptr;
        for (int h = 0; h < 4; ++h) {
            const Vector3 d = heroes->GetHero(h)->transform()->position() - at;
            // Only the distance on the ground counts; a difference in height does not stop a
            // match.
            if (std::hypot(d.x, d.z) < 0.05f) seated = heroes->GetHero(h);
        }
        ASSERT_NE(seated, nullptr) << start->gameObject()->name();
        // The hero keeps the slot, not the list position: the player sits on the third marker,
        // whose slot is 3.
        EXPECT_EQ(seated->GetHeroStartingPointIndex(), start->GetPlaceHolderIndex());
        if (seated == player) continue;
        EXPECT_EQ(seated->GetColor(), order[computer]) << start->gameObject()->name();
        // The counter moves only past start points the player did not take, so heroes 1 to 3
        // follow the order of the remaining markers.
        EXPECT_EQ(seated, heroes->GetHero(1 + computer));
        ++computer;
    }
    EXPECT_EQ(computer, 3);

    // Each hero's key and chest: in its colour, at the spots of its start point's slot.
    const char* names[] = {"KeyBlue", "KeyGreen", "KeyOrange", "KeyYellow"};
    for (int h = 0; h < 4; ++h) {
        placeholders->SpawnKey(h);
        placeholders->SpawnChest(h);
        Hero* hero = heroes->GetHero(h);
        auto* key = placeholders->KeyItem(h);
        auto* chest = placeholders->ChestItem(h);
        ASSERT_NE(key, nullptr);
        ASSERT_NE(chest, nullptr);
        // The array is indexed by the colour's enum value, so it has to stay in the order of
        // HeroColor.
        EXPECT_EQ(key->gameObject()->name(), names[int(hero->GetColor())]) << "hero " << h;
        // The same formula FourHeroSpots uses for keys and chests. The player starts at x = 2 but
        // has slot 3, so its key and chest lie at 4 x 3 - 6 = 6.
        const float x = 4.0f * float(hero->GetHeroStartingPointIndex()) - 6;
        EXPECT_EQ(key->transform()->position(), Vector3(x, 0, 4));
        EXPECT_EQ(chest->transform()->position(), Vector3(x, 0, 8));
    }
    // A key made again replaces the hero's; the earlier one stays where it lies.
    auto* first = placeholders->KeyItem(0);
    placeholders->SpawnKey(0);
    EXPECT_NE(placeholders->KeyItem(0), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(PlaceHolderTest, EveryMapCoinCarriesTheCoinAmountAndIsListedInPlaceholderOrder) {
    // Coins alone would not do: a map without a start point is rejected before anything is placed.
    FourHeroSpots();
    // Each coin's x equals its number, so the positions reveal the order of the list.
    for (int i = 0; i < 3; ++i) Marker("XpItemPlaceHolder", {float(i), 0, 0}, 0, "Coin " + std::to_string(i));
    SetUpMap();
    const auto& coins = placeholders->GetCoinList();
    ASSERT_EQ(coins.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(coins[size_t(i)]->transform()->position(), Vector3(float(i), 0, 0));
        // The _coinXpAmount that the fixture gives the placeholder manager.
        EXPECT_EQ(coins[size_t(i)]->Amount(), 3);
        EXPECT_TRUE(coins[size_t(i)]->gameObject()->activeSelf());
    }
}

TEST_F(PlaceHolderTest, ABrokenMapIsAContentErrorNamingTheMapAndThePlaceholder) {
    // One way to break a map: build places the markers, and message is the text the error has to
    // contain.
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* message;
    };
    const Case cases[] = {
        {"no start point",
         [this] {
             Marker("KeyPlaceHolder", {0, 0, 0});
         },
         "Broken: no hero start point"},
        {"a fifth start point",
         [this] {
             FourHeroSpots();
             // This marker also repeats slot 3, yet the surplus start point is the error expected
             // here.
             Marker("HeroStartPointPlaceHolder", {9, 0, 0}, 3, "Start 4");
         },
         "Broken: 'Start 4': a start point past the fourth"},
        {"a slot past the heroes",
         [this] {
             FourHeroSpots({0, 1, 4, 3});
         },
         "Broken: 'Start 2': start point slot 4 must lie between 0 and 3"},
        {"two start points of a slot",
         [this] {
             FourHeroSpots({0, 1, 1, 3});
         },
         "Broken: 'Start 2': start point slot 1 is also 'Start 1''s"},
        {"a missing key spot",
         [this] {
             // One start point is enough for a map, so the missing key spot is the only thing left
             // to complain about.
             Marker("HeroStartPointPlaceHolder", {0, 0, 0}, 0, "Start 0");
             Marker("ChestPlaceHolder", {0, 0, 4}, 0);
         },
         "Broken: 'Start 0': no key spot (KeyPlaceHolder) of slot 0"},
        {"a missing chest spot",
         [this] {
             Marker("HeroStartPointPlaceHolder", {0, 0, 0}, 0, "Start 0");
             Marker("KeyPlaceHolder", {0, 0, 4}, 0);
         },
         "Broken: 'Start 0': no chest spot (ChestPlaceHolder) of slot 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene* map = rt().scenes().CreateScene("Broken");
        Engine::Scene* arena = rt().scenes().GetActiveScene();
        // The markers are made while the new scene is active, so they belong to the map named in
        // the messages; the arena is active again before the replacement runs.
        rt().scenes().SetActiveScene(map);
        c.build();
        rt().scenes().SetActiveScene(arena);
        try {
            placeholders->ReplacePlaceHolders(false);
            // Reached only if the call above returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(heroes->NumberOfHeroes(), 0) << "nothing is seated on a broken map";
        std::vector<Engine::GameObject*> roots = map->GetRootGameObjects();
        // Markers left behind would count towards the next case and change its error.
        for (Engine::GameObject* g : roots) Engine::DestroyImmediate(g);
    }
}

// One row of the enemy test: the quest to play and what its pre-placed enemies should do; name
// becomes the suffix of the test's name.
struct EnemyCase {
    int quest;
    const char* name;
    bool shownAtSetUp;   // active (and paused) once set up
    bool actingAtStart;  // acting once play starts
};

// Keeps the quests and Acting of the fixture above and adds the parameter that TEST_P needs.
class PreplacedEnemyTest : public PlaceHolderTest, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(PreplacedEnemyTest, AppearAtSetUpOrAtTheirStepArePausedUntilPlayAndOnlyLivingOnesComeBack) {
    const EnemyCase& c = GetParam();
    // Chosen before SetUpMap, which initializes the quests.
    UseQuest(c.quest);
    FourHeroSpots();
    Marker("SlimeEnemyPlaceHolder", {3, 0, 0});
    Marker("SlimeEnemyPlaceHolder", {-3, 0, 0});
    SetUpMap();
    // The quest has to be assigned before the enemy markers are replaced, as it decides whether
    // the enemies show at once.
    quests->AssignQuest(0);
    Game::Unit::Enemy::PlaceHolderEnemyManager::Instance()->Initialize();
    placeholders->ReplaceEnemiesPlaceHolders();
    const auto& placed = placeholders->GetEnemyList();
    ASSERT_EQ(placed.size(), 2u);
    for (const auto& e : placed) {
        EXPECT_EQ(e->gameObject()->activeSelf(), c.shownAtSetUp);
        // Holds for all four quests: the enemies are either still hidden or shown but paused.
        EXPECT_FALSE(Acting(e.Get())) << "paused at set-up";
    }
    placeholders->StartPlaceHolderEnemies();
    Frames(60);
    // In the HuntWhoseFirstStepBringsThem case they were hidden at set-up and act now without a
    // separate call to make them appear.
    for (const auto& e : placed) EXPECT_EQ(Acting(e.Get()), c.actingAtStart);
    // Only the tutorial case comes here; the call below stands in for its enemy step.
    if (!c.actingAtStart) {
        // The enemy step begins: every living one appears, the hidden ones too.
        placeholders->MakePlaceHolderEnemiesAppear();
        Frames(60);
    }
    for (const auto& e : placed) {
        EXPECT_TRUE(Acting(e.Get()));
        EXPECT_TRUE(e->IsEnemyEnabled()) << "its appear animation has run";
    }
    // A dead one stays in its pool when the next enemy step comes.
    Enemy* dead = placed[0].Get();
    // Far more damage than the enemy can survive, dealt with -1 as the damager.
    dead->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
    // Time for the death to run its course; the assertion after it makes sure the object is
    // switched off before the next step is tried.
    Seconds(4);
    ASSERT_FALSE(dead->gameObject()->activeSelf());
    placeholders->MakePlaceHolderEnemiesAppear();
    EXPECT_FALSE(dead->gameObject()->activeSelf());
    // The survivor is still active, so the second call did not switch it off.
    EXPECT_TRUE(placed[1]->gameObject()->activeSelf());
}

// The two flags are shownAtSetUp and actingAtStart. The last argument names each run after its
// case, and googletest accepts only unique names of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Quests, PreplacedEnemyTest,
                         ::testing::Values(EnemyCase{0, "CoinRace", true, true},
                                           EnemyCase{1, "TutorialEnemiesComeAtTheirStep", false, false},
                                           EnemyCase{2, "HuntFromTheFirstStep", true, true},
                                           EnemyCase{3, "HuntWhoseFirstStepBringsThem", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
