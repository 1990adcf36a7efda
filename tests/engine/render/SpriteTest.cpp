#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"

namespace {

using Engine::SpriteLibrary;
using Engine::SpriteRecipe;
using Engine::SpriteShape;

/// The colour of a pixel, from the top-left.
Engine::Color At(const Engine::Bitmap& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// An icon built from shapes: each layer at its own size, centred at its offset (y up), over the ones
// before it; with no shape of its own the picture is only its layers.
TEST(SpriteRecipes, LayersDrawInOrderAtTheirOffsets) {
    SpriteRecipe icon;
    icon.size = {64, 64};
    SpriteRecipe disc;
    disc.shape = SpriteShape::Circle;
    disc.size = {48, 48};
    disc.color = {1, 0, 0, 1};
    SpriteRecipe square;
    square.shape = SpriteShape::Rect;
    square.size = {16, 16};
    square.color = {0, 0, 1, 1};
    square.offset = {16, 16};  // up and to the right
    icon.layers = {disc, square};

    Engine::Bitmap img = SpriteLibrary::Rasterize(icon);
    ASSERT_EQ(img.width, 64);
    EXPECT_EQ(At(img, 32, 32).r, 1.0f) << "the disc at the centre";
    EXPECT_EQ(At(img, 48, 16).b, 1.0f) << "the square over it, up and right";
    EXPECT_EQ(At(img, 60, 32).a, 0.0f) << "outside both: clear";
    EXPECT_EQ(At(img, 2, 2).a, 0.0f);
}

TEST(SpriteRecipes, ClippedLayersStayInsideTheSpritesShape) {
    SpriteRecipe card;
    card.shape = SpriteShape::Circle;
    card.size = {64, 64};
    card.color = {0, 0, 1, 1};
    SpriteRecipe ground;
    ground.shape = SpriteShape::Rect;
    ground.size = {64, 24};
    ground.color = {0, 1, 0, 1};
    ground.offset = {0, -20};  // across the disc's bottom and out past its edge
    card.layers = {ground};
    for (bool clip : {false, true}) {
        card.clip = clip;
        Engine::Bitmap img = SpriteLibrary::Rasterize(card);
        EXPECT_EQ(At(img, 32, 52).g, 1.0f) << "the ground inside the disc";
        EXPECT_EQ(At(img, 2, 60).a, clip ? 0.0f : 1.0f) << "the ground in the corner, outside the disc";
    }
}

}  // namespace
