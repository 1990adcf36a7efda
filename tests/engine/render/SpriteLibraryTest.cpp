#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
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

// A sprite is drawn whole into memory when first used: a layer of a billion pixels, a star of a billion
// points or a pattern of a billion cells filled memory or ran for minutes there. The sprite's top size
// was checked; now every layer's is, naming the layer.
TEST(SpriteContent, RecipesThatCannotBeDrawnInBoundsAreRefusedNamingTheField) {
    struct Case {
        const char* recipe;
        const char* error;
    };
    const Case cases[] = {
        {R"({"shape": "Rect", "size": [2000, 8]})", "/X: size must be 1 to 1024 pixels on each side"},
        {R"({"shape": "Rect", "layers": [{"shape": "Rect", "size": [1e9, 1e9]}]})",
         "/X/layers/0: size must be 1 to 1024 pixels on each side"},
        {R"({"layers": [{"shape": "Rect"}, {"layers": [{"shape": "Rect", "size": [0, 4]}]}]})",
         "/X/layers/1/layers/0: size must be 1 to 1024"},
        {R"({"shape": "Star", "points": 1000000000})", "/X/points: a star has at most 360 points"},
        {R"({"pattern": "Noise", "cells": 2147483647})", "/X/cells: a pattern has at most 1024 cells across"},
        {R"({"layers": [{"shape": "Rect", "offset": [1e30, 0]}]})", "/X/layers/0/offset: a layer's centre"},
    };
    AqTest::ScratchContent content;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        content.Write("sprites/test.json", std::string(R"({"X": )") + c.recipe + "}");
        auto runtime = content.Start();
        try {
            runtime->Get<SpriteLibrary>()->Find("X");
            ADD_FAILURE() << "the recipe was taken";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("sprites/test.json: ") + c.error, 0), 0u)
                << e.what();
        }
    }
}

}  // namespace
