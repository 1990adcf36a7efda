#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class SpriteLibraryTest : public AqTest::EngineTest {};

SpriteRecipe Square(float pixels) {
    SpriteRecipe r;
    r.shape = SpriteShape::Rect;
    r.size = {pixels, pixels};
    return r;
}

// The renderer asks for the same names every frame and a SpriteRef remembers what its name found: the
// memory must follow a changed name, sprites defined or redefined later, and must not outlive its
// library.
TEST_F(SpriteLibraryTest, ARememberedLookUpFollowsTheNameLaterDefinitionsAndANewLibrary) {
    SpriteLibrary& library = *SpriteLibrary::Current();
    SpriteRef ref{"Later"};
    {
        Log::Capture capture;
        EXPECT_EQ(library.Find(ref), nullptr);
        EXPECT_EQ(library.Find(ref), nullptr);
        EXPECT_EQ(capture.Count(Log::Level::Warning, "No sprite is named 'Later'"), 1u);
    }
    const Sprite* defined = &library.Define("Later", Square(8));
    EXPECT_EQ(library.Find(ref), defined) << "defined after a look-up that found nothing";
    library.Define("Later", Square(16));
    ASSERT_TRUE(library.Find(ref));
    EXPECT_EQ(library.Find(ref)->size, Vector2(16.0f)) << "redefined";
    EXPECT_EQ(SpriteLibrary::FindCurrent(SpriteRef{"Later"}), library.Find(ref)) << "a fresh ref agrees";
    const SpriteRef copy = ref;  // carries what the original found
    ref.name = "Panel";
    ASSERT_TRUE(library.Find(ref));
    EXPECT_EQ(library.Find(ref)->name, "Panel") << "the name changed in place";

    Restart();
    Log::Capture capture;
    EXPECT_EQ(SpriteLibrary::FindCurrent(copy), nullptr) << "the new library has no such sprite";
    EXPECT_NE(SpriteLibrary::FindCurrent(SpriteRef{"Panel"}), nullptr);
}

}  // namespace
