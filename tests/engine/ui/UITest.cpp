/*
 * Runs the UI on a small content scene and checks its layout, its routing of presses and its
 * placing of changed trees. The fixture loads the scene and runs one frame before each test; tests
 * then find widgets by name, change them, and read corners back in screen pixels or queue finger
 * events, whose effects show in the log shared through Recorder. Queued input is followed by a
 * frame to take effect, while layout can also be brought up to date with UpdateLayout. The later
 * tests build further trees from inline JSON or in code beside the loaded scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Template.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

// Content names its components by "$type", so this test-only type has to be registered before a
// scene that uses it is read.
AQ_REGISTER_COMPONENT(Recorder)

using namespace Engine;

namespace {

class UITest : public AqTest::EngineTest {
protected:
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "ui"; }
    void SetUp() override {
        EngineTest::SetUp();
        // The log is static and outlives a test, so entries left by an earlier one must go before
        // the exact comparisons below.
        Recorder::Log().clear();
        rt().scenes().LoadSceneNow(0);
        // One frame lets the UI place the scene, because most tests read corners straight away
        // without calling UpdateLayout.
        Frames(1);
    }
    /// Screen pixel of a widget's centre.
    static Vector2 CentreOf(const std::string& name) {
        // The name must exist and belong to a widget with a RectTransform: neither the lookup nor
        // the cast is checked before use.
        auto* r = dynamic_cast<RectTransform*>(GameObject::Find(name)->transform());
        auto c = r->GetWorldCorners();
        // Corners 0 and 2 are the lower left and upper right, so their midpoint is the centre.
        return Vector2((c[0] + c[2]) * 0.5f);
    }
    void Tap(Vector2 p) {
        Input* input = rt().Get<Input>();
        // Press and release go into separate frames, so the press has been handled before the
        // release arrives. Both use finger 0, which makes them one touch.
        input->Queue({PlatformEvent::Kind::FingerDown, 0, p});
        Frames(1);
        input->Queue({PlatformEvent::Kind::FingerUp, 0, p});
        Frames(1);
    }
};

TEST_F(UITest, ScreenCanvasScalesTheReferenceResolutionToTheWindow) {
    struct Case {
        int w, h;
        float scale;
    };
    // Both windows have the same 9:16 shape, so fitting by width or by height gives the same
    // factor. At 540 by 960 the factor is 0.5: the corner widget ends 10 pixels from the right
    // edge, at 530, and is 50 pixels wide.
    for (Case c : {Case{540, 960, 0.5f}, Case{1080, 1920, 1.0f}}) {
        Screen::SetSize(c.w, c.h);
        rt().Get<UISystem>()->UpdateLayout();
        auto* canvas = GameObject::Find("Canvas")->GetComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        // 20 canvas units in from the top-right corner, 100 units wide.
        auto* corner = dynamic_cast<RectTransform*>(GameObject::Find("Corner")->transform());
        auto k = corner->GetWorldCorners();
        EXPECT_NEAR(k[2].x, float(c.w) - 20 * c.scale, 0.01f);
        EXPECT_NEAR(k[2].y, float(c.h) - 20 * c.scale, 0.01f);
        EXPECT_NEAR(k[2].x - k[0].x, 100 * c.scale, 0.01f);
    }
}

TEST_F(UITest, TopmostWidgetWinsAndPointerUpComesBeforeTheClick) {
    Button* over = GameObject::Find("Over")->GetComponent<Button>();
    Button* under = GameObject::Find("Under")->GetComponent<Button>();
    int overClicks = 0, underClicks = 0;
    over->onClick.Add([&] {
        ++overClicks;
        Recorder::Log().push_back("over:code");
    });
    under->onClick.Add([&] { ++underClicks; });
    // Where the two overlap, the later sibling (drawn on top) takes the press; its label does not
    // catch presses, so a tap on the text still reaches the button.
    Tap(CentreOf("Over"));
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    // Comparing the whole list fixes the order: the release is reported before the click, and the
    // listener logged as "over:bound" runs before the one added here.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"over:down", "over:up", "over:bound", "over:code"}));
    Recorder::Log().clear();
    // The left edge of Under is not covered.
    auto* r = dynamic_cast<RectTransform*>(GameObject::Find("Under")->transform());
    // Corner 0 is the lower left and y grows upwards, so adding 10 pixels on both axes lands just
    // inside the widget.
    Vector2 left = Vector2(r->GetWorldCorners()[0]) + Vector2(10, 10);
    Tap(left);
    EXPECT_EQ(underClicks, 1);
    // The listener added to Under only counts, so its click shows in underClicks and not in the
    // log.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"under:down", "under:up"}));
}

TEST_F(UITest, ReleasingOffTheButtonDoesNotClick) {
    Button* over = GameObject::Find("Over")->GetComponent<Button>();
    int clicks = 0;
    over->onClick.Add([&] { ++clicks; });
    Input* input = rt().Get<Input>();
    input->Queue({PlatformEvent::Kind::FingerDown, 0, CentreOf("Over")});
    Frames(1);
    // The release lands on another widget, yet the log below still expects "over:up": the widget
    // that took the press is told of its end, and only the click is withheld.
    input->Queue({PlatformEvent::Kind::FingerUp, 0, CentreOf("Ghost")});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"over:down", "over:up"}));
}

TEST_F(UITest, GroupsThatDoNotBlockRaycastsLetPressesThroughAndDisabledButtonsIgnoreThem) {
    // Ghost's group does not block: the full-screen background behind it gets the press.
    Tap(CentreOf("Ghost"));
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"back:down", "back:up"}));
    Recorder::Log().clear();
    Button* over = GameObject::Find("Over")->GetComponent<Button>();
    int clicks = 0;
    over->onClick.Add([&] { ++clicks; });
    over->SetInteractable(false);
    Tap(CentreOf("Over"));
    EXPECT_EQ(clicks, 0);
    // The button's own switch goes back on first, so the next tap can be refused only because of
    // the group added to the canvas above it.
    over->SetInteractable(true);
    GameObject::Find("Canvas")->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(CentreOf("Over"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, FingersOnWidgetsBelongToTheUi) {
    Input* input = rt().Get<Input>();
    std::vector<int> downs;
    input->onFingerDown.Add([&](const Finger& f) { downs.push_back(f.index); });
    // The background fills the screen and would take the press at (5, 5) too; with it off, finger
    // 1 touches no widget and must reach the game's listener.
    GameObject::Find("Back")->SetActive(false);
    input->Queue({PlatformEvent::Kind::FingerDown, 0, CentreOf("Over")});
    input->Queue({PlatformEvent::Kind::FingerDown, 1, {5, 5}});
    Frames(1);
    EXPECT_EQ(downs, std::vector<int>{1});
    // Fatal on failure, because the next line indexes the list. The finger on the widget is kept
    // out of onFingerDown but is still listed, marked as started over the UI.
    ASSERT_EQ(input->fingers().size(), 2u);
    EXPECT_TRUE(input->fingers()[0].startedOverGui);
}

TEST_F(UITest, RowGivesEachChildItsMinimumPlusAShareOfTheRest) {
    rt().Get<UISystem>()->UpdateLayout();
    auto width = [](const char* n) {
        return dynamic_cast<RectTransform*>(GameObject::Find(n)->transform())->rect().width;
    };
    auto left = [](const char* n) {
        return dynamic_cast<RectTransform*>(GameObject::Find(n)->transform())->GetWorldCorners()[0].x;
    };
    // 600 wide, 40 padding, 20 spacing: 540 for 400 of minimums; 140 left, shared evenly.
    EXPECT_NEAR(width("A"), 100 + 140.0f / 3, 0.01f);
    // The three children have minimums of 100, 200 and 100, so each gets 140 / 3, about 46.67, on
    // top: A is 146.67 wide and B 246.67.
    EXPECT_NEAR(width("B"), 200 + 140.0f / 3, 0.01f);
    float scale = GameObject::Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
    // Widths are in canvas units but corners are in screen pixels, hence the factor. The 10 is one
    // gap; the two gaps between three children make up the 20 of spacing.
    EXPECT_NEAR(left("B") - left("A"), (width("A") + 10) * scale, 0.01f);
    // A larger minimum widens that child at once (the tab bar grows its chosen tab this way).
    GameObject::Find("B")->GetComponent<LayoutElement>()->SetMinWidth(300);
    rt().Get<UISystem>()->UpdateLayout();
    // The minimums now add up to 500, which leaves 40 of the 540 to share: B becomes 300 + 13.33.
    EXPECT_NEAR(width("B"), 300 + 40.0f / 3, 0.01f);
}

// A canvas <prefix>Root with a bar anchored to its top, holding a rectangle anchored to the bar's left
// middle (<prefix>Left) and one to its bottom centre (<prefix>Under).
Template NestedAnchorTree(const std::string& prefix) {
    // Each '@' stands for the prefix, which keeps names apart when trees share a scene, since
    // tests look objects up by name.
    std::string json = R"({"name": "@Root", "transform": {"$type": "RectTransform"},
        "components": [{"$type": "Canvas"}],
        "children": [{"name": "@Bar", "transform": {"$type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [1, 1],
                                                    "_pivot": [0.5, 1], "_sizeDelta": [0, 180]},
          "children": [{"name": "@Left", "transform": {"$type": "RectTransform", "_anchorMin": [0, 0.5], "_anchorMax": [0, 0.5],
                                                       "_pivot": [0, 0.5], "_anchoredPosition": [24, 6], "_sizeDelta": [400, 100]}},
                       {"name": "@Under", "transform": {"$type": "RectTransform", "_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0],
                                                        "_sizeDelta": [200, 40]}}]}]})";
    // The search restarts at the beginning after each replacement, so the prefix must not contain
    // '@' itself or the loop would not end.
    for (size_t at; (at = json.find('@')) != std::string::npos;) json.replace(at, 1, prefix);
    return Template("inline", Json::parse(json));
}

// Read from content, a rectangle anchored inside a parent that is itself anchored keeps its anchored
// position: the tree is placed as a whole once it is read, whatever moved first.
TEST_F(UITest, NestedAnchorsReadFromContentPlaceTheirChildren) {
    GameObject* g = Instantiate(NestedAnchorTree("Nested"));
    Frames(1);
    float scale = g->GetComponent<Canvas>()->scaleFactor();
    auto corners = [](const char* n) {
        return dynamic_cast<RectTransform*>(GameObject::Find(n)->transform())->GetWorldCorners();
    };
    float top = float(Screen::height());
    EXPECT_NEAR(corners("NestedLeft")[0].x, 24 * scale, 0.01f);
    // The bar hangs from the top edge and is 180 high, so its left middle is 90 down. The offset
    // raises the rectangle by 6 and half its height of 100 lies below that point, so its lower
    // edge is 134 units down.
    EXPECT_NEAR(corners("NestedLeft")[0].y, top - (90 - 6 + 50) * scale, 0.01f);
    // The anchor is the bar's lower edge, 180 down, and half of the 40 height hangs below it: 200
    // units.
    EXPECT_NEAR(corners("NestedUnder")[0].y, top - (180 + 20) * scale, 0.01f);
}

// The UI places again only what changed since its last placing; after every kind of change the trees
// stand where placing them all again would put them.
TEST_F(UITest, AfterEveryChangeTheTreesStandWherePlacingThemAllAgainWouldPutThem) {
    GameObject* root = Instantiate(NestedAnchorTree("Placed"));
    GameObject* other = GameObject::CreateWith<RectTransform>("OtherRoot");
    other->AddComponent<Canvas>();
    GameObject* panel = GameObject::CreateWith<RectTransform>("OtherPanel", other->transform());
    // With the pivot in a corner, a child made with default anchors is placed away from the local
    // origin. The last check of this test needs that to tell a placed child from one left at zero.
    dynamic_cast<RectTransform*>(panel->transform())->SetPivot({0, 0});
    Frames(1);
    auto rect = [](const char* name) {
        return dynamic_cast<RectTransform*>(GameObject::Find(name)->transform());
    };
    // Every rectangle of a tree: its local position and size, as the UI left them.
    auto poses = [](GameObject* top) {
        // The walk depends only on the hierarchy, so two lists taken without a change of parents
        // between them line up entry by entry.
        std::vector<std::pair<Vector3, Vector2>> out;
        std::vector<Transform*> open{top->transform()};
        while (!open.empty()) {
            auto* r = dynamic_cast<RectTransform*>(open.back());
            open.pop_back();
            out.push_back({r->localPosition(), r->size()});
            for (Transform* c : r->children()) open.push_back(c);
        }
        return out;
    };
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"nothing", [] {}},
        {"moved from outside",
         [&] {
             rect("PlacedBar")->SetLocalPosition({13.37f, -7.71f, 0});
         }},
        {"a child of a moved one moved",
         [&] {
             rect("PlacedLeft")->SetLocalPosition({-3.3f, 1.1f, 0});
         }},
        {"made under a placed rectangle",
         [&] { GameObject::CreateWith<RectTransform>("PlacedMade", rect("PlacedBar")); }},
        {"reparented", [&] { rect("PlacedUnder")->SetParent(rect("PlacedLeft")); }},
        {"made under a canvas switched off, then on",
         [&] {
             other->SetActive(false);
             GameObject::CreateWith<RectTransform>("OtherMade", panel->transform());
             // A frame passes while the canvas is off, so switching it on has to count as a change
             // that gets the new rectangle placed.
             Frames(1);
             other->SetActive(true);
         }},
        {"sized anew",
         [&] {
             rect("PlacedBar")->SetSizeDelta({-40, 120});
         }},
        {"moved to the other canvas with its child",
         [&] { rect("PlacedLeft")->SetParent(panel->transform(), false); }},
        {"and back", [&] { rect("PlacedLeft")->SetParent(rect("PlacedBar")); }},
        {"made outside any canvas", [&] { GameObject::CreateWith<RectTransform>("LooseMade"); }},
        {"brought under a canvas", [&] { rect("LooseMade")->SetParent(panel->transform(), false); }},
    };
    // The changes run in order on the same trees and build on each other: "and back" undoes the
    // move before it, and LooseMade must exist before it is brought under a canvas.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        Frames(1);
        for (GameObject* top : {root, other}) {
            // What the frame left is recorded before Refresh places the tree again, and the two
            // must be equal without a tolerance. Both trees are compared each time, since a change
            // may take a rectangle from one to the other.
            const auto placed = poses(top);
            dynamic_cast<RectTransform*>(top->transform())->Refresh();
            EXPECT_EQ(poses(top), placed);
        }
    }
    // If neither the frame nor Refresh had placed a new rectangle, the comparison above would
    // still hold; a position other than zero rules that out.
    for (const char* made : {"PlacedMade", "OtherMade", "LooseMade"})
        EXPECT_NE(rect(made)->localPosition(), Vector3(0.0f)) << made << " is placed from its anchors";
}

// The root canvases are worked out again only when something they depend on changed: each change
// below alters which of two overlapping screen canvases takes a press.
TEST_F(UITest, PressesFollowTheCanvasesAfterEveryChangeOfTheirHierarchy) {
    // Both canvases get the same sorting order, so their order in the hierarchy decides which is
    // on top. The image is stretched over its whole canvas, so a press at the screen centre meets
    // it.
    auto canvas = [](const char* name) {
        return Instantiate(Template("inline", Json::parse(std::string(R"({"name": ")") + name +
                                                          R"(", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "Canvas", "_sortingOrder": 50}],
            "children": [{"name": ")" + name + R"(Image", "transform": {"$type": "RectTransform",
                "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
              "components": [{"$type": "Image"}]}]})")));
    };
    GameObject* a = canvas("FirstCanvas");
    GameObject* b = canvas("SecondCanvas");
    GameObject* holder = GameObject::CreateWith<RectTransform>("PlainHolder");
    Frames(1);
    auto* ui = rt().Get<UISystem>();
    const Vector2 centre(float(Screen::width()) / 2, float(Screen::height()) / 2);
    auto pressed = [&] {
        GameObject* g = ui->Raycast(centre);
        return g ? g->name() : std::string("nothing");
    };
    EXPECT_EQ(pressed(), "SecondCanvasImage") << "the later of equal sorting orders is on top";
    const struct {
        const char* change;
        std::function<void()> make;
        const char* top;
    } changes[] = {
        {"root order", [&] { b->transform()->SetAsFirstSibling(); }, "FirstCanvasImage"},
        {"under a plain object, now last", [&] { a->transform()->SetParent(holder->transform()); },
         "FirstCanvasImage"},
        {"its holder first", [&] { holder->transform()->SetAsFirstSibling(); }, "SecondCanvasImage"},
        {"its holder last", [&] { holder->transform()->SetAsLastSibling(); }, "FirstCanvasImage"},
        {"a switched-off canvas above it", [&] { holder->AddComponent<Canvas>()->SetEnabled(false); },
         "SecondCanvasImage"},
        {"that canvas gone", [&] { Object::DestroyImmediate(holder->GetComponent<Canvas>()); },
         "FirstCanvasImage"},
        {"marked for destruction", [&] { Object::Destroy(holder); }, "SecondCanvasImage"},
    };
    // No frame runs between a change and the raycast, so the raycast itself must notice the
    // change; a holder merely marked for destruction must already stop counting. The steps build
    // on each other: once FirstCanvas is under the holder, moving the holder alone reorders the
    // two canvases.
    for (const auto& c : changes) {
        c.make();
        EXPECT_EQ(pressed(), c.top) << c.change;
    }
}

// A grid told to shrink to fit draws all its children inside its rectangle, as large as they fit.
TEST_F(UITest, AGridThatShrinksToFitKeepsEveryChildInside) {
    // At full size a 300 by 200 rectangle holds three columns and two rows of these cells, six in
    // all, so twelve children force the grid to shrink.
    Json grid =
        Json::parse(R"({"name": "Grid", "transform": {"$type": "RectTransform", "_sizeDelta": [300, 200]},
        "components": [{"$type": "GridLayoutGroup", "_cellSize": [100, 100], "_shrinkToFit": true}], "children": []})");
    for (int i = 0; i < 12; ++i)
        grid["children"].push_back(
            {{"name", "Cell" + std::to_string(i)}, {"transform", {{"$type", "RectTransform"}}}});
    Json root = {{"name", "GridCanvas"},
                 {"transform", {{"$type", "RectTransform"}}},
                 {"components", Json::array({{{"$type", "Canvas"}}})},
                 {"children", Json::array({grid})}};
    GameObject* g = Instantiate(Template("inline", root));
    rt().Get<UISystem>()->UpdateLayout();
    auto box = dynamic_cast<RectTransform*>(g->transform()->GetChild(0))->GetWorldCorners();
    for (Transform* cell : g->transform()->GetChild(0)->children()) {
        auto c = dynamic_cast<RectTransform*>(cell)->GetWorldCorners();
        EXPECT_GE(c[0].x, box[0].x - 0.01f);
        EXPECT_LE(c[2].x, box[2].x + 0.01f);
        EXPECT_GE(c[0].y, box[0].y - 0.01f);
        EXPECT_LE(c[2].y, box[2].y + 0.01f);
        // Four columns of three rows allow the smaller of 300 / 400 and 200 / 300, which is 2/3.
        // Three columns would need four rows and allow only 0.5, and five columns only 0.6.
        EXPECT_NEAR(cell->localScale().x, 2.0f / 3.0f, 1e-4f) << "four columns of three rows";
    }
}

}  // namespace
