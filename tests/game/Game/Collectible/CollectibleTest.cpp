/*
 * Checks how coins, souls, keys and chests are pulled, picked up, dropped and pooled, and what a
 * pickup does to experience, quests and goal indicators. Many tests call OnTriggerEnter directly
 * with a hero's body or magnet collider, which fixes who touches what and when; others place items
 * near heroes and let frames run. A pickup shows as the item turning inactive, a pull as its
 * TargetHero. Pooled items have to be initialized and activated after they are spawned.
 */
#include <gtest/gtest.h>

#include "Game/Collectible/CoinItem.h"
#include "Game/Collectible/SoulItem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CharacterBody.h"
#include "game/Game/QuestFixture.h"

namespace {

using Game::Collectible::XpItem;
using Game::Unit::Hero::Hero;

/// Levels: a key and chest (0), a hunt (1), a coin race (2), the tutorial (3).
class CollectibleTest : public AqTest::QuestTestBase {
protected:
    // The position in this list is the index that UseQuest takes, so reordering the entries
    // changes which quest a test plays.
    std::vector<std::string> Quests() const override {
        return {R"({"$asset": "data/Quests/FindKeyAndChest.json"})",
                R"({"$asset": "data/Quests/KillEnemies.json"})",
                R"({"$asset": "data/Quests/CollectCoins.json"})",
                R"({"$asset": "data/Quests/Tutorial.json"})"};
    }
    Engine::Collider* Body(Hero* hero) { return hero->GetComponent<Engine::CharacterBody>(); }
    Engine::Collider* Magnet(Hero* hero) { return hero->magnetCollider()->collider(); }
    // The coin is initialized and given its amount before it is activated, so it can't be touched
    // half set up.
    XpItem* Coin(Engine::Vector3 at, int xp = 1) {
        XpItem* coin = items->SpawnXpItem(at);
        coin->Initialize();
        coin->SetXpAmount(xp);
        coin->gameObject()->SetActive(true);
        return coin;
    }
    /// A coin of the shipped template with other pull or drop values.
    XpItem* TunedCoin(Engine::Vector3 at, const std::string& fields) {
        // This coin is spawned from the template and not taken from the item pool. The fields text
        // is spliced in as the value of "CoinItem", so it must be a complete JSON object with its
        // own braces.
        Engine::GameObject* g =
            AqTest::Spawn(R"({"name": "Tuned", "children": [{"$template": "templates/Collectibles/Coin.json",
            "active": true, "set": {"CoinItem": )" +
                          fields + "}}]}");
        auto* coin = g->GetComponentInChildren<XpItem>(true);
        coin->transform()->SetPosition(at);
        coin->Initialize();
        coin->SetXpAmount(1);
        return coin;
    }
    // Brings the hero to the wanted state from either one. A held key is taken away by gaining the
    // chest, which uses it up.
    void SetKey(Hero* hero, bool holds) {
        auto* holder = hero->itemHolder();
        if (holds && !holder->HasKey()) holder->GainKey();
        if (!holds && holder->HasKey()) holder->GainChest();
    }
};

TEST_F(CollectibleTest, APickupNeedsALivingHerosBodyAndItsOwnKeyOrChestAMagnetOnlyPulls) {
    StartMatch(1, false);
    Hero* own = player;
    Hero* other = heroes->GetHero(1);
    // P picked up, M pulled by the toucher, . nothing; per row: body without key, body with key, magnet
    // without key, magnet with key.
    auto outcome = [&](const char* kind, Hero* toucher) {
        std::string row;
        // The magnet loop is the outer one, which fixes the order of the four letters. "PPM."
        // therefore reads: body picks up without and with a key, magnet pulls without a key,
        // magnet does nothing with one.
        for (bool magnet : {false, true})
            for (bool holdsKey : {false, true}) {
                XpItem* item = nullptr;
                if (std::string(kind) == "Coin") item = Coin({2, 0, 2});
                if (std::string(kind) == "Soul") {
                    item = items->SpawnSoulItem({2, 0, 2});
                    item->Initialize();
                    item->gameObject()->SetActive(true);
                }
                if (std::string(kind) == "Key") {
                    // Index 0 is the player's own key, and the chest below is the player's too.
                    // That is why the second group of letters, for the other hero, stays empty in
                    // those rows.
                    places->SpawnKey(0);
                    item = places->KeyItem(0);
                }
                if (std::string(kind) == "Chest") {
                    places->SpawnChest(0);
                    item = places->ChestItem(0);
                }
                SetKey(toucher, holdsKey);
                // Touching by a direct call runs no frame, so a pull has no time to carry the item
                // to the body and turn an M into a P.
                item->OnTriggerEnter(magnet ? Magnet(toucher) : Body(toucher));
                const bool picked = !item->gameObject()->activeSelf();
                row += picked ? "P" : item->TargetHero() == toucher ? "M" : ".";
                // An item that was not picked up is put away by hand, so it does not stay active
                // in the next round.
                if (!picked) item->gameObject()->SetActive(false);
            }
        return row;
    };
    std::string table;
    for (bool alive : {true, false}) {
        // The second pass kills both heroes first and then repeats the same touches, so its four
        // rows differ from the first four only by the state of the heroes.
        if (!alive) {
            Engine::Log::Capture quiet;
            for (Hero* h : {own, other}) h->health()->Damage(1e6f, {1, 0, 0}, false, true, -1, 0, false);
        }
        for (const char* kind : {"Coin", "Soul", "Key", "Chest"})
            table += std::string(kind) + " " + outcome(kind, own) + " " + outcome(kind, other) + "\n";
    }
    // Columns: the item's owner (the player) touching, another hero touching; alive, then dead.
    EXPECT_EQ(table,
              "Coin PPMM PPMM\n"
              "Soul PPMM PPMM\n"
              "Key PPM. ....\n"
              "Chest .P.M ....\n"
              "Coin ..MM ..MM\n"
              "Soul ..MM ..MM\n"
              "Key ..M. ....\n"
              "Chest ...M ....\n");
}

TEST_F(CollectibleTest, TheToucherGainsTheItemsExperienceSoulsAsSoulsAndKeysWithNone) {
    StartMatch(0, false);
    std::vector<std::string> gains;
    player->OnHeroXpGained.Add([&](const Game::Unit::Hero::XpLevelCounterBase::OnXpGainedEventArgs& a) {
        gains.push_back(std::to_string(a.GainedXp) + (a.IsSoul ? " soul" : " plain"));
    });
    Engine::Log::Capture quiet;
    Coin({1, 0, 1}, 3)->OnTriggerEnter(Body(player));
    XpItem* soul = items->SpawnSoulItem({1, 0, 1});
    soul->Initialize();
    soul->SetXpAmount(4);
    soul->gameObject()->SetActive(true);
    soul->OnTriggerEnter(Body(player));
    places->SpawnKey(0);
    // A key raises the gain event too, with an amount of 0, so listeners have to accept a gain
    // that adds nothing.
    places->KeyItem(0)->OnTriggerEnter(Body(player));
    EXPECT_EQ(gains, (std::vector<std::string>{"3 plain", "4 soul", "0 plain"}));
    EXPECT_TRUE(player->itemHolder()->HasKey());
}

TEST_F(CollectibleTest, AMagnetCatchesAnItemWhichIsPickedUpWhenItReachesTheBody) {
    StartMatch(1, false);
    Hero* other = heroes->GetHero(1);
    XpItem* coin = Coin({1.6f, 0, 0});
    Frames(2);  // the coin appears inside the player's magnet
    ASSERT_EQ(coin->TargetHero(), player);
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "no pickup on the magnet's touch";
    coin->OnTriggerEnter(Magnet(other));
    EXPECT_EQ(coin->TargetHero(), other) << "a later magnet takes it over";
    // The player's magnet takes the coin back before time runs, so the experience checked below
    // goes to the player.
    coin->OnTriggerEnter(Magnet(player));
    Seconds(1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(player->TotalXp(), 1);

    // A pull toward a hero that dies stops where the item is, at its resting height.
    XpItem* second = Coin({1.6f, 0, 0});
    Frames(2);
    ASSERT_EQ(second->TargetHero(), player);
    {
        Engine::Log::Capture quiet;
        player->health()->Damage(1e6f, {1, 0, 0}, false, true, -1, 0, false);
    }
    Frames(3);
    EXPECT_EQ(second->TargetHero(), nullptr);
    EXPECT_EQ(second->rigidbody()->velocity(), Engine::Vector3(0.0f));
    EXPECT_FLOAT_EQ(second->transform()->position().y, 0);
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST_F(CollectibleTest, AFastPullNeverCarriesTheItemPastTheHerosBody) {
    StartMatch(0, false);
    // A speed of 300 at 6 units a step means a step of 1/50 s. The coin starts 2.1 away, so a
    // single unchecked step would end 3.9 beyond the hero.
    XpItem* coin = TunedCoin({2.1f, 0, 0}, R"({"_initialSpeed": 300, "_acceleration": 200})");
    Seconds(0.5);
    EXPECT_FALSE(coin->gameObject()->activeSelf()) << "at 6 units a step it would have jumped over the body";
    EXPECT_EQ(player->TotalXp(), 1);
}

TEST_F(CollectibleTest, TwoBodiesTouchingOneCoinInOneStepPickItUpOnce) {
    StartMatch(1, false);
    Hero* other = heroes->GetHero(1);
    // The heroes stand 0.35 to either side of x = 0 and the coin appears between them, so both
    // bodies can touch it in the same step.
    player->transform()->SetPosition({0.35f, 0, 3});
    other->transform()->SetPosition({-0.35f, 0, 3});
    Frames(2);
    const int idle = items->xpItemPool()->CountInactive();
    Engine::Log::Capture log;
    XpItem* coin = Coin({0, 0, 3});
    Frames(3);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    // Either hero may win the coin, so only the sum of both totals is fixed.
    EXPECT_EQ(player->TotalXp() + other->TotalXp(), 1);
    // The coin is newly made for this test and not drawn from the idle ones, so one return raises
    // the idle count by one. Counting it twice would show as idle + 2.
    EXPECT_EQ(items->xpItemPool()->CountInactive(), idle + 1) << "back in the pool once";
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
}

TEST_F(CollectibleTest, ACoinTakenAgainFromThePoolStartsUnclaimed) {
    StartMatch(0, false);
    XpItem* coin = Coin({1.6f, 0, 0});
    Frames(2);
    ASSERT_EQ(coin->TargetHero(), player);
    // The body's touch ends the coin's first use while it is still claimed by the player, so the
    // checks below can tell whether a claim, a disabled collider or visible particles carry over.
    coin->OnTriggerEnter(Body(player));
    XpItem* again = items->SpawnXpItem({-5, 0, 5});
    ASSERT_EQ(again, coin) << "the pool hands the same coin out";
    again->Initialize();
    again->gameObject()->SetActive(true);
    EXPECT_EQ(again->TargetHero(), nullptr);
    EXPECT_TRUE(again->collider()->enabled());
    EXPECT_FALSE(again->particlesObject()->activeSelf());
    Frames(10);
    EXPECT_EQ(again->transform()->position(), Engine::Vector3(-5, 0, 5)) << "no pull toward its last hero";
}

TEST_F(CollectibleTest, ADropJumpsAndLandsOnTheMeshBeforeItCanBePickedUp) {
    StartMatch(0, false);
    player->transform()->SetPosition({6, 0, 6});
    // The first argument picks the kind: false drops a coin, true a soul. The player was moved
    // away beforehand, so the only touch during the drop is the one made by hand below.
    XpItem* drop = items->DropItem(false, {0, 0, 0}, 2);
    ASSERT_TRUE(drop->IsDropping());
    drop->OnTriggerEnter(Body(player));
    EXPECT_TRUE(drop->gameObject()->activeSelf()) << "no pickup while it drops";
    float highest = 0;
    // The loop stops after 120 frames at the latest, so a drop that never lands fails the
    // assertion after it instead of hanging the test.
    for (int i = 0; i < 120 && drop->IsDropping(); ++i) {
        Frames(1);
        highest = std::max(highest, drop->transform()->position().y);
    }
    ASSERT_FALSE(drop->IsDropping());
    EXPECT_GT(highest, 1.0f) << "it jumped";
    const Engine::Vector3 landed = drop->transform()->position();
    EXPECT_FLOAT_EQ(landed.y, 0);
    EXPECT_TRUE(drop->collider()->enabled());
    // The resting place becomes the item's original position, replacing the point where the drop
    // began.
    EXPECT_EQ(drop->OriginalPosition(), landed);
    Engine::NavMeshHit hit;
    EXPECT_TRUE(Engine::NavMesh::SamplePosition(landed, hit, 0.5f, Engine::NavMesh::AllAreas))
        << "on the mesh";

    // A rise too weak to beat gravity falls back and ends 0.05 below its start.
    XpItem* weak =
        TunedCoin({-2, 0, -2}, R"({"_dropAnimationUpSpeed": 5, "_dropAnimationStartDeviation": 0})");
    // With a start deviation of 0 the item comes down where it rose, so the whole position can be
    // compared exactly.
    weak->Drop();
    Seconds(0.5);
    EXPECT_FALSE(weak->IsDropping());
    EXPECT_EQ(weak->transform()->position(), Engine::Vector3(-2, 0, -2));
}

TEST_F(CollectibleTest, TheChestTakenWhileTheKeysIconStillFliesStillCounts) {
    for (bool sameStep : {false, true}) {
        SCOPED_TRACE(sameStep ? "key and chest in one step" : "the chest a few frames later");
        StartMatch(0);
        places->KeyItem(0)->OnTriggerEnter(Body(player));
        if (!sameStep) Frames(5);
        // The quest advances when the icon lands, not when the key is touched. The chest is
        // therefore taken while the quest still asks for the key, and both have to count once
        // their icons arrive.
        ASSERT_TRUE(quests->IsCollectKeyQuestStepEnabled(0)) << "the key's icon is still on its way";
        places->ChestItem(0)->OnTriggerEnter(Body(player));
        EXPECT_FALSE(places->ChestItem(0)->gameObject()->activeSelf());
        EXPECT_EQ(icons->FlyingCount(), 2);
        int completed = 0;
        quests->OnQuestCompleted.Add([&](const Game::Quest::QuestManager::OnQuestMessageArgs& a) {
            if (a.heroIndex == 0) ++completed;
        });
        Seconds(1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(player->HeroScore()->Score(), 1000);
        // The fixture is torn down and set up by hand so the second variant starts from a fresh
        // match. The pair must end with SetUp, because the test framework runs its own TearDown
        // after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(CollectibleTest, TheGoalIndicatorsFollowThePlayersKeyThenChestOnly) {
    StartMatch(1);
    auto* key = goals->keyItemIndicator();
    auto* chest = goals->chestItemIndicator();
    quests->ShowItemIndicators();
    EXPECT_TRUE(key->IsEnabled());
    EXPECT_FALSE(chest->IsEnabled());
    Hero* other = heroes->GetHero(1);
    places->KeyItem(1)->OnTriggerEnter(Body(other));
    places->ChestItem(1)->OnTriggerEnter(Body(other));
    EXPECT_TRUE(key->IsEnabled()) << "another hero's key and chest change nothing";
    // No frame runs between this touch and the checks, so the indicator must move from key to
    // chest within the pickup itself.
    places->KeyItem(0)->OnTriggerEnter(Body(player));
    EXPECT_FALSE(key->IsEnabled());
    EXPECT_TRUE(chest->IsEnabled());
    places->ChestItem(0)->OnTriggerEnter(Body(player));
    EXPECT_FALSE(chest->IsEnabled());

    // The tutorial's key step has no key made for it: nothing is followed, nothing breaks.
    TearDown();
    SetUp();
    // The quest is chosen before the match starts, so the match begins with the tutorial. The two
    // increases then carry it through its first two steps.
    UseQuest(3);
    StartMatch(0);
    quests->IncreaseCurrentAmount(0, 5);  // coins
    quests->IncreaseCurrentAmount(0, 3);  // enemies: on to the key step
    ASSERT_TRUE(quests->IsCollectKeyQuestStepEnabled(0));
    Engine::Log::Capture log;
    quests->ShowItemIndicators();
    Frames(5);
    EXPECT_FALSE(goals->keyItemIndicator()->IsEnabled());
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
}

TEST_F(CollectibleTest, PoolsThatRunDryMakeMoreAndAMapWithoutCoinsStartsWithNone) {
    StartMatch(0, false);
    EXPECT_EQ(items->xpItemPool()->CountAll(), 0) << "no coin placeholders";
    EXPECT_EQ(items->soulItemPool()->CountInactive(), Game::Collectible::ItemManager::SoulItemPoolAmount);
    EXPECT_EQ(items->coinHotSpotPool()->CountInactive(),
              Game::Collectible::ItemManager::CoinHotSpotPoolAmount);
    std::vector<XpItem*> souls;
    // All 21 souls stay out at once, so a total of 21 shows that the pool grew to what was asked
    // and no further. Integer division lays them out in rows of five: i = 7 lands at x = 0, z = 4.
    for (int i = 0; i < 21; ++i)
        souls.push_back(items->DropItem(true, {float(i % 5) - 2, 0, float(i / 5) + 3}, 1));
    EXPECT_EQ(items->soulItemPool()->CountAll(), 21);
    // The pools deal in the base type XpItem, so the casts confirm that each pool builds its own
    // concrete kind.
    for (XpItem* soul : souls) EXPECT_NE(dynamic_cast<Game::Collectible::SoulItem*>(soul), nullptr);
    EXPECT_NE(dynamic_cast<Game::Collectible::CoinItem*>(items->DropItem(false, {0, 0, 3}, 1)), nullptr);
}

}  // namespace
