/*
 * Checks how the hero manager seats a match: which heroes get a place, what each is dealt, and how
 * all of them are switched on and off together. A helper spawns the player and up to four computer
 * heroes, passes them to Initialize and returns them in spawn order, so a test can compare that
 * list with the manager's own. Saved talent levels are written before Initialize, because the
 * dealing of skills happens inside it. The saved state and the seeded deal are shared through the
 * fixture, which is restarted where a test needs a second, identical deal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Application/Utils/SceneService.h"
#include "Game/Unit/Hero/NpcHeroStats.h"
#include "Game/Unit/Hero/TalentManager.h"
#include "HeroFixture.h"

namespace {

using Application::Data::Unit::Hero::Profiles::NpcProfile;
using Application::Data::Unit::Hero::Talent::TalentType;
using Engine::PlayerPrefs;
using Game::Unit::Hero::Hero;
using Game::Unit::Hero::HeroManager;
using Game::Unit::Hero::NpcHeroStats;

class HeroManagerTest : public AqTest::HeroTestBase {
protected:
    /// The player's hero and `computers` computer heroes, spawned inactive and handed to the manager.
    std::vector<Hero*> Seat(int computers, bool isTutorial) {
        // The player spawns at the origin and the computer heroes at x = 3, 6, 9 and 12, so no two
        // start on the same spot.
        Hero* player = SpawnHero(PlayerTemplate, {0, 0, 0});
        const char* kinds[] = {BlueTemplate, OrangeTemplate, YellowTemplate, YellowTemplate};
        std::vector<Hero*> npcs;
        // There are four templates to index, so `computers` must lie between 0 and 4.
        for (int i = 0; i < computers; ++i) npcs.push_back(SpawnHero(kinds[i], {float(3 * (i + 1)), 0, 0}));
        // Copied before the call, so that a reorder or removal inside Initialize would show in the
        // comparison below.
        std::vector<Hero*> given = npcs;
        Engine::Log::Capture quiet;
        heroes->Initialize(player, npcs, isTutorial);
        EXPECT_EQ(npcs, given) << "the caller's list is read, not changed";
        std::vector<Hero*> all = {player};
        all.insert(all.end(), npcs.begin(), npcs.end());
        return all;
    }
    float Glory(int level) { return Game::Unit::Hero::TalentManager::Instance()->GetGloryTalent(level); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& h : heroes->Heroes()) names.push_back(h->Name());
        return names;
    }
};

TEST_F(HeroManagerTest, SeatsThePlayerFirstNamesEveryoneAndDealsDistinctProfilesAndSkills) {
    PlayerPrefs::SetInt("GloryTalentLevel", 1);
    std::vector<Hero*> spawned = Seat(3, false);
    ASSERT_EQ(heroes->NumberOfHeroes(), 4);
    std::set<std::string> names;
    std::set<const NpcProfile*> profiles;
    for (int i = 0; i < 4; ++i) {
        // The loop index is also the seat: 0 is the player, 1 to 3 are the computer heroes.
        Hero* hero = heroes->GetHero(i);
        EXPECT_EQ(hero, spawned[size_t(i)]) << "computer heroes in spawn order";
        EXPECT_EQ(hero->HeroIndex(), i);
        EXPECT_TRUE(hero->gameObject()->activeSelf());
        EXPECT_TRUE(hero->IsAlive());
        names.insert(hero->Name());
        int glory = 1;
        if (i > 0) {
            auto profile = dynamic_cast<NpcHeroStats*>(hero->heroStats())->Profile();
            ASSERT_NE(profile, nullptr);
            // The raw pointer goes into the set, so this counts separate profile objects and not
            // profiles with equal values.
            profiles.insert(profile.get());
            glory = profile->GloryTalentLevel();
            const std::string& name = hero->Name();
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test. For "Hero7", substr(4) then leaves "7" for stoi.
            ASSERT_EQ(name.rfind("Hero", 0), 0u);
            const int number = std::stoi(name.substr(4));
            EXPECT_GE(number, 1);
            EXPECT_LE(number, 20);
        }
        // One skill comes with every hero and the Glory amount, rounded up, is added. The player
        // at Glory level 1 gets an amount of 1, hence 1 + ceil(1) = 2 skills; a computer hero uses
        // the level in its profile instead.
        const size_t skills = size_t(1 + std::ceil(Glory(glory)));
        EXPECT_EQ(hero->ActiveSkillsData().size(), skills) << "hero " << i;
        std::set<const void*> distinct;
        for (auto& s : hero->ActiveSkillsData()) distinct.insert(s.get());
        EXPECT_EQ(distinct.size(), skills) << "a hero's initial skills are distinct";
    }
    EXPECT_EQ(heroes->GetHero(0)->Name(), "Hero") << "the saved player name";
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(profiles.size(), 3u);
    // Four heroes fill indices 0 to 3, so 4 and -1 are the nearest values outside the range on
    // each side. Both must give null.
    EXPECT_EQ(heroes->GetHero(4), nullptr);
    EXPECT_EQ(heroes->GetHero(-1), nullptr);
    EXPECT_EQ(Application::Utils::SceneService<Game::Unit::IHeroRoster>::Get(), heroes)
        << "enemies search this roster";
}

TEST_F(HeroManagerTest, TheSameSeedDealsTheSameRoster) {
    Seat(3, false);
    // Names returns copies of the strings, so the first deal can still be compared after Restart.
    const std::vector<std::string> first = Names();
    Restart();
    BuildArena();
    Seat(3, false);
    EXPECT_EQ(Names(), first);
}

TEST_F(HeroManagerTest, TheTutorialDealsNoSkillsWhateverTheGloryTalent) {
    PlayerPrefs::SetInt("GloryTalentLevel", 2);
    // By the rule of the first test even a Glory amount of 0 would still deal one skill, so an
    // empty list shows that the tutorial flag skips the dealing altogether.
    Seat(1, true);
    for (auto& hero : heroes->Heroes()) EXPECT_TRUE(hero->ActiveSkillsData().empty());
}

TEST_F(HeroManagerTest, AFractionalGloryRoundsUp) {
    // Talents whose Glory gives half a skill at level 1.
    Engine::Json talents = Engine::AssetDatabase::Current().LoadJson("data/Talents/Talents.json");
    Engine::Json glory = Engine::AssetDatabase::Current().LoadJson("data/Talents/Glory.json");
    // Entry 0 belongs to level 1, so the player below gets 0.5. Cutting that off would leave 1
    // skill, while rounding up gives 2.
    glory["UpgradeAmountPerLevel"] = {0.5, 1.5};
    talents["Talents"][int(TalentType::Glory)] = glory;
    Engine::Json j = {
        {"name", "Talents"},
        {"components", Engine::Json::array({{{"$type", "TalentManager"}, {"_talentsData", talents}}})}};
    // The replacement manager has to exist before Seat, because the number of skills is settled
    // while the heroes are initialized.
    Engine::Instantiate(Engine::Template("tests/HalfGlory.json", j));
    PlayerPrefs::SetInt("GloryTalentLevel", 1);
    Seat(0, false);
    EXPECT_EQ(heroes->GetHero(0)->ActiveSkillsData().size(), 2u) << "1 + ceil(0.5)";
}

TEST_F(HeroManagerTest, AFourthComputerHeroIsLeftOutInsteadOfDrawingFromAnEmptyProfilePool) {
    Hero* player = SpawnHero(PlayerTemplate);
    std::vector<Hero*> npcs;
    for (const char* t : {BlueTemplate, OrangeTemplate, YellowTemplate, YellowTemplate})
        npcs.push_back(SpawnHero(t, {5, 0, 5}));
    // This test needs its own capture, as the one in Seat ends with that function and its warnings
    // could not be counted here.
    Engine::Log::Capture log(false);
    heroes->Initialize(player, npcs, false);
    EXPECT_EQ(heroes->NumberOfHeroes(), 4);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "is left out"), 1u);
    // The first three computer heroes take seats 1 to 3, so the last in the list is the one that
    // stays inactive.
    EXPECT_FALSE(npcs[3]->gameObject()->activeSelf());
    EXPECT_EQ(npcs[3]->HeroIndex(), 0) << "never set up";
}

TEST_F(HeroManagerTest, EnableAndDisableSwitchEveryHero) {
    // Two computer heroes and the player, so each loop below visits three heroes.
    Seat(2, true);
    for (auto& h : heroes->Heroes()) EXPECT_FALSE(h->movement()->IsEnabled()) << "heroes wait for the start";
    heroes->EnableHeroes();
    for (auto& h : heroes->Heroes()) {
        EXPECT_TRUE(h->movement()->IsEnabled());
        EXPECT_TRUE(h->shooter()->IsEnabled());
        EXPECT_TRUE(h->magnetCollider()->collider()->enabled());
    }
    // The magnet is not checked after this call; movement and shooter are the parts that must be
    // off.
    heroes->DisableHeroes();
    for (auto& h : heroes->Heroes()) {
        EXPECT_FALSE(h->movement()->IsEnabled());
        EXPECT_FALSE(h->shooter()->IsEnabled());
    }
}

}  // namespace
