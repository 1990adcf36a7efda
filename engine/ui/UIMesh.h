#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Atlas.h"

namespace Engine {

struct Sprite;

/// Quads a UI graphic makes in its own rectangle's space (engine-internal). A graphic with its own
/// texture (a raw image) sets `texture`; everything else samples the shared atlas.
struct UIMesh {
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
        float sdf = 0;
    };
    std::vector<Vertex> vertices;  ///< four per quad: bottom-left, bottom-right, top-right, top-left
    const Sprite* texture = nullptr;

    void Quad(Vector2 min, Vector2 max, Vector4 uv, const Color& c, float sdf = 0) {
        // uv: u0, v0 (top), u1, v1 (bottom)
        vertices.push_back({{min.x, min.y}, {uv.x, uv.w}, c, sdf});
        vertices.push_back({{max.x, min.y}, {uv.z, uv.w}, c, sdf});
        vertices.push_back({{max.x, max.y}, {uv.z, uv.y}, c, sdf});
        vertices.push_back({{min.x, max.y}, {uv.x, uv.y}, c, sdf});
    }
    /// A triangle as a quad whose last corner repeats the third.
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, const Color& col) {
        vertices.push_back({a, ua, col, 0});
        vertices.push_back({b, ub, col, 0});
        vertices.push_back({c, uc, col, 0});
        vertices.push_back({c, uc, col, 0});
    }
};

}  // namespace Engine
