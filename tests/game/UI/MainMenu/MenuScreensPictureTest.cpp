#include <gtest/gtest.h>

#include <filesystem>

#include "MenuScreenFixture.h"
#include "UI/MainMenu/EquipmentPieceDetail.h"
#include "UI/MainMenu/EquipmentScreen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::Color;

/// The shipped menu drawn offscreen at a window size, entered as a player enters it.
class MenuPicture : public AqTest::OffscreenTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void Configure(Engine::RuntimeOptions& o) const override {
        OffscreenTest::Configure(o);
        o.windowWidth = GetParam().first;
        o.windowHeight = GetParam().second;
    }
    bool EnterMenu() {
        if (auto* r = rt().Get<Engine::RenderSystem>(); !r || !r->active()) return false;
        rt().scenes().LoadSceneNow(0);
        Frames(1);
        using Store = Application::Data::Equipment::EquipmentDataManager;
        using Kind = Application::Data::Equipment::EquipmentPieceType;
        auto& store = *Store::Instance();
        auto own = [&](int id, int level, bool isNew) {
            auto piece = std::make_shared<Game::Equipment::EquipmentPieceInstance>(id);
            piece->Level = level;
            piece->IsNew = isNew;
            store.AddPieceToInventory(piece);
            return piece;
        };
        store.EquipPiece(own(12, 4, false));  // iron helm
        store.EquipPiece(own(61, 2, false));  // ring of might
        for (int id : {21, 31, 41, 51}) own(id, 0, id == 31);
        auto& currency = *Application::Data::Currency::CurrencyDataManager::Instance();
        currency.GainGold(120);
        currency.GainMaterials(Kind::Helm, 3);
        Engine::PlayerPrefs::SetInt("Node", 1);
        Engine::PlayerPrefs::SetInt("GloryTalentLevel", 1);
        Engine::PlayerPrefs::SetInt("NumberOfTalentUpgrades", 1);
        rt().scenes().LoadSceneNow(1, Engine::LoadSceneMode::Single);
        Frames(12);  // the battle tab has grown
        return true;
    }
    void Tap(const char* name) { Engine::GameObject::Find(name)->GetComponent<Engine::Button>()->Press(); }
    Engine::Bitmap Shot(const std::string& file) {
        auto* renderer = rt().Get<Engine::RenderSystem>();
        const auto dir = std::filesystem::path(AQ_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        renderer->SaveScreenshot(dir / (file + "-" + std::to_string(GetParam().first) + ".png"));
        return renderer->ReadPixels();
    }
    /// Pixels inside a widget (its central 80 %) that pass a test.
    template <class F>
    static int Inside(const Engine::Bitmap& img, Engine::GameObject* widget, F&& test) {
        auto c = widget->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const float w = c[2].x - c[0].x, h = c[2].y - c[0].y;
        int count = 0;
        for (int y = int(c[0].y + h * 0.1f); y < int(c[2].y - h * 0.1f); ++y)
            for (int x = int(c[0].x + w * 0.1f); x < int(c[2].x - w * 0.1f); ++x)
                if (x >= 0 && y >= 0 && x < img.width && y < img.height && test(img.PixelFromBottom(x, y)))
                    ++count;
        return count;
    }
    static int Area(Engine::GameObject* widget) {
        auto c = widget->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return int((c[2].x - c[0].x) * 0.8f * (c[2].y - c[0].y) * 0.8f);
    }
    static Engine::GameObject* Child(Engine::GameObject* root, const std::string& path) {
        return root->transform()->Find(path)->gameObject();
    }
};

bool Near(const Color& c, float r, float g, float b, float tolerance = 0.08f) {
    return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
}
bool White(const Color& c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

// The EQUIPMENT tab, the detail popup over it and the PATH tab, as a player sees them, at the window's size
// and at the reference resolution.
TEST_P(MenuPicture, TheEquipmentTabItsDetailPopupAndThePathTabDrawWhatTheyHold) {
    if (!EnterMenu()) GTEST_SKIP() << "no offscreen GL on this machine";
    SCOPED_TRACE("the equipment tab");
    Tap("EquipmentTab");
    Frames(10);  // the tab has grown
    Engine::Bitmap img = Shot("EquipmentTab");
    auto* screen = Engine::GameObject::Find("EquipmentScreen");
    auto* panel = Child(screen, "Screen/HeroPanel");
    // A filled slot: its tile and the piece's own colours; an empty one: the dark frame only.
    auto* helm = Child(panel, "SlotHelm");
    EXPECT_GT(Inside(img, helm, [](const Color& c) { return Near(c, 0.73f, 0.76f, 0.81f); }), Area(helm) / 12)
        << "the grey iron helm";
    auto* cape = Child(panel, "SlotCape");
    EXPECT_GT(Inside(img, cape, [](const Color& c) { return Near(c, 0.10f, 0.125f, 0.28f, 0.05f); }),
              Area(cape) / 2)
        << "an empty slot's dark frame";
    EXPECT_GT(Inside(img, Child(panel, "Attack"), White), 40) << "the attack total";
    // Four inventory pieces on their tiles, one with the new badge.
    auto* grid = Child(screen, "Screen/Inventory/Grid");
    ASSERT_EQ(grid->transform()->childCount(), 4u);
    for (Engine::Transform* piece : grid->transform()->children())
        EXPECT_GT(
            Inside(img, piece->gameObject(), [](const Color& c) { return c.b > 0.45f && c.b > c.r + 0.15f; }),
            Area(piece->gameObject()) / 5);
    auto red = [](const Color& c) { return c.r > 0.9f && c.g < 0.35f && c.b < 0.4f; };
    EXPECT_GT(Inside(img, Child(grid->transform()->GetChild(1)->gameObject(), "Visual/NewBadge"), red), 10);
    // Each material counter shows its golden kind picture.
    for (const char* kind : {"Helm", "Armor", "Boots", "Cape", "Locket", "Ring"})
        EXPECT_GT(
            Inside(img,
                   Child(screen, std::string("Screen/Materials/Material") + kind + "/Counter/Visual/Icon"),
                   [](const Color& c) { return Near(c, 1.0f, 0.82f, 0.48f, 0.1f); }),
            10)
            << kind;
    // The EQUIPMENT tab's badge: the new boots and the free slots.
    EXPECT_GT(
        Inside(img,
               Engine::GameObject::Find("EquipmentTab")->transform()->Find("Badge/Indicator")->gameObject(),
               red),
        20);

    SCOPED_TRACE("the detail popup");
    Child(screen, "Screen/HeroPanel/SlotHelm/Piece")->GetComponent<Engine::Button>()->Press();
    Seconds(0.3);
    img = Shot("EquipmentDetail");
    auto* window = Engine::FindObjectOfType<UI::MainMenu::EquipmentPieceDetail>()
                       ->transform()
                       ->Find("Window")
                       ->gameObject();
    EXPECT_GT(Inside(img, window, [](const Color& c) { return Near(c, 0.17f, 0.21f, 0.44f, 0.06f); }),
              Area(window) / 4)
        << "the window's panel";
    EXPECT_GT(Inside(img, Child(window, "Header"), White), 60) << "the title";
    EXPECT_GT(Inside(img, Child(window, "PieceHolder"),
                     [](const Color& c) { return Near(c, 0.73f, 0.76f, 0.81f); }),
              100)
        << "the piece";
    // 120 gold against a price of 90: white; the upgrade button lit, since 3 helm materials pay for it.
    EXPECT_GT(Inside(img, Child(window, "Cost/Gold/Amount"), White), 30);
    EXPECT_GT(Inside(img, Child(window, "LevelUpButton"),
                     [](const Color& c) { return Near(c, 1.0f, 0.78f, 0.23f); }),
              Area(Child(window, "LevelUpButton")) / 3);
    EXPECT_GT(Inside(img, Child(window, "UnEquipButton"),
                     [](const Color& c) { return Near(c, 1.0f, 0.6f, 0.24f); }),
              Area(Child(window, "UnEquipButton")) / 3)
        << "a slot piece offers UnEquip";

    SCOPED_TRACE("the path tab");
    Tap("PathTab");
    Frames(10);  // the tab has grown
    img = Shot("PathTab");
    screen = Engine::GameObject::Find("PathScreen");
    auto* glory = Child(screen, "Cards/CardGlory");
    auto purple = [](const Color& c) { return c.r > 0.45f && c.b - c.g > 0.3f; };
    EXPECT_GT(Inside(img, Child(glory, "Visual/Icon"), purple), Area(Child(glory, "Visual/Icon")) / 4)
        << "the obtained Glory shows its icon";
    EXPECT_EQ(Inside(img, Child(screen, "Cards/CardPower/Visual/Icon"), purple), 0)
        << "a locked card does not";
    EXPECT_GT(Inside(img, Child(screen, "UpgradeButton/Visual/Plate"),
                     [](const Color& c) { return Near(c, 0.36f, 0.38f, 0.52f); }),
              Area(Child(screen, "UpgradeButton")) / 4)
        << "120 gold does not pay the second price (140): the button is off";
    EXPECT_GT(Inside(img, Child(screen, "UpgradeButton/Visual/CostPlate/Cost"),
                     [](const Color& c) { return c.r > 0.9f && c.g < 0.2f && c.b < 0.2f; }),
              20)
        << "the price in red";
    EXPECT_FALSE(Child(screen, "LockPanel")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(WindowAndReference, MenuPicture,
                         testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.first); });

}  // namespace
