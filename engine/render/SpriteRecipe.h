#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

AQ_ENUM(SpriteShape, int, None = 0, Rect = 1, RoundedRect = 2, Circle = 3, Ring = 4, Triangle = 5,
        Diamond = 6, Star = 7, Heart = 8, Arrow = 9, Capsule = 10, Hexagon = 11, Cross = 12)
AQ_ENUM(SpritePattern, int, None = 0, Checker = 1, Stripes = 2, Grid = 3, Noise = 4, Dots = 5, Gradient = 6)

/// How a sprite is drawn, as authored in content/sprites/*.json ({"Name": {recipe}, ...}): a shape, a
/// glyph of the font, or a repeating pattern (for material textures), with further recipes drawn over
/// it in order as layers (icons built from several shapes).
struct SpriteRecipe {
    SpriteShape shape = SpriteShape::None;
    SpritePattern pattern = SpritePattern::None;
    std::string glyph;             ///< one character drawn from the font (UTF-8)
    bool bold = false;             ///< glyph from the bold face
    Vector2 size{64.0f, 64.0f};    ///< pixels
    float radius = 0;              ///< corner radius (RoundedRect), dot radius (Dots)
    float thickness = 8;           ///< ring width, grid line width, arrow shaft width
    float border = 0;              ///< nine-slice border in pixels: edges keep their size when stretched
    int points = 5;                ///< star points
    float rotation = 0;            ///< degrees, counter-clockwise
    float softness = 1;            ///< edge blur in pixels (larger for glows)
    Color color = Color::White();  ///< fill, or the tint of a glyph or pattern
    float outline = 0;             ///< outline width in pixels inside the edge
    Color outlineColor = Color::Black();
    std::vector<Color> colors;  ///< two colours: vertical gradient of a shape, the pattern's colours
    int cells = 8;              ///< pattern cells across the texture
    int seed = 1;               ///< noise seed
    /// Drawn over the sprite in order, each at its own size, centred at its offset.
    std::vector<SpriteRecipe> layers;
    Vector2 offset{0.0f, 0.0f};  ///< a layer's centre from the sprite's centre, pixels, y up
    bool clip = false;           ///< the layers are cut to the sprite's own shape (a scene in a rounded card)
    AQ_RECORD(SpriteRecipe, shape, pattern, glyph, bold, size, radius, thickness, border, points, rotation,
              softness, color, outline, outlineColor, colors, cells, seed, layers, offset, clip)
};

}  // namespace Engine
