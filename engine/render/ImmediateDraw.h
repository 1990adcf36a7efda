#pragma once
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/render/DrawBatch.h"

namespace Engine {

/// A camera-facing quad (a particle).
struct BillboardDesc {
    Vector3 position{0.0f};
    Vector2 size{1.0f, 1.0f};  ///< metres
    float rotation = 0;        ///< degrees about the view axis
    Color color = Color::White();
    SpriteRef sprite;  ///< empty: a plain square
    BlendMode blend = BlendMode::Transparent;
};

/// A camera-facing strip through points (a trail), with a width and a colour per point.
struct RibbonDesc {
    std::vector<Vector3> points;
    std::vector<float> widths;  ///< metres; one per point, or one for all
    std::vector<Color> colors;  ///< one per point, or one for all
    SpriteRef sprite;           ///< stretched along the strip; empty: plain
    BlendMode blend = BlendMode::Transparent;
};

/// Per-frame drawing without owning GL: what is submitted during a frame is drawn by that frame's
/// render and then forgotten. Without GL (headless) every call returns at once.
class ImmediateDraw {
public:
    /// Something will draw this frame's submissions; effects may skip building them otherwise.
    static bool Enabled();
    static void Billboard(const BillboardDesc& billboard);
    static void Ribbon(RibbonDesc ribbon);
    static void Line(const Vector3& from, const Vector3& to, const Color& color);
    static void Submit(DrawBatch batch);
};

}  // namespace Engine
