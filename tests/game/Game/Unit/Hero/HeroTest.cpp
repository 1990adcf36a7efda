/*
 * Checks how a hero reacts to what happens to it: hits, dodges, experience, level-ups, quest
 * steps, death and being set up again. Most reactions can be seen only from outside, so the tests
 * count texts, sounds, haptic impulses and notifications before and after an event, or record the
 * order in which handlers run. A small subclass stands in for the computer side, so the same
 * events can be sent to a player and a computer hero. The quest manager is spawned before the
 * heroes, which listen to its events.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/Quest/QuestManager.h"
#include "HeroFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/serialize/TypeRegistry.h"

namespace AqTest {

/// The computer hero's side of the player-or-computer tests: NpcHero's Initialize ends the same way.
class TestNpcHero : public Game::Unit::Hero::Hero {
    AQ_COMPONENT(TestNpcHero, Game::Unit::Hero::Hero)
public:
    // The flag is cleared after the base call, so the base set-up cannot turn it back on.
    void Initialize(int heroIndex, const std::string& playerName) override {
        Hero::Initialize(heroIndex, playerName);
        _isHeroPlayer = false;
    }
};

}  // namespace AqTest

// Templates name components by their type name, so the class must be registered before
// ComputerHero can create it from JSON.
AQ_REGISTER_COMPONENT(AqTest::TestNpcHero)

namespace {

using Engine::PlayerPrefs;
using Game::Quest::QuestManager;
using Game::Unit::Hero::Hero;
using Game::Unit::Hero::XpLevelCounterBase;

/// What one event made: haptic impulses, damage, experience and soul texts, sounds, notifications.
struct Counts {
    // Each number is a change over one event and not a total.
    int haptics, damageTexts, xpTexts, soulTexts, sounds, notes;
    bool operator==(const Counts&) const = default;
};
// Lets a failed comparison print named counts instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Counts& c) {
    return o << "haptics " << c.haptics << ", damage texts " << c.damageTexts << ", xp texts " << c.xpTexts
             << ", soul texts " << c.soulTexts << ", sounds " << c.sounds << ", notes " << c.notes;
}

class HeroTest : public AqTest::HeroTestBase {
protected:
    // The quest manager goes in after the base set-up and before any test spawns a hero, so the
    // hero finds it when it is set up.
    void SetUp() override {
        HeroTestBase::SetUp();
        quests = AqTest::Spawn(R"({"name": "Quests", "components": [{"$type": "QuestManager"}]})")
                     ->GetComponent<QuestManager>();
    }
    /// A computer hero from a computer template, with the computer side's Initialize.
    Hero* ComputerHero(Engine::Vector3 position) {
        Engine::Json j = Engine::AssetDatabase::Current().LoadTemplate(BlueTemplate)->json();
        // The hero's type and every reference to it.
        std::function<void(Engine::Json&)> rename = [&](Engine::Json& node) {
            if (node.is_object()) {
                // A value is changed only under these two keys and when it is exactly "Hero", so
                // object names and other text in the template stay as they are.
                for (const char* key : {"$type", "component"})
                    if (node.contains(key) && node[key] == "Hero") node[key] = "TestNpcHero";
                for (auto& [k, v] : node.items()) rename(v);
            } else if (node.is_array()) {
                for (auto& v : node) rename(v);
            }
        };
        rename(j);
        Engine::GameObject* g = Engine::Instantiate(Engine::Template("tests/NpcHero.json", j), position,
                                                    Engine::Math::Identity());
        // Left inactive like the other heroes handed to the manager, which activates those it
        // seats.
        g->SetActive(false);
        return g->GetComponent<Hero>();
    }
    QuestManager* quests = nullptr;
};

TEST_F(HeroTest, AGainOverTwoLevelsReportsTheGainOnceThenRunsTwoWholeReactionsInOrder) {
    PlayerPrefs::SetInt("InspireTalentLevel", 1);  // Recover: 10 per level-up
    Hero* hero = PlayerHero();
    // Takes the hero from 120 to 80 hit points, leaving room for two heals of 10 to be seen
    // without reaching the maximum.
    hero->health()->Damage(40, {1, 0, 0}, false, true, -1, 0, false);
    std::vector<std::string> log;
    // Writes down the level at the moment of the gain, which shows that the gain is reported
    // before the level rises.
    hero->OnHeroXpGained.Add([&](const XpLevelCounterBase::OnXpGainedEventArgs& a) {
        log.push_back("gained " + std::to_string(a.GainedXp) + " at " +
                      std::to_string(int(a.CurrentLevelXp)) + "/" + std::to_string(int(a.TotalXp)) +
                      ", level " + std::to_string(hero->GetHeroLevel()));
    });
    // Samples the hero inside the event. The first entry still has 80 hit points and speed 5.00,
    // since that level's heal and factors come after the event; the second shows the effects of
    // the first.
    hero->OnHeroLevelUp.Add([&] {
        char b[128];
        std::snprintf(b, sizeof b, "level %d: %zu notes, hp %g, speed %.2f", hero->GetHeroLevel(),
                      Notifications().size(), hero->health()->CurrentHp(), hero->movement()->MovementSpeed());
        log.push_back(b);
    });
    Engine::Log::Capture quiet;
    // 55 - 20 = 35 reaches level 1, and 35 - 30 = 5 reaches level 2 with 5 points kept.
    hero->GainXp(55);  // thresholds 20 and 30: two levels, 5 left
    // Each reaction announces, raises OnHeroLevelUp, then heals and takes the new level's factors.
    EXPECT_EQ(log,
              (std::vector<std::string>{"gained 55 at 55/55, level 0", "level 1: 1 notes, hp 80, speed 5.00",
                                        "level 2: 2 notes, hp 90, speed 5.10"}));
    // Both heals are in by now: 80 + 10 + 10. Speed has likewise gone from 5.00 through 5.10 to
    // 5.20.
    EXPECT_FLOAT_EQ(hero->health()->CurrentHp(), 100);
    EXPECT_FLOAT_EQ(hero->movement()->MovementSpeed(), 5 * 1.04f);
    EXPECT_FLOAT_EQ(hero->shooter()->ExtraLevelDamageFactor(), 1.16f);
    // Players see the level counted from 1, so internal levels 1 and 2 read as 2 and 3 here and on
    // the level box.
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"Hero reached Lvl 2", "Hero reached Lvl 3"}));
    EXPECT_EQ(hero->levelBox()->GetComponentInChildren<Engine::Text>()->text(), "3");
    // The bar shows the new level's fill at once: 5 of 40.
    EXPECT_FLOAT_EQ(hero->xpBar()->filler()->fillAmount(), 5.0f / 40.0f);
    EXPECT_EQ(ActiveTexts("LevelUpTexts"), 4) << "attack up and speed up at each level";
}

TEST_F(HeroTest, DeathStopsTheHeroAtOnceAndReportsItWhenTheDieAnimationEnds) {
    Hero* hero = SpawnHero(PlayerTemplate);
    {
        Engine::Log::Capture quiet;
        heroes->Initialize(hero, {}, true);
    }
    // Heroes wait with their actions off after Initialize. Without this call the checks for
    // disabled parts would pass even if death changed nothing.
    hero->EnableActions();
    Frames(2);
    int dead = 0;
    hero->OnHeroDead.Add([&] { ++dead; });
    const uint64_t haptics = Engine::Haptics::mediumImpulseCount();
    // The amount is far above any hit points in use and the hit ignores defense, so a single call
    // is certain to kill.
    hero->health()->Damage(1e6f, {3, 0, 0}, false, true, 2, 0, false);
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_FALSE(hero->movement()->IsEnabled());
    EXPECT_FALSE(hero->shooter()->IsEnabled());
    EXPECT_FALSE(hero->directionArrow()->IsEnabled());
    EXPECT_FALSE(hero->transform()->Find("Bars/HpBar")->gameObject()->activeSelf());
    EXPECT_FALSE(hero->transform()->Find("Bars/XpBar")->gameObject()->activeSelf());
    EXPECT_FALSE(hero->transform()->Find("Bars/Level")->gameObject()->activeSelf());
    EXPECT_TRUE(hero->HeroScore()->IsDisqualified());
    EXPECT_EQ(hero->HeroScore()->Score(), -1);
    EXPECT_EQ(Engine::Haptics::mediumImpulseCount(), haptics + 1);
    EXPECT_TRUE(hero->magnetCollider()->collider()->enabled()) << "the magnet stays on";
    Seconds(0.5);
    EXPECT_EQ(dead, 0) << "the match hears of it only from the die animation";
    // A quest reward landing after the death still levels the hero up; the die animation plays on.
    Engine::Log::Capture quiet;
    // 60 points pass the thresholds of 20 and 30, leaving 10 toward the next level.
    hero->GainXp(60);
    EXPECT_EQ(hero->GetHeroLevel(), 2);
    // 1.2 s after the death the event must have come once. The further second shows that it is not
    // raised again.
    Seconds(0.7);
    EXPECT_EQ(dead, 1);
    Seconds(1);
    EXPECT_EQ(dead, 1);
}

TEST_F(HeroTest, OnlyThePlayersHeroVibratesOnHitsAndShowsExperience) {
    Hero* player = SpawnHero(PlayerTemplate, {-3, 0, 0});
    Hero* computer = ComputerHero({3, 0, 0});
    {
        Engine::Log::Capture quiet;
        // The list order fixes the indices: the player is 0 and the computer hero is 1, which the
        // quest steps below rely on.
        heroes->Initialize(player, {computer}, true);
    }
    ASSERT_TRUE(player->IsHeroPlayer());
    ASSERT_FALSE(computer->IsHeroPlayer());
    // Reads every counter, runs the action and returns the differences. No frame passes in
    // between, so texts of an earlier case that are fading out cannot disturb the result.
    auto measure = [&](const std::function<void()>& action) {
        const auto h = Engine::Haptics::mediumImpulseCount();
        const int d = ActiveTexts("DamageTexts"), x = ActiveTexts("XpTexts"), s = ActiveTexts("XpSoulTexts"),
                  snd = Sounds();
        const size_t n = Notifications().size();
        Engine::Log::Capture quiet;
        action();
        return Counts{int(Engine::Haptics::mediumImpulseCount() - h),
                      ActiveTexts("DamageTexts") - d,
                      ActiveTexts("XpTexts") - x,
                      ActiveTexts("XpSoulTexts") - s,
                      Sounds() - snd,
                      int(Notifications().size() - n)};
    };
    // These makers return an action that holds its hero by value, so the action can be stored in
    // the table and run later.
    auto hit = [](Hero* h) { return [h] { h->health()->Damage(5, {0, 0, 9}, false, true, -1, 0, false); }; };
    auto dodged = [](Hero* h) {
        return [h] {
            // The third argument is the dodge chance: 1 makes the dodge certain. It stays on the
            // hero afterwards, so a later case that needs a hit to land must set it back.
            h->health()->Initialize(h->health()->MaxHp(), 0, 1.0f);
            h->health()->Damage(5, {0, 0, 9}, false, true, -1, 0, false);
        };
    };
    auto coin = [](Hero* h) { return [h] { h->xpLevelCounter()->GainXp(3, false); }; };
    auto soul = [](Hero* h) { return [h] { h->xpLevelCounter()->GainXp(2, true); }; };
    auto nothing = [](Hero* h) { return [h] { h->xpLevelCounter()->GainXp(0, false); }; };
    // The step goes to the shared quest manager and both heroes hear it. A count of 1 for indices
    // 0 and 1 means that just the hero with that index answered; 2 and 3 belong to nobody in this
    // match.
    auto step = [&](int index) {
        return [this, index] { quests->OnStepCompleted.Invoke({index, "found the key"}); };
    };
    auto death = [](Hero* h) {
        return [h] {
            // Resets the dodge chance to 0, as the dodge case left it at 1 and the blow would
            // otherwise miss.
            h->health()->Initialize(h->health()->MaxHp(), 0, 0);
            h->health()->Damage(1e6f, {0, 0, 9}, false, true, -1, 0, false);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> player, computer;
        Counts forPlayer, forComputer;
    };
    // Death has to come last, since no case after it could use these heroes. It is also the one
    // event that vibrates for both: the computer hero's ordinary hits give 0 impulses, its death
    // 1.
    const Case cases[] = {
        {"hit", hit(player), hit(computer), {1, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 0}},
        {"dodged hit", dodged(player), dodged(computer), {1, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 0}},
        {"coin experience", coin(player), coin(computer), {0, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0}},
        {"soul experience", soul(player), soul(computer), {0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
        {"no experience", nothing(player), nothing(computer), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"own quest step", step(0), step(1), {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}},
        {"another hero's step", step(2), step(3), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"death", death(player), death(computer), {1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(measure(c.player), c.forPlayer) << c.name << " (player)";
        EXPECT_EQ(measure(c.computer), c.forComputer) << c.name << " (computer)";
        Frames(20);  // past the invulnerability window
    }
    // The first notification comes from the player's quest step. The space after "Hero" tells it
    // from a computer hero, whose name continues with a number; 13 is the length of "found the
    // key".
    EXPECT_EQ(Notifications()[0].substr(0, 5), "Hero ");
    EXPECT_EQ(Notifications()[0].substr(Notifications()[0].size() - 13), "found the key");
}

TEST_F(HeroTest, TheFirstVolleyLeavesAsSoonAsTheHeroStandsWithATarget) {
    SpawnEnemy("Slime", {4, 0, 0});
    Hero* hero = PlayerHero();
    std::vector<uint64_t> shots;
    hero->shooter()->OnProjectileShot.Add([&](bool) { shots.push_back(Engine::Time::frameCount()); });
    const uint64_t start = Engine::Time::frameCount();
    // 30 frames are fewer than the cooldown of 33, so a hero that waited for its cooldown first
    // would have no shot at all by now.
    Frames(30);
    ASSERT_FALSE(shots.empty());
    EXPECT_LE(shots[0] - start, 16u) << "no cooldown before the first volley (the cooldown is 33 frames)";
}

TEST_F(HeroTest, TheTutorialHeroShrugsOffHitsUpToAHundredButNotHazards) {
    Hero* hero = PlayerHero();
    hero->MakeHeroUnbeatableForTutorial();
    const float full = hero->health()->MaxHp();
    const struct {
        float amount;
        bool ignoresDefense;
        float lost;
    } cases[] = {{60, false, 0}, {100, false, 0}, {150, false, 50}, {30, true, 30}};
    for (auto c : cases) {
        // Each case starts again from full health, so losses do not add up. With 100 points taken
        // off each ordinary hit, 150 costs 50, while a hit that ignores defense costs its full 30.
        hero->health()->Initialize(full, Hero::UnbeatableDamageReduction, 0);
        hero->health()->Damage(c.amount, {}, false, c.ignoresDefense, -1, 0, false);
        EXPECT_FLOAT_EQ(full - hero->health()->CurrentHp(), c.lost)
            << c.amount << (c.ignoresDefense ? " hazard" : "");
    }
}

TEST_F(HeroTest, ResetHeroTakesOffTheHandlersOfItsOwnParts) {
    Hero* hero = PlayerHero();
    hero->ResetHero();
    const int sounds = Sounds();
    const size_t notes = Notifications().size();
    Engine::Log::Capture quiet;
    // 25 points pass the first threshold of 20, so a handler still attached would play a sound and
    // announce the level.
    hero->GainXp(25);
    hero->health()->Damage(5, {}, false, true, -1, 0, false);
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(Notifications().size(), notes);
    // Quest events come from the quest manager and not from a part of the hero, and the hero with
    // index 0 still answers them.
    quests->OnQuestCompleted.Invoke({0, "won"});
    EXPECT_EQ(Notifications().size(), notes + 1) << "the quest handlers stay";
}

TEST_F(HeroTest, ASecondSetUpDoesNotDoubleAnyReaction) {
    Hero* hero = PlayerHero();
    Engine::Log::Capture quiet;
    // The hero has been set up once already. Handlers added again without removing the old ones
    // would make the hit below play two sounds instead of one.
    hero->Initialize(0, "Again");
    const int sounds = Sounds();
    hero->health()->Damage(5, {}, false, true, -1, 0, false);
    EXPECT_EQ(Sounds(), sounds + 1);
    EXPECT_EQ(hero->Name(), "Again");
}

}  // namespace
