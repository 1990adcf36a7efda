#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

/// Renders the fixture scene offscreen (SDL's offscreen driver and Mesa's software GL).
class RenderTest : public AqTest::EngineTest {
protected:
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "render"; }
    void Configure(RuntimeOptions& o) const override {
        o.offscreen = true;
        o.windowWidth = 270;
        o.windowHeight = 480;
    }
    void SetUp() override {
        EngineTest::SetUp();
        renderer_ = rt().Get<RenderSystem>();
        if (!renderer_ || !renderer_->active()) GTEST_SKIP() << "no offscreen GL on this machine";
        rt().scenes().LoadSceneNow(0);
        Frames(1);
    }
    Color At(const Bitmap& img, const Vector3& world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return img.PixelFromBottom(int(s.x), int(s.y));
    }
    static float Distance(const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    RenderSystem* renderer_ = nullptr;
};

TEST_F(RenderTest, DrawsPrimitivesInTheirColours) {
    Bitmap img = renderer_->ReadPixels();
    ASSERT_EQ(img.width, 270);
    ASSERT_EQ(img.height, 480);
    Color box = At(img, GameObject::Find("Box")->transform()->position());
    EXPECT_GT(box.r, box.g + 0.2f);  // red box
    Color sphere = At(img, GameObject::Find("Sphere")->transform()->position());
    EXPECT_GT(sphere.b, sphere.r + 0.2f);  // blue sphere
    Color star = At(img, GameObject::Find("StarSprite")->transform()->position());
    EXPECT_GT(star.r, 0.7f);  // yellow sprite
    EXPECT_GT(star.g, 0.6f);
    EXPECT_LT(star.b, 0.5f);
    Color sky = img.PixelFromBottom(5, img.height - 5);
    Color expected;
    ASSERT_TRUE(Color::TryParseHex("#2B3448", expected));
    EXPECT_LT(Distance(sky, expected), 0.05f);
}

TEST_F(RenderTest, DrawsTextAndFillsOverTheWorld) {
    Bitmap img = renderer_->ReadPixels();
    auto corners = [](const char* name) {
        return dynamic_cast<RectTransform*>(GameObject::Find(name)->transform())->GetWorldCorners();
    };
    // The title's glyphs: some near-white and some gold pixels inside its box, over the dark sky.
    auto t = corners("Title");
    int white = 0, gold = 0;
    for (int y = int(t[0].y); y < int(t[2].y); ++y)
        for (int x = int(t[0].x); x < int(t[2].x); ++x) {
            Color c = img.PixelFromBottom(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
            if (c.r > 0.9f && c.g > 0.75f && c.b < 0.45f) ++gold;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(gold, 200);
    // The bar is filled to one half: red left of its middle, the dark back right of it.
    auto b = corners("Bar");
    float y = (b[0].y + b[2].y) * 0.5f, w = b[2].x - b[0].x;
    Color left = img.PixelFromBottom(int(b[0].x + w * 0.45f), int(y));
    Color right = img.PixelFromBottom(int(b[0].x + w * 0.55f), int(y));
    EXPECT_GT(left.r, 0.75f);
    EXPECT_LT(right.r, 0.25f);
}

TEST_F(RenderTest, MirroredObjectsAreNotCulled) {
    Bitmap img = renderer_->ReadPixels();
    // The cone is scaled by -1 on x: its faces wind the other way and must still face the camera.
    Color cone = At(img, GameObject::Find("Cone")->transform()->position());
    EXPECT_GT(cone.g, cone.r + 0.2f);
    EXPECT_GT(cone.b, cone.r + 0.2f);
}

TEST_F(RenderTest, TheSameSceneGivesTheSameImageTwice) {
    Bitmap first = renderer_->ReadPixels();
    Frames(1);
    Bitmap second = renderer_->ReadPixels();
    ASSERT_EQ(first.pixels.size(), second.pixels.size());
    EXPECT_TRUE(first.pixels == second.pixels);
}

TEST_F(RenderTest, SwitchedOffRenderersDisappear) {
    GameObject* box = GameObject::Find("Box");
    Color before = At(renderer_->ReadPixels(), box->transform()->position());
    box->GetComponent<MeshRenderer>()->SetEnabled(false);
    Frames(1);
    Color after = At(renderer_->ReadPixels(), box->transform()->position());
    EXPECT_GT(Distance(before, after), 0.2f);
}

TEST_F(RenderTest, EqualDepthSpritesDrawInHierarchyOrderWhicheverWasSwitchedOnLast) {
    Transform* cam = Camera::main()->transform();
    const Vector3 spot = cam->position() + cam->forward() * 4.0f;
    auto sprite = [&](const char* name, const Color& c, Transform* parent) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->SetPosition(spot);
        g->AddComponent<SpriteRenderer>()->SetColor(c);
        return g;
    };
    GameObject* back = sprite("Back", {1, 0, 0, 1}, nullptr);
    GameObject* front = sprite("Front", {0, 1, 0, 1}, nullptr);
    GameObject* child = sprite("Child", {0, 0, 1, 1}, back->transform());  // after its parent, before Front
    auto top = [&] {
        Frames(1);
        return At(renderer_->ReadPixels(), spot);
    };
    Color c = top();
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r + c.b, 0.1f);
    // Switched off and on again, the earlier ones still draw first.
    back->GetComponent<SpriteRenderer>()->SetEnabled(false);
    back->GetComponent<SpriteRenderer>()->SetEnabled(true);
    child->SetActive(false);
    child->SetActive(true);
    c = top();
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r + c.b, 0.1f);
    // Without the last one, the child covers its parent.
    front->SetActive(false);
    c = top();
    EXPECT_GT(c.b, 0.9f);
    EXPECT_LT(c.r + c.g, 0.1f);
}

TEST_F(RenderTest, TheCullingMaskLeavesOutObjectsOnOtherLayers) {
    GameObject* box = GameObject::Find("Box");
    const Vector3 at = box->transform()->position();
    Color drawn = At(renderer_->ReadPixels(), at);
    Camera::main()->SetCullingMask(LayerMask(~LayerMask::Of(box->layer()).value));
    Frames(1);
    EXPECT_GT(Distance(drawn, At(renderer_->ReadPixels(), at)), 0.2f) << "the box's layer is left out";
    box->SetLayer(box->layer() == 0 ? 1 : 0);
    Frames(1);
    EXPECT_LT(Distance(drawn, At(renderer_->ReadPixels(), at)), 0.02f) << "on a drawn layer again";
}

// A renderer's own copy follows the shared material it was made from, also when a dropped copy is
// reused: after a swap, material() starts again from the new shared material.
class MaterialCopy : public AqTest::EngineTest {};

TEST_F(MaterialCopy, ACopyMadeAfterASwapStartsFromTheNewSharedMaterial) {
    auto* r = GameObject::Create("Model")->AddComponent<MeshRenderer>();
    auto red = std::make_shared<Material>(), blue = std::make_shared<Material>();
    red->SetColor(Color(1, 0, 0));
    blue->SetColor(Color(0, 0, 1));
    r->SetSharedMaterial(red);
    r->material()->SetColor(Color(1, 0, 0, 0.5f));
    r->material()->SetBlend(BlendMode::Transparent);
    EXPECT_EQ(r->GetColor(), Color(1, 0, 0, 0.5f));
    r->SetSharedMaterial(blue);
    EXPECT_EQ(r->GetColor(), Color(0, 0, 1)) << "the copy is dropped with the swap";
    Material* copy = r->material();
    EXPECT_EQ(copy->color(), Color(0, 0, 1));
    EXPECT_FALSE(copy->transparent());
    EXPECT_EQ(red->color(), Color(1, 0, 0)) << "the shared one never changes";
    r->SetSharedMaterial(nullptr);
    EXPECT_EQ(r->material()->color(), Color::White()) << "no shared material: a plain one";
}

// A picture is written whole or reported as failed: every write and the close are checked, and a
// missing folder is refused rather than made.
TEST(BitmapFile, APngIsWrittenWholeOrReportedAsFailed) {
    namespace fs = std::filesystem;
    fs::path dir = AqTest::MakeTempDir("bitmap");
    Bitmap img(4, 2);
    Log::Capture capture;
    EXPECT_TRUE(img.WritePng(dir / "shot.png"));
    EXPECT_GT(fs::file_size(dir / "shot.png"), 8u);
    EXPECT_FALSE(img.WritePng(dir / "missing" / "shot.png"));
    EXPECT_FALSE(fs::exists(dir / "missing")) << "no folder is made";
    EXPECT_EQ(capture.Count(Log::Level::Error, "No such file or directory"), 1u);
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(img.WritePng("/dev/full")) << "a device that takes nothing";
        EXPECT_EQ(capture.Count(Log::Level::Error, "'/dev/full': No space left on device"), 1u);
    }
    fs::remove_all(dir);
}

}  // namespace
