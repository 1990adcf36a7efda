#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Engine {

struct Sprite;

/// One corner of a textured, coloured quad.
struct DrawVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    uint32_t color = 0xFFFFFFFFu;  ///< RGBA8, red in the lowest byte
    float sdf = 0;                 ///< 1 for distance-field text glyphs, 0 for pictures
};

inline uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return uint32_t(Math::Clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

/// Quads for the renderer, built by engine modules (canvases): four vertices per quad in the order
/// bottom-left, bottom-right, top-right, top-left.
struct DrawBatch {
    enum class Space { World, Screen };
    Space space = Space::Screen;
    const Sprite* texture = nullptr;  ///< null: the shared atlas; else a sprite drawn as its own texture
    BlendMode blend = BlendMode::Transparent;
    std::vector<DrawVertex> vertices;
    int sortingOrder = 0;  ///< screen batches draw in increasing order (stable)
    Vector3 anchor{0.0f};  ///< world batches sort back to front by this point's depth

    /// Back to the defaults, keeping the vertex list's storage.
    void Reset() {
        space = Space::Screen;
        texture = nullptr;
        blend = BlendMode::Transparent;
        vertices.clear();
        sortingOrder = 0;
        anchor = Vector3(0.0f);
    }
};

}  // namespace Engine
