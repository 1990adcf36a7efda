/*
 * Checks that gold, materials, talent levels, switches and the player's name are stored under
 * fixed keys, come back after a restart as intended, and read as usable values when the stored
 * data is damaged. The first scene is loaded before each test body, so the managers are reached
 * through their singletons and their start-up writes are already in the store. A test either acts
 * through a manager and inspects PlayerPrefs, or writes to the store and reads through a manager.
 * After Restart() the first scene has to be loaded again before a manager is used.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Player/PlayerDataManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Data/Settings/SettingsDataManager.h"
#include "Application/Data/Talent/TalentsDataManager.h"
#include "FoundationFixture.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "support/StoreDamage.h"

namespace {

using namespace Application::Data;
using Currency::CurrencyDataManager;
using Engine::PlayerPrefs;
using Equipment::EquipmentPieceType;
using Player::PlayerDataManager;
using Settings::SettingsDataManager;
using Talent::TalentsDataManager;
using Unit::Hero::Talent::TalentType;

class SavedStateTest : public AqTest::FoundationTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the scene load goes through the engine that
        // rt() returns.
        FoundationTest::SetUp();
        LoadFirstScene();
    }
    // Looks the instance up on each call instead of holding a reference, so it can be used again
    // after a restart.
    CurrencyDataManager& currency() { return *CurrencyDataManager::Instance(); }
    TalentsDataManager& talents() { return *TalentsDataManager::Instance(); }
};

TEST_F(SavedStateTest, GoldChangesAreStoredAndAnnouncedWithTheNewTotal) {
    // Collects the total passed with each announcement, to be compared as a whole list at the end.
    std::vector<int> announced;
    currency().OnGoldUpdated.Add([&](int total) { announced.push_back(total); });
    struct Step {
        bool gain;
        int amount;
        int expected;
    };
    // The steps share one running total, so their order matters: 100 less 30 is 70, and removing
    // 500 from that gives 0, not -430. The last step takes 10 from 5 and also ends at 0.
    const Step steps[] = {
        {true, 100, 100},         {false, 30, 70},
        {false, 500, 0},                               // removing more than held stores 0
        {true, INT_MAX, INT_MAX}, {true, 1, INT_MAX},  // no overflow
        {false, INT_MAX, 0},      {true, 5, 5},
        {true, -10, 0},  // a negative gain never leaves less than 0
    };
    std::vector<int> expected;
    for (const Step& s : steps) {
        s.gain ? currency().GainGold(s.amount) : currency().RemoveGold(s.amount);
        EXPECT_EQ(currency().CurrentGold(), s.expected);
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), s.expected);
        // One announcement is expected per step even if the total stays the same, as when 1 is
        // gained at INT_MAX.
        expected.push_back(s.expected);
    }
    EXPECT_EQ(announced, expected);
}

TEST_F(SavedStateTest, MaterialsUseOneKeyPerKindAndRaiseNothing) {
    bool announced = false;
    currency().OnGoldUpdated.Add([&](int) { announced = true; });
    // Ordered by the values 0 to 5 of EquipmentPieceType, because the loops below use one index
    // both as the kind and as the position of its key.
    const char* keys[] = {"HelmMaterials", "ArmorMaterials",  "BootsMaterials",
                          "CapeMaterials", "LocketMaterials", "RingMaterials"};
    // The amounts 1 to 6 differ, so two kinds that shared a key would show up as a wrong number.
    for (int kind = 0; kind < 6; ++kind) currency().GainMaterials(EquipmentPieceType(kind), kind + 1);
    for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(PlayerPrefs::GetInt(keys[kind]), kind + 1) << keys[kind];
    // Ring holds 6, so taking 2 leaves 4. Helm holds 1, so taking 5 stops at 0.
    currency().RemoveMaterials(EquipmentPieceType::Ring, 2);
    currency().RemoveMaterials(EquipmentPieceType::Helm, 5);
    EXPECT_EQ(currency().CurrentMaterials(EquipmentPieceType::Ring), 4);
    EXPECT_EQ(currency().CurrentMaterials(EquipmentPieceType::Helm), 0);
    // A kind outside Helm..Ring does nothing and reads 0.
    currency().GainMaterials(EquipmentPieceType(6), 9);
    // The values -1 and 6 lie just outside the two ends of the range.
    currency().RemoveMaterials(EquipmentPieceType(-1), 9);
    EXPECT_EQ(currency().CurrentMaterials(EquipmentPieceType(6)), 0);
    EXPECT_FALSE(announced);

    // Gaining gold does raise the event, so the flag is reset before Clear(). Clear() must then
    // stay silent although it takes the gold from 40 to 0.
    currency().GainGold(40);
    announced = false;
    currency().Clear();
    EXPECT_FALSE(announced);
    EXPECT_EQ(currency().CurrentGold(), 0);
    // The default of -1 tells a stored 0 from a missing key: Clear() has to leave zeros behind,
    // not delete the keys.
    for (const char* key : keys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
}

TEST_F(SavedStateTest, TalentLevelsLiveUnderTheirKeysAndRecoverUnderInspire) {
    // Ordered by the TalentType values 0 to 8, which the loop uses as indexes.
    const char* keys[] = {"StrengthTalentLevel", "PowerTalentLevel",   "ArmorTalentLevel",
                          "AgileTalentLevel",    "InspireTalentLevel", "GloryTalentLevel",
                          "MagnetTalentLevel",   "LightTalentLevel",   "BootsTalentLevel"};
    for (int type = 0; type < 9; ++type) {
        EXPECT_EQ(talents().GetTalentLevel(TalentType(type)), 0);
        talents().IncreaseTalentLevel(TalentType(type));
        EXPECT_EQ(PlayerPrefs::GetInt(keys[type]), 1) << keys[type];
    }
    // Inspire already stands at 1 from the loop, so raising Recover under the same key makes it 2.
    talents().IncreaseTalentLevel(TalentType::Recover);
    EXPECT_EQ(PlayerPrefs::GetInt("InspireTalentLevel"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("RecoverTalentLevel"));

    // The upgrade count is separate from the levels: the ten increases above have left it at 0.
    EXPECT_EQ(talents().GetNumberOfTalentUpgrades(), 0);
    talents().IncreaseNumberOfTalentUpgrades();
    talents().IncreaseNumberOfTalentUpgrades();
    EXPECT_EQ(PlayerPrefs::GetInt("NumberOfTalentUpgrades"), 2);
}

TEST_F(SavedStateTest, AnUnknownTalentThrowsAndWritesNothing) {
    EXPECT_THROW(talents().GetTalentLevel(TalentType(9)), Engine::NotImplementedException);
    EXPECT_THROW(talents().IncreaseTalentLevel(TalentType(-1)), Engine::NotImplementedException);
    // These keys belong to the two ends of the talent range. An index forced into the range
    // instead of being refused would have written one of them.
    for (const char* key : {"StrengthTalentLevel", "BootsTalentLevel"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
}

// Saved data is outside input: a damaged level never reads outside the talent tables, and a stored
// integer too wide for an int is treated like one that fits but is out of range.
TEST_F(SavedStateTest, DamagedTalentCountsAreKeptInsideTheTables) {
    // The stored value is a long long so that a case can hold a number beyond what SetInt() takes.
    struct Case {
        const char* key;
        long long stored;
        std::function<int()> read;
        int expected;
    };
    // A value above the top reads as the top and one below 0 reads as 0. The top differs by
    // talent: 7 for Glory reads 2, while 5 for Boots is left alone. An upgrade count of 99 reads
    // 40, the last index into 41 prices.
    const Case cases[] = {
        {"GloryTalentLevel", -4, [&] { return talents().GetTalentLevel(TalentType::Glory); }, 0},
        {"GloryTalentLevel", 7, [&] { return talents().GetTalentLevel(TalentType::Glory); },
         2},  // top level 2
        {"GloryTalentLevel", INT_MAX, [&] { return talents().GetTalentLevel(TalentType::Glory); }, 2},
        {"GloryTalentLevel", LLONG_MAX, [&] { return talents().GetTalentLevel(TalentType::Glory); }, 2},
        {"BootsTalentLevel", 5, [&] { return talents().GetTalentLevel(TalentType::Boots); },
         5},  // at the top: sound
        {"NumberOfTalentUpgrades", 99, [&] { return talents().GetNumberOfTalentUpgrades(); },
         40},  // 41 prices
        {"NumberOfTalentUpgrades", -1, [&] { return talents().GetNumberOfTalentUpgrades(); }, 0},
        {"NumberOfTalentUpgrades", LLONG_MIN, [&] { return talents().GetNumberOfTalentUpgrades(); }, 0},
        {"Gold", -50, [&] { return currency().CurrentGold(); }, 0},
        {"CapeMaterials", -2, [&] { return currency().CurrentMaterials(EquipmentPieceType::Cape); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // A bystander value, checked at the end of the round to show that neither the damage nor
        // its handling touched the rest of the store.
        PlayerPrefs::SetInt("PowerTalentLevel", 3);
        // Clears what an earlier case left under the same key.
        PlayerPrefs::SetInt(c.key, 0);
        bool wide = c.stored < INT_MIN || c.stored > INT_MAX;
        // SetInt() takes an int, so a wide value has to be put into the store's file directly.
        if (wide)
            AqTest::WriteRawPreference(saveDir_ / Engine::PreferencesStore::FileName, c.key, 1, c.stored);
        else
            PlayerPrefs::SetInt(c.key, int(c.stored));
        // Started after the writes, so that the warnings counted are those of the read.
        Engine::Log::Capture log;
        EXPECT_EQ(c.read(), c.expected);
        // A wide value is warned about twice: outside the int range, then outside the table.
        size_t warnings = wide ? 2 : c.expected == c.stored ? 0 : 1;
        // For example, Glory at 7 gives one warning, at LLONG_MAX two, and Boots at 5 none.
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, c.key), warnings);
        EXPECT_EQ(PlayerPrefs::GetInt("PowerTalentLevel"), 3);  // every other value is kept
    }
}

// A value of the wrong kind reads as the default, as a missing one would, but with a warning naming
// the key: a text flag no longer replays the tutorial silently.
TEST_F(SavedStateTest, AValueOfTheWrongKindWarnsNamingTheKey) {
    auto& progression = *Progression::ProgressionDataManager::Instance();
    auto& settings = *SettingsDataManager::Instance();
    struct Case {
        const char* key;
        std::function<void()> store;
        std::function<bool()> readsAsDefault;
    };
    // The stored values look convertible on purpose: the text "3" must not become level 3, nor
    // 250.0 become 250 gold. The switches are kept as text, so the integer 1 is the wrong kind for
    // MusicOn and reads as off.
    const Case cases[] = {
        {"TutorialCleared", [] { PlayerPrefs::SetString("TutorialCleared", "1"); },
         [&] { return !progression.HasClearedTutorial(); }},
        {"Gold", [] { PlayerPrefs::SetFloat("Gold", 250.0f); },
         [&] { return currency().CurrentGold() == 0; }},
        {"StrengthTalentLevel", [] { PlayerPrefs::SetString("StrengthTalentLevel", "3"); },
         [&] { return talents().GetTalentLevel(TalentType::Strength) == 0; }},
        {"MusicOn", [] { PlayerPrefs::SetInt("MusicOn", 1); }, [&] { return !settings.IsMusicOn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.store();
        Engine::Log::Capture log;
        EXPECT_TRUE(c.readsAsDefault());
        // The quotes tie the match to the full key name in the message.
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, std::string("'") + c.key + "'"), 1u);
    }
}

TEST_F(SavedStateTest, SwitchesAreWrittenOnWhenMissingAndKeptOtherwise) {
    // SetUp() has loaded the first scene on a fresh save, so both switches are already written.
    EXPECT_EQ(PlayerPrefs::GetString("SoundsOn"), "1");
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), "1");
    auto& settings = *SettingsDataManager::Instance();
    // Switched off through the manager, so the start-up after the restart must keep the "0" and
    // not put the switch back on.
    settings.SaveMusicOn(false);
    PlayerPrefs::SetString("SoundsOn", "");
    Restart();
    LoadFirstScene();
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), "0");
    EXPECT_EQ(PlayerPrefs::GetString("SoundsOn"), "1");
    EXPECT_FALSE(SettingsDataManager::Instance()->IsMusicOn());
    PlayerPrefs::SetString("SoundsOn", "yes");  // anything but "1" is off
    // The manager is already running when the text changes, so this shows that the switch is read
    // from the store at the time of the call.
    EXPECT_FALSE(SettingsDataManager::Instance()->AreSoundsOn());
}

TEST_F(SavedStateTest, ThePlayerIsNamedHeroAtEveryStart) {
    EXPECT_EQ(PlayerDataManager::Instance()->GetPlayerName(), "Hero");
    // The new name is stored at once but lasts until the next start, which writes "Hero" over it.
    PlayerDataManager::Instance()->SetPlayerName("Robin");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Robin");
    Restart();
    LoadFirstScene();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Hero");
}

TEST_F(SavedStateTest, ProgressSurvivesARestart) {
    // No explicit save follows these changes, so they must reach the store without one before the
    // engine restarts.
    currency().GainGold(250);
    currency().GainMaterials(EquipmentPieceType::Boots, 3);
    talents().IncreaseTalentLevel(TalentType::Magnet);
    Restart();
    LoadFirstScene();
    EXPECT_EQ(CurrencyDataManager::Instance()->CurrentGold(), 250);
    EXPECT_EQ(CurrencyDataManager::Instance()->CurrentMaterials(EquipmentPieceType::Boots), 3);
    EXPECT_EQ(TalentsDataManager::Instance()->GetTalentLevel(TalentType::Magnet), 1);
}

// A later scene that holds its own copy: the copy removes its component and does no start-up work; the
// first instance stays, with its listeners.
TEST_F(SavedStateTest, ACopyInALaterSceneRemovesItselfAndKeepsTheFirst) {
    // Kept as a plain pointer so that identity can be compared once the copy has come and gone.
    CurrencyDataManager* first = CurrencyDataManager::Instance().Get();
    int heard = 0;
    first->OnGoldUpdated.Add([&](int) { ++heard; });
    // Differs from the "Hero" that start-up writes, so a copy that did its start-up work would be
    // noticed.
    PlayerDataManager::Instance()->SetPlayerName("Robin");
    rt().scenes().LoadSceneNow(1);  // a whole-scene load: the kept managers survive it

    Engine::GameObject* later =
        Spawn("LaterScene", {{{"$type", "CurrencyDataManager"}}, {{"$type", "PlayerDataManager"}}});
    // One frame lets the removal finish, and would also give a copy that stayed the chance to
    // start.
    Frames(1);
    // The components go, but the object that held them remains and can still be asked.
    EXPECT_TRUE(later->components().empty());
    EXPECT_EQ(CurrencyDataManager::Instance().Get(), first);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Robin");  // the copy wrote no name
    // A count of exactly 1 shows that the listener is still attached and is called once per
    // change.
    CurrencyDataManager::Instance()->GainGold(1);
    EXPECT_EQ(heard, 1);
}

}  // namespace
