/*
 * Runs the equipment screen, its detail popup and the tab badge on the real catalogue, with stores
 * that the tests fill by hand. A typical test puts pieces and currency in the stores, opens the
 * screen, presses buttons, then compares three things: the stores, the saved preferences and what
 * the widgets show. Changes made straight in a store after Open() are followed by Refresh(), while
 * those made through the popup must show by themselves. Analytics events go to a recorder, so
 * their content and order can be checked too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MenuScreenFixture.h"
#include "UI/MainMenu/EquipmentPieceDetail.h"
#include "UI/MainMenu/EquipmentScreen.h"
#include "UI/MainMenu/EquipmentUpgradeAvailableManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "support/StoreDamage.h"

namespace {

Engine::Color Hex(const char* text) {
    Engine::Color c;
    Engine::Color::TryParseHex(text, c);
    return c;
}

using UI::MainMenu::EquipmentPieceButton;
using UI::MainMenu::EquipmentPieceDetail;
using UI::MainMenu::EquipmentScreen;

// Shipped catalogue pieces: every one costs 30 gold and 1 material at level 0, 450 and 6 at level 28.
constexpr int IronHelm = 12, LeatherCap = 11, ChainMail = 22, TravelBoots = 31, RingOfMight = 61;

/// The EQUIPMENT tab's screen on the shipped content, with the analytics client recorded.
class EquipmentScreenTest : public AqTest::MenuScreenTest<AqTest::EngineTest> {
protected:
    // The screen and popup are looked up after the spawn, as they are part of the template. Tests
    // use the pointers without a null check, so Open() must come first.
    void Open() {
        root_ = SpawnScreen("templates/UI/Menu/EquipmentScreen.json");
        screen_ = Engine::FindObjectOfType<EquipmentScreen>();
        detail_ = Engine::FindObjectOfType<EquipmentPieceDetail>();
    }
    EquipmentPieceButton* Slot(const char* kind) {
        return At(root_, std::string("Screen/HeroPanel/Slot") + kind + "/Piece")
            ->GetComponent<EquipmentPieceButton>();
    }
    // Follows the grid's child order, which is what the order checks rely on. Buttons that are
    // inactive or being destroyed are passed over, so those left from before a refresh are not
    // counted.
    std::vector<EquipmentPieceButton*> Inventory() {
        std::vector<EquipmentPieceButton*> out;
        for (Engine::Transform* t : At(root_, "Screen/Inventory/Grid")->transform()->children())
            if (t->gameObject()->activeSelf() && !t->gameObject()->IsDestroying())
                out.push_back(t->gameObject()->GetComponent<EquipmentPieceButton>());
        return out;
    }
    // A part that does not exist counts as not shown, so a wrong part name gives false and not a
    // crash.
    static bool Shown(EquipmentPieceButton* b, const char* part) {
        Engine::GameObject* g = At(b->gameObject(), std::string("Visual/") + part);
        return g && g->activeSelf();
    }
    static std::string TextOf(Engine::GameObject* root, const std::string& path) {
        return At(root, path)->GetComponent<Engine::Text>()->text();
    }
    std::string DetailText(const char* path) {
        return TextOf(detail_->gameObject(), std::string("Window/") + path);
    }
    /// Taps a piece and waits until the popup's buttons are connected.
    void OpenDetail(EquipmentPieceButton* b) {
        b->button()->Press();
        // Longer than the 0.2 seconds the popup takes to connect its buttons; a press before that
        // would do nothing.
        Seconds(0.3);
    }
    void PressLevelUp() {
        At(detail_->gameObject(), "Window/LevelUpButton")->GetComponent<Engine::Button>()->Press();
    }
    std::vector<std::string> TransactionLog() const { return AqTest::TransactionLog(analytics_); }

    // Must stay declared before analytics_, which takes it in its constructor: members are built
    // in the order of declaration.
    AqTest::ServiceCalls calls_;
    AqTest::RecordingAnalytics analytics_{calls_};
    Engine::GameObject* root_ = nullptr;
    EquipmentScreen* screen_ = nullptr;
    EquipmentPieceDetail* detail_ = nullptr;
};

TEST_F(EquipmentScreenTest, ShowsTheSlotsTheInventoryInRecordOrderAndTheHerosTotals) {
    Open();
    for (const char* kind : {"Helm", "Armor", "Boots", "Cape", "Locket", "Ring"}) {
        EXPECT_TRUE(Shown(Slot(kind), "Empty")) << kind;
        EXPECT_FALSE(Slot(kind)->isEnabled()) << "an empty slot cannot be tapped";
    }
    EXPECT_TRUE(Inventory().empty());
    EXPECT_EQ(TextOf(root_, "Screen/HeroPanel/Attack/Value"), "12") << "the hero's own values";
    EXPECT_EQ(TextOf(root_, "Screen/HeroPanel/Health/Value"), "120");

    // The helm makes the health 120 + 25 = 145. The ring makes the attack 12 + 2 = 14, before its
    // percentage is added.
    Store().EquipPiece(Own(IronHelm, 3));  // +25 hit points at level 3
    Store().EquipPiece(Own(RingOfMight));  // +2 attack, and a percentage of it
    Own(ChainMail, 0, true);               // new
    Own(LeatherCap, 4);                    // its kind's slot is taken
    Own(TravelBoots, 1);                   // its kind's slot is free
    screen_->Refresh();
    Frames(1);
    EXPECT_TRUE(Shown(Slot("Helm"), "Filled"));
    // Levels are stored from 0 and shown from 1, so the stored level 3 reads Lv.4.
    EXPECT_EQ(TextOf(Slot("Helm")->gameObject(), "Visual/Filled/LevelPlate/Level"), "Lv.4");
    auto inventory = Inventory();
    ASSERT_EQ(inventory.size(), 3u);
    // The two equipped pieces are left out and the rest keep the order in which they were added.
    // The chain mail is badged for being new and the boots for their free slot; the leather cap is
    // neither new nor without a rival in its slot.
    const std::pair<int, bool> expected[] = {{ChainMail, true}, {LeatherCap, false}, {TravelBoots, true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(inventory[i]->EquipmentPieceInstance()->Id, expected[i].first);
        EXPECT_EQ(Shown(inventory[i], "NewBadge"), expected[i].second) << "new, or its slot is free";
    }
    // Read from the catalogue instead of written here, so the check follows the content. Index 0
    // is the ring's level.
    const float percent =
        float(Store().GetEquipmentPieceData(RingOfMight)->EquipmentBoosts()[0]->EquipmentBoostPerLevel()[0]);
    EXPECT_EQ(TextOf(root_, "Screen/HeroPanel/Attack/Value"),
              std::to_string(int(std::ceil(14 + 14 * percent / 100))))
        << "rounded up";
    EXPECT_EQ(TextOf(root_, "Screen/HeroPanel/Health/Value"), "145");
}

TEST_F(EquipmentScreenTest, TheUpgradeArrowShowsOnlyBelowTheTopLevelWhenTheUpgradeIsPaidFor) {
    struct Case {
        int level, gold, materials;
        bool arrow;
    };
    Open();
    // The first row holds exactly the price. The next two are one gold and one material short, and
    // the last has plenty but is at level 29, the top.
    for (Case c : {Case{28, 450, 6, true}, Case{28, 449, 6, false}, Case{28, 450, 5, false},
                   Case{29, 9999, 99, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << ", gold " << c.gold << ", materials " << c.materials);
        // Gains add up and pieces stay in the record, so both stores are emptied before each row.
        Currency().Clear();
        Currency().GainGold(c.gold);
        Currency().GainMaterials(Kind::Helm, c.materials);
        Store().Clear();
        Store().EquipPiece(Own(IronHelm, c.level));
        screen_->Refresh();
        EXPECT_EQ(Shown(Slot("Helm"), "UpgradeArrow"), c.arrow);
    }
}

// Upgrading pays in gold and the piece's material, raises the piece by one level, saves the record,
// counts the upgrade, reports it, and leaves the popup open on the new level.
TEST_F(EquipmentScreenTest, AnUpgradePaysRaisesSavesCountsAndReportsInOrder) {
    Currency().GainGold(100);
    Currency().GainMaterials(Kind::Helm, 5);
    auto helm = Own(IronHelm);
    Store().EquipPiece(helm);
    Open();
    OpenDetail(Slot("Helm"));
    EXPECT_EQ(DetailText("Header/Title"), "Iron Helm");
    // Drops anything recorded while opening, so that the log below holds the upgrade alone.
    analytics_.events.clear();
    PressLevelUp();
    Frames(1);
    EXPECT_EQ(helm->Level, 1);
    // The price at level 0 is 30 gold and 1 material: 100 - 30 = 70, and 5 - 1 = 4 below.
    EXPECT_EQ(Currency().CurrentGold(), 70);
    EXPECT_EQ(Currency().CurrentMaterials(Kind::Helm), 4);
    // Looks in the saved text, not in the piece in memory, to prove that the new level was
    // written.
    EXPECT_NE(Engine::PlayerPrefs::GetString("Equipment").find(R"({"Id":12,"Level":1,"IsNew":false})"),
              std::string::npos);
    EXPECT_EQ(Store().GetNumberOfEquipmentUpgrades(), 1);
    // The order is part of the check: the upgrade first, then the gold spent, then the material.
    // Each spend carries the amount as a negative number and the balance after it.
    EXPECT_EQ(TransactionLog(), (std::vector<std::string>{"equipment upgrade Iron Helm 1 1 1",
                                                          "equipment spend Gold Gold -30 70",
                                                          "equipment spend HelmMaterial HelmMaterial -1 4"}));
    EXPECT_EQ(DetailText("Cost/Gold/Amount"), "70/45") << "the next level's price";
    EXPECT_EQ(TextOf(Slot("Helm")->gameObject(), "Visual/Filled/LevelPlate/Level"), "Lv.2");

    // A piece whose upgrade costs no material reports the gold alone.
    analytics_.events.clear();
    // With a material cost of 0 the log has two entries, the upgrade and the gold, and no third
    // for the material.
    screen_->SendAnalytics(helm, 45, 0, *Store().GetEquipmentPieceData(IronHelm));
    EXPECT_EQ(TransactionLog().size(), 2u);
}

// The popup's button may be pressed again before anything refreshed, and the handler may be reached
// with the price no longer covered: an upgrade is paid for once, or refused with nothing spent.
TEST_F(EquipmentScreenTest, AnUpgradeIsNeverFree) {
    // The first two upgrades cost 30 + 45 = 75, so the gold would cover a second one; if it went
    // through, the cause could not be a lack of money.
    Currency().GainGold(100);  // enough for two
    Currency().GainMaterials(Kind::Helm, 5);
    auto helm = Own(IronHelm);
    Store().EquipPiece(helm);
    Open();
    OpenDetail(Slot("Helm"));
    PressLevelUp();
    PressLevelUp();  // within the popup's 0.2 s: its handler is disconnected
    Frames(1);
    EXPECT_EQ(helm->Level, 1);
    EXPECT_EQ(Currency().CurrentGold(), 70);
    // Leaves 70 - 50 = 20, below the 45 that the next level costs.
    Currency().RemoveGold(50);
    Engine::Log::Capture log;
    // Called directly, past the popup's button, so the handler's own check of the price is what
    // refuses.
    screen_->EquipmentPieceDetailPanel_OnLevelUpButtonClicked(helm);  // 20 gold against 45
    EXPECT_EQ(helm->Level, 1);
    EXPECT_EQ(Currency().CurrentMaterials(Kind::Helm), 4) << "nothing spent";
    EXPECT_EQ(Store().GetNumberOfEquipmentUpgrades(), 1);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "cannot be upgraded now"), 1u);

    Currency().GainGold(9999);
    Currency().GainMaterials(Kind::Helm, 99);
    // The level is set on the piece itself, and gold and material are plentiful, so the top level
    // is the one reason left to refuse.
    helm->Level = 29;
    screen_->EquipmentPieceDetailPanel_OnLevelUpButtonClicked(helm);
    EXPECT_EQ(helm->Level, 29) << "the top level";
    EXPECT_EQ(Currency().CurrentGold(), 20 + 9999);

    // An upgrade the store cannot save (a full disk) is paid nowhere and kept nowhere: a later save of
    // the record in memory would otherwise store the level unpaid.
    helm->Level = 1;
    // Writes level 1 to the preferences, so the saved text checked below has a known level to
    // keep.
    Store().SaveEquipment();
    // Refusing this one key makes the store drop the whole batch it belongs to. The level, the
    // gold and the material must then all stand as they were: 1, 10019 and 103.
    AqTest::RefuseWritesOf(Engine::PreferencesStore::Current().file(), "NumberOfEquipmentUpgrades");
    Engine::Log::Capture failed;
    screen_->EquipmentPieceDetailPanel_OnLevelUpButtonClicked(helm);
    EXPECT_EQ(helm->Level, 1);
    EXPECT_EQ(Currency().CurrentGold(), 20 + 9999);
    EXPECT_EQ(Currency().CurrentMaterials(Kind::Helm), 4 + 99);
    EXPECT_NE(Engine::PlayerPrefs::GetString("Equipment").find(R"({"Id":12,"Level":1,)"), std::string::npos);
    EXPECT_EQ(failed.Count(Engine::Log::Level::Error, "dropped a batch"), 1u);
}

TEST_F(EquipmentScreenTest, ThePopupShowsThePriceTheBaseStatTheBonusesAndTheRightButtons) {
    struct Case {
        const char* name;
        int level, gold;
        bool inSlot;
        std::string goldLine;
        bool levelUp;
    };
    // The gold price in these rows is 30 + 15 for each level: 330 at level 20 and 465 at level 29.
    // An amount that falls short is coloured red in the text. In the last row the gold is enough,
    // but the top level still keeps the button disabled.
    const Case cases[] = {
        {"short of gold", 20, 120, false, "<color=#FF1F09>120</color>/330", false},
        {"exactly enough", 20, 330, false, "330/330", true},
        {"in its slot, at the top level", 29, 9999, true, "9999/465", false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Currency().Clear();
        Currency().GainGold(c.gold);
        Currency().GainMaterials(Kind::Armor, 50);
        Store().Clear();
        auto mail = Own(ChainMail, c.level);
        if (c.inSlot) Store().EquipPiece(mail);
        screen_->Refresh();
        // A piece in its slot is no longer in the inventory, so the popup is opened from wherever
        // the piece is now. The mail is the one piece owned, hence index 0.
        OpenDetail(c.inSlot ? Slot("Armor") : Inventory()[0]);
        EXPECT_EQ(DetailText("Cost/Gold/Amount"), c.goldLine);
        auto* levelUp = At(detail_->gameObject(), "Window/LevelUpButton")
                            ->GetComponent<UI::MainMenu::LevelUpPieceButton>();
        // The enabled flag and the plate's colour are checked apart, as either could be left from
        // the row before: the same popup serves all three.
        EXPECT_EQ(levelUp->isEnabled(), c.levelUp);
        EXPECT_EQ(At(detail_->gameObject(), "Window/LevelUpButton/Visual/Plate")
                      ->GetComponent<Engine::Image>()
                      ->color(),
                  c.levelUp ? Hex("FFC83A") : Hex("5C6285"));
        EXPECT_EQ(At(detail_->gameObject(), "Window/UnEquipButton")->activeSelf(), c.inSlot);
        EXPECT_EQ(At(detail_->gameObject(), "Window/EquipButton")->activeSelf(), !c.inSlot);
        EXPECT_EQ(At(detail_->gameObject(), "Window/EquipButton/Visual/Badge")->activeSelf(), !c.inSlot)
            << "the armour slot is free";
        EXPECT_TRUE(At(detail_->gameObject(), "Window/HpCounter")->activeSelf());
        EXPECT_FALSE(At(detail_->gameObject(), "Window/AttackCounter")->activeSelf());
        // The base value is 10 at level 0 and grows by 5 a level, so 110 at level 20 and 155 at
        // level 29.
        EXPECT_EQ(DetailText("HpCounter/Plate/Value"), std::to_string(10 + 5 * c.level));
        const auto& boosts = Store().GetEquipmentPieceData(ChainMail)->EquipmentBoosts();
        // The bonus values are indexed by the stored level, and every line ends in a carriage
        // return and a newline, the last one too.
        EXPECT_EQ(DetailText("BonusBox/Bonus"),
                  "+" + std::to_string(boosts[0]->EquipmentBoostPerLevel()[size_t(c.level)]) +
                      "% armor\r\n+" + std::to_string(boosts[1]->EquipmentBoostPerLevel()[size_t(c.level)]) +
                      "% max HP\r\n");
        detail_->Hide();
        // Lets the popup finish closing before the next row opens it again.
        Seconds(0.3);
    }
}

TEST_F(EquipmentScreenTest, EquippingAndUnequippingMovePiecesAndTheBadgeFollows) {
    // The record order is cap, helm, mail. With the cap equipped, the inventory starts as helm,
    // then mail.
    auto cap = Own(LeatherCap);
    Store().EquipPiece(cap);
    auto helm = Own(IronHelm, 2);
    Own(ChainMail);
    auto* badgeRoot =
        AqTest::Spawn(R"({"$template": "templates/UI/Menu/EquipmentTabBadge.json", "name": "Badge"})");
    Open();
    Frames(1);
    auto* badge = At(badgeRoot, "Indicator");
    EXPECT_TRUE(badge->activeSelf()) << "the chain mail fits the free armour slot";

    OpenDetail(Inventory()[0]);  // the iron helm
    At(detail_->gameObject(), "Window/EquipButton")->GetComponent<Engine::Button>()->Press();
    Frames(1);
    // The same piece object must be in the slot, not another with an equal Id.
    EXPECT_EQ(Store().GetSlotPiece(int(Kind::Helm)), helm);
    auto inventory = Inventory();
    ASSERT_EQ(inventory.size(), 2u);
    EXPECT_EQ(inventory[0]->EquipmentPieceInstance()->Id, ChainMail);
    EXPECT_EQ(inventory[1]->EquipmentPieceInstance(), cap) << "the old helm goes to the end";

    // The inventory has changed since the last press, so index 0 is now the chain mail.
    OpenDetail(Inventory()[0]);
    At(detail_->gameObject(), "Window/EquipButton")->GetComponent<Engine::Button>()->Press();
    Frames(1);
    // The leather cap is all that is left in the inventory, and the iron helm holds its slot.
    EXPECT_FALSE(badge->activeSelf()) << "nothing fits a free slot, nothing is new";
    OpenDetail(Slot("Armor"));
    At(detail_->gameObject(), "Window/UnEquipButton")->GetComponent<Engine::Button>()->Press();
    Frames(1);
    EXPECT_TRUE(Store().IsSlotEmpty(Kind::Armor));
    // A piece taken off goes to the end of the inventory, as the replaced cap did, and its free
    // slot lights the badge again.
    EXPECT_EQ(Inventory().back()->EquipmentPieceInstance()->Id, ChainMail);
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(EquipmentScreenTest, NewFlagsClearWhenAPieceIsOpenedAndWhenTheScreenIsLeft) {
    // Fills the helm slot, so that the two new pieces are badged for being new and not for a free
    // slot; otherwise the badges would stay on after the flags clear.
    Store().EquipPiece(Own(IronHelm));
    auto first = Own(LeatherCap, 0, true);
    auto second = Own(IronHelm, 0, true);
    auto* badgeRoot =
        AqTest::Spawn(R"({"$template": "templates/UI/Menu/EquipmentTabBadge.json", "name": "Badge"})");
    Open();
    Frames(1);
    auto* badge = At(badgeRoot, "Indicator");
    EXPECT_TRUE(badge->activeSelf());
    // Index 0 is the leather cap, the first piece added that is not equipped.
    OpenDetail(Inventory()[0]);
    EXPECT_FALSE(first->IsNew);
    // The cleared flag must reach the saved record at once, not wait until the screen is left.
    EXPECT_NE(Engine::PlayerPrefs::GetString("Equipment").find(R"({"Id":11,"Level":0,"IsNew":false})"),
              std::string::npos);
    EXPECT_FALSE(Shown(Inventory()[0], "NewBadge")) << "refreshed at once; its slot is taken";
    EXPECT_TRUE(badge->activeSelf()) << "the other piece is still new";

    int unset = 0;
    // Added after the first piece was opened, so it counts just the call made on leaving the
    // screen.
    screen_->OnPiecesUnsetAsNew.Add([&] { ++unset; });
    // Turning the screen's object off is what counts as leaving it. The second piece was never
    // opened, so its flag can be cleared by nothing else here.
    screen_->gameObject()->SetActive(false);
    EXPECT_FALSE(second->IsNew);
    EXPECT_EQ(unset, 1);
    EXPECT_FALSE(badge->activeSelf());
}

// A saved piece the catalogue no longer knows stays in the record but opens nothing and buys nothing.
TEST_F(EquipmentScreenTest, APieceWithoutCatalogueDataOpensNoDetailAndCannotBeUpgraded) {
    Currency().GainGold(500);
    // The gold is plentiful and the level is 0, so the missing catalogue entry is what must stop
    // the upgrade.
    auto stray = Own(999);
    Engine::Log::Capture log;
    Open();
    ASSERT_EQ(Inventory().size(), 1u);
    OpenDetail(Inventory()[0]);
    // The popup takes its piece when it is filled, so null here means the tap stopped before that.
    EXPECT_EQ(detail_->EquipmentPieceInstance(), nullptr) << "the detail was not filled";
    // Skips the popup, which holds no piece, to show that the handler also refuses on its own.
    screen_->EquipmentPieceDetailPanel_OnLevelUpButtonClicked(stray);
    EXPECT_EQ(stray->Level, 0);
    EXPECT_EQ(Currency().CurrentGold(), 500);
    // A lower bound, because the check is that the Id is reported, not how many steps report it.
    EXPECT_GE(log.Count(Engine::Log::Level::Warning, "Id 999"), 2u);
}

}  // namespace
