/*
 * Checks which pieces a player owns and wears, and the JSON record that keeps them in the
 * "Equipment" preference. The manager holds six slots and an ordered inventory of shared pieces;
 * equipping and unequipping move the same object between the two, save once and send one event.
 * Most checks compare the record as exact text, so member order and spacing are part of what is
 * tested. Restart followed by a scene load stands for a new start of the game, where the record is
 * read, repaired if damaged, and backed up first.
 */
#include <gtest/gtest.h>

#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "FoundationFixture.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using Application::Data::Equipment::EquipmentDataManager;
using Application::Data::Equipment::EquipmentPieceType;
using Engine::PlayerPrefs;
using Game::Equipment::EquipmentPieceInstance;
using Piece = EquipmentDataManager::Piece;

// Catalogue Ids of the shipped pieces.
constexpr int LeatherCap = 11, IronHelm = 12, PaddedVest = 21, TravelBoots = 31, RingOfMight = 61;

// An empty slot is saved as this piece with Id -1 and not as null, so a slot list has six entries
// at all times.
const std::string Marker = R"({"Id":-1,"Level":-1,"IsNew":false})";
const std::string FirstRun = R"({"_equippedPieceInstances":[)" + Marker + "," + Marker + "," + Marker + "," +
                             Marker + "," + Marker + "," + Marker + R"(],"_inventoryPieceInstances":[]})";

class EquipmentTest : public AqTest::FoundationTest {
protected:
    // The manager is part of the first scene, so the base fixture has to be ready and the scene
    // loaded before a test can call equipment().
    void SetUp() override {
        FoundationTest::SetUp();
        LoadFirstScene();
    }
    // Looks the instance up at each call, because Restart and a new scene load put another manager
    // in its place; a reference kept from before would be stale.
    EquipmentDataManager& equipment() { return *EquipmentDataManager::Instance(); }
    // A piece made this way starts at Level 0 with IsNew true, as the saved text in the test of
    // the new flags shows.
    static Piece New(int id) { return std::make_shared<EquipmentPieceInstance>(id); }
    std::vector<int> InventoryIds() {
        std::vector<int> ids;
        for (auto& p : equipment().GetInventoryPieces()) ids.push_back(p->Id);
        return ids;
    }
    /// Number of saves and events while `action` runs.
    struct Counts {
        size_t saves = 0;
        int equipped = 0, unequipped = 0;
    };
    // Saves are counted by their log line, so the count depends on the wording "Saving Equipment:
    // ". Both listeners hold a reference to the local c and must be removed before it goes out of
    // scope, or a later event would write to a dead object.
    Counts Count(const std::function<void()>& action) {
        Counts c;
        auto a = equipment().OnPieceEquipped.Add([&] { ++c.equipped; });
        auto b = equipment().OnPieceUnEquipped.Add([&] { ++c.unequipped; });
        Engine::Log::Capture log;
        action();
        c.saves = log.Count(Engine::Log::Level::Info, "Saving Equipment: ");
        equipment().OnPieceEquipped.Remove(a);
        equipment().OnPieceUnEquipped.Remove(b);
        return c;
    }
};

TEST_F(EquipmentTest, TheFirstRunRecordIsSixEmptySlotsAndReSavesByteForByte) {
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"), FirstRun);
    for (int type = 0; type < 6; ++type) EXPECT_TRUE(equipment().IsSlotEmpty(EquipmentPieceType(type)));
    // False although all six slots are empty: the answer is about slots that a piece in the
    // inventory could fill, and there is none yet. It turns true in the next test once pieces are
    // added.
    EXPECT_FALSE(equipment().HasEmptySlots());
    EXPECT_FALSE(equipment().HasNewEquipmentPieces());
    // The six markers are separate objects.
    EXPECT_NE(equipment().GetSlotPiece(0), equipment().GetSlotPiece(1));

    Restart();
    Engine::Log::Capture log;
    rt().scenes().LoadSceneNow(0);
    // The record is expected back exactly as it was written, and saving it straight after the load
    // must not alter a character.
    EXPECT_TRUE(log.Contains("LoadEquipment: " + FirstRun + " | 0"));
    EquipmentDataManager::Instance()->SaveEquipment();
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"), FirstRun);
}

TEST_F(EquipmentTest, EquippingIntoAnOccupiedSlotSwapsThroughTheInventory) {
    Piece cap = New(LeatherCap), vest = New(PaddedVest), helm = New(IronHelm);
    equipment().AddPieceListToInventory({cap, vest, helm});
    EXPECT_TRUE(equipment().HasEmptySlots());

    Counts first = Count([&] { equipment().EquipPiece(cap); });
    EXPECT_EQ(equipment().GetSlotPiece(0), cap);
    // The cap leaves index 0 and the others move up. When the helm is equipped next, it leaves the
    // list and the displaced cap is added at the end, giving vest, cap.
    EXPECT_EQ(InventoryIds(), (std::vector<int>{PaddedVest, IronHelm}));
    Counts second = Count([&] { equipment().EquipPiece(helm); });
    EXPECT_EQ(equipment().GetSlotPiece(0), helm);
    EXPECT_EQ(InventoryIds(), (std::vector<int>{PaddedVest, LeatherCap}));
    EXPECT_EQ(equipment().GetInventoryPieces()[1], cap);  // the same object, not a copy
    // A swap touches the slot and the inventory but still counts as one change: one save and one
    // equipped event.
    for (const Counts& c : {first, second}) {
        EXPECT_EQ(c.saves, 1u);
        EXPECT_EQ(c.equipped, 1);
    }
    // A piece from outside the inventory still goes into its slot.
    Piece ring = New(RingOfMight);
    // The ring was not added to the inventory first, so the slot is filled and the inventory below
    // stays as it was.
    equipment().EquipPiece(ring);
    EXPECT_EQ(equipment().GetSlotPiece(int(EquipmentPieceType::Ring)), ring);
    EXPECT_EQ(InventoryIds(), (std::vector<int>{PaddedVest, LeatherCap}));
}

TEST_F(EquipmentTest, UnequippingMovesThePieceToTheEndOfTheInventory) {
    Piece boots = New(TravelBoots), vest = New(PaddedVest);
    equipment().AddPieceListToInventory({boots, vest});
    equipment().EquipPiece(boots);
    Counts c = Count([&] { equipment().UnEquipPiece(boots); });
    EXPECT_EQ(c.saves, 1u);
    EXPECT_EQ(c.unequipped, 1);
    EXPECT_TRUE(equipment().IsSlotEmpty(EquipmentPieceType::Boots));
    // Boots started at the front, ahead of the vest, so finding them at the back shows that the
    // old position is not restored.
    EXPECT_EQ(equipment().GetInventoryPieces().back(), boots);
}

// A piece the catalogue does not know, or one that is not in its slot, changes nothing: no save, no event.
TEST_F(EquipmentTest, RequestsThatCannotApplyChangeNothing) {
    Piece vest = New(PaddedVest), stranger = New(999);
    equipment().AddPieceListToInventory({vest, stranger});
    // Taken after the pieces are added, since adding saves as well; from here on the text must not
    // change.
    std::string before = PlayerPrefs::GetString("Equipment");
    // Three reasons to refuse: Id 999 is not in the catalogue, the vest lies in the inventory and
    // not in its slot, and a default piece has no catalogue entry to give it a slot.
    Counts equipUnknown = Count([&] { equipment().EquipPiece(stranger); });
    Counts unequipLoose = Count([&] { equipment().UnEquipPiece(vest); });
    Counts equipMarker = Count([&] { equipment().EquipPiece(std::make_shared<EquipmentPieceInstance>()); });
    for (const Counts& c : {equipUnknown, unequipLoose, equipMarker}) {
        EXPECT_EQ(c.saves, 0u);
        EXPECT_EQ(c.equipped + c.unequipped, 0);
    }
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"), before);
    EXPECT_TRUE(equipment().IsSlotEmpty(EquipmentPieceType::Armor));
    // An unknown piece is never offered for a slot.
    equipment().Clear();
    // The inventory was cleared first because the vest in it could fill the armor slot and would
    // make the answer true by itself.
    equipment().AddPieceToInventory(stranger);
    EXPECT_FALSE(equipment().HasEmptySlots());
}

TEST_F(EquipmentTest, AddingAListSavesOnceEvenWhenEmpty) {
    EXPECT_EQ(Count([&] { equipment().AddPieceListToInventory({New(11), New(21), New(31)}); }).saves, 1u);
    EXPECT_EQ(InventoryIds(), (std::vector<int>{11, 21, 31}));
    // An empty list adds nothing but is saved all the same, so callers get one save per call
    // whatever the length.
    EXPECT_EQ(Count([&] { equipment().AddPieceListToInventory({}); }).saves, 1u);
    EXPECT_EQ(InventoryIds().size(), 3u);
    Engine::Log::Capture log;
    equipment().SaveEquipment();
    // The number after the bar matches the three pieces in the inventory.
    EXPECT_TRUE(log.Contains("Saving Equipment: " + PlayerPrefs::GetString("Equipment") + " | 3"));
}

TEST_F(EquipmentTest, NewFlagsAreReadFromTheInventoryAndClearedInTheSave) {
    Piece cap = New(LeatherCap), vest = New(PaddedVest);
    equipment().AddPieceListToInventory({cap, vest});
    // Equipping does not reset the flag: the saved record below still has IsNew true for the cap,
    // while the vest's flag was cleared.
    equipment().EquipPiece(cap);
    equipment().UnsetNewEquipmentPiece(vest);
    EXPECT_FALSE(equipment().HasNewEquipmentPieces());  // the new cap sits in a slot
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"),
              R"({"_equippedPieceInstances":[{"Id":11,"Level":0,"IsNew":true},)" + Marker + "," + Marker +
                  "," + Marker + "," + Marker + "," + Marker +
                  R"(],"_inventoryPieceInstances":[{"Id":21,"Level":0,"IsNew":false}]})");
}

TEST_F(EquipmentTest, TheRecordAndTheUpgradeCountSurviveARestart) {
    Piece ring = New(RingOfMight);
    // Pieces are shared objects, so the level set here is the one that gets saved.
    ring->Level = 7;
    equipment().AddPieceToInventory(ring);
    equipment().EquipPiece(ring);
    equipment().AddPieceToInventory(New(PaddedVest));
    equipment().IncreaseNumberOfEquipmentUpgrades();
    std::string saved = PlayerPrefs::GetString("Equipment");
    Restart();
    LoadFirstScene();
    // The manager from before the restart is gone, so the new one is fetched by hand for the
    // checks that follow.
    auto& again = *EquipmentDataManager::Instance();
    EXPECT_EQ(again.GetSlotPiece(int(EquipmentPieceType::Ring))->Level, 7);
    EXPECT_EQ(again.GetInventoryPieces().size(), 1u);
    EXPECT_EQ(again.GetNumberOfEquipmentUpgrades(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"), saved);
}

// Saved text is outside input: whatever can be read is kept, the stored text goes to a backup key
// first, and the repaired record is sound from then on.
TEST_F(EquipmentTest, ADamagedRecordIsRepairedWithoutLosingWhatCanBeRead) {
    const std::string vest = R"({"Id":21,"Level":3,"IsNew":false})";
    struct Case {
        const char* name;
        std::string stored;
        std::string expected;
    };
    // Joins the entries as given, without filling up to six slots, so that it can also build
    // records that are too short. Record further down does fill up.
    auto record = [](std::vector<std::string> slots, std::vector<std::string> inventory) {
        std::string s = R"({"_equippedPieceInstances":[)";
        for (size_t i = 0; i < slots.size(); ++i) s += (i ? "," : "") + slots[i];
        s += R"(],"_inventoryPieceInstances":[)";
        for (size_t i = 0; i < inventory.size(); ++i) s += (i ? "," : "") + inventory[i];
        return s + "]}";
    };
    const std::string helm = R"({"Id":12,"Level":29,"IsNew":false})";
    const std::vector<std::string> empty6(6, Marker);
    // Repair works entry by entry. Missing slots are filled with markers, and levels are held
    // within 0 to 29, so 45 becomes 29 and -3 becomes 0. A value of the wrong type falls back to
    // its default, which turns Level "3" into 0. A vest found in the first slot moves to the
    // inventory. Entries without a usable Id, markers in the inventory included, are dropped. Text
    // that does not parse ends as the first-run record.
    const Case cases[] = {
        {"not JSON at all", "{\"_equippedPieceInstances\":[{\"Id\":", FirstRun},
        {"fewer than six slots", record({helm, Marker, Marker, Marker}, {vest}),
         record({helm, Marker, Marker, Marker, Marker, Marker}, {vest})},
        {"a value of the wrong type", record(empty6, {R"({"Id":21,"Level":"3","IsNew":1})", vest}),
         record(empty6, {R"({"Id":21,"Level":0,"IsNew":false})", vest})},
        {"unexpected members",
         R"({"_equippedPieceInstances":[)" + helm +
             R"(],"Owner":"Robin","_inventoryPieceInstances":[{"Id":21,"Level":3,"IsNew":false,"Colour":"red"}]})",
         record({helm, Marker, Marker, Marker, Marker, Marker}, {vest})},
        {"levels outside 0..29",
         record({R"({"Id":12,"Level":45,"IsNew":false})", Marker, Marker, Marker, Marker, Marker},
                {R"({"Id":21,"Level":-3,"IsNew":true})"}),
         record({helm, Marker, Marker, Marker, Marker, Marker}, {R"({"Id":21,"Level":0,"IsNew":true})"})},
        {"a piece in another kind's slot", record({vest, Marker, Marker, Marker, Marker, Marker}, {}),
         record(empty6, {vest})},
        {"unreadable entries", record(empty6, {"5", R"({"Level":2})", vest, Marker}), record(empty6, {vest})},
        {"no inventory", R"({"_equippedPieceInstances":[)" + helm + "]}",
         record({helm, Marker, Marker, Marker, Marker, Marker}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PlayerPrefs::DeleteAll();  // no backup of an earlier case
        // An unrelated key, there to show that the repair leaves the other preferences alone.
        PlayerPrefs::SetInt("Gold", 77);
        PlayerPrefs::SetString("Equipment", c.stored);
        Engine::Log::Capture log;
        rt().scenes().LoadSceneNow(0);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "LoadEquipment: the saved equipment was repaired"),
                  1u);
        // The backup must hold the damaged text exactly, since the main key has been overwritten
        // with the repaired one.
        EXPECT_EQ(PlayerPrefs::GetString("EquipmentBackup"), c.stored);
        EXPECT_EQ(PlayerPrefs::GetString("Equipment"), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 77);
        Restart();
        Engine::Log::Capture again;
        // A second start reads the repaired record. No warning at all may appear, so one repair
        // has to be enough.
        rt().scenes().LoadSceneNow(0);
        EXPECT_EQ(again.Count(Engine::Log::Level::Warning), 0u);
    }
}

// Fills the slots up to six with markers, so a case names only the leading ones; entries past the
// sixth would be left out.
std::string Record(const std::vector<std::string>& slots, const std::vector<std::string>& inventory) {
    std::string s = R"({"_equippedPieceInstances":[)";
    for (size_t i = 0; i < 6; ++i) s += (i ? "," : "") + (i < slots.size() ? slots[i] : Marker);
    s += R"(],"_inventoryPieceInstances":[)";
    for (size_t i = 0; i < inventory.size(); ++i) s += (i ? "," : "") + inventory[i];
    return s + "]}";
}

// A content update may renumber or drop catalogue pieces: what the player owns stays in the record,
// unchanged, and simply plays no part until the catalogue knows it again.
TEST_F(EquipmentTest, PiecesTheCatalogueDoesNotKnowAreKeptAndPlayNoPart) {
    const std::string lost = R"({"Id":555,"Level":6,"IsNew":false})";
    const std::string stored =
        Record({lost}, {R"({"Id":777,"Level":2,"IsNew":true})", R"({"Id":12,"Level":1,"IsNew":false})"});
    Restart();
    PlayerPrefs::SetString("Equipment", stored);
    Engine::Log::Capture log;
    rt().scenes().LoadSceneNow(0);
    // An unknown Id is warned about but does not count as damage. One message lists them all,
    // slots before inventory, and there is no repair, no backup and no change to the stored text.
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "no catalogue piece has the Id 555, 777"), 1u);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "repaired"), 0u);
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"), stored);
    EXPECT_FALSE(PlayerPrefs::HasKey("EquipmentBackup"));

    // The known helm takes the slot; the unknown piece goes to the inventory and is still saved.
    Piece helm = equipment().GetInventoryPieces()[1];
    // The helm is at index 1, behind the unknown 777. Equipping it pushes the unknown 555 out of
    // the slot to the end of the inventory, which gives 777, 555.
    equipment().EquipPiece(helm);
    EXPECT_EQ(equipment().GetSlotPiece(0), helm);
    EXPECT_EQ(InventoryIds(), (std::vector<int>{777, 555}));
    // Five slots are empty now, but neither remaining piece is known to the catalogue, so none can
    // be offered for them.
    EXPECT_FALSE(equipment().HasEmptySlots());
    Restart();
    LoadFirstScene();
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"), Record({R"({"Id":12,"Level":1,"IsNew":false})"},
                                                          {R"({"Id":777,"Level":2,"IsNew":true})", lost}));
}

// Two starts that each find the record damaged: every piece is still owned afterwards, and each stored
// text is kept under its own backup key.
TEST_F(EquipmentTest, TwoDamagedStartsKeepEveryPieceAndEveryBackup) {
    const std::string unknown = R"({"Id":777,"Level":0,"IsNew":true})";
    // Level 45 is the only damage. The unknown 777 is kept as it is, and the first start lowers
    // the level to 29.
    const std::string first = Record({}, {unknown, R"({"Id":21,"Level":45,"IsNew":false})"});
    Restart();
    PlayerPrefs::SetString("Equipment", first);
    LoadFirstScene();
    const std::string repaired = Record({}, {unknown, R"({"Id":21,"Level":29,"IsNew":false})"});
    EXPECT_EQ(PlayerPrefs::GetString("Equipment"), repaired);

    // Damaged again before the next start, in another way.
    const std::string second =
        Record({R"({"Id":12,"Level":-2,"IsNew":false})"}, {unknown, R"({"Id":21,"Level":29,"IsNew":false})"});
    // The fault is now the helm's level of -2, which becomes 0. As EquipmentBackup already holds
    // the first text, this one has to go under the next key, and the first must stay unchanged.
    PlayerPrefs::SetString("Equipment", second);
    Restart();
    Engine::Log::Capture log;
    rt().scenes().LoadSceneNow(0);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "kept under EquipmentBackup2"), 1u);
    EXPECT_EQ(
        PlayerPrefs::GetString("Equipment"),
        Record({R"({"Id":12,"Level":0,"IsNew":false})"}, {unknown, R"({"Id":21,"Level":29,"IsNew":false})"}));
    EXPECT_EQ(PlayerPrefs::GetString("EquipmentBackup"), first);
    EXPECT_EQ(PlayerPrefs::GetString("EquipmentBackup2"), second);

    // The same damaged text once more adds no third copy.
    PlayerPrefs::SetString("Equipment", second);
    // The text equals the one under EquipmentBackup2, so a record that breaks the same way at
    // every start does not pile up copies.
    Restart();
    LoadFirstScene();
    EXPECT_FALSE(PlayerPrefs::HasKey("EquipmentBackup3"));
}

}  // namespace
