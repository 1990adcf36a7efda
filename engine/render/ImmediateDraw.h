#pragma once
#include <vector>

#include "engine/render/DrawBatch.h"

namespace Engine {

/// A camera-facing quad (a particle).
struct BillboardDesc {
    Vector3 position{0.0f};
    Vector2 size{1.0f, 1.0f};  ///< metres
    float rotation = 0;        ///< degrees about the view axis
    Color color = Color::White();
    const Sprite* sprite = nullptr;  ///< null: a plain square
    BlendMode blend = BlendMode::Transparent;
};

/// A camera-facing strip through points (a trail), with a width and a colour per point.
struct RibbonDesc {
    std::vector<Vector3> points;
    std::vector<float> widths;       ///< metres; one per point, or one for all
    std::vector<Color> colors;       ///< one per point, or one for all
    const Sprite* sprite = nullptr;  ///< stretched along the strip; null: plain
    BlendMode blend = BlendMode::Transparent;

    /// Back to the defaults, keeping the lists' storage.
    void Reset() {
        points.clear();
        widths.clear();
        colors.clear();
        sprite = nullptr;
        blend = BlendMode::Transparent;
    }
};

/// Per-frame drawing without owning GL: what is submitted during a frame is drawn by that frame's
/// render and then forgotten. Without GL (headless) every call returns at once. Ribbons and batches
/// are filled in place, in storage the renderer keeps from frame to frame, so steady frames submit
/// without allocating.
class ImmediateDraw {
public:
    /// Something will draw this frame's submissions; effects may skip building them otherwise.
    static bool Enabled();
    static void Billboard(const BillboardDesc& billboard);
    /// A strip to fill for this frame, with empty lists; null when nothing draws.
    static RibbonDesc* Ribbon();
    static void Line(const Vector3& from, const Vector3& to, const Color& color);
    /// Quads to fill for this frame, with the defaults and no vertices; null when nothing draws.
    static DrawBatch* Batch();
};

}  // namespace Engine
