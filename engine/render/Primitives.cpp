/*
 * Builds the procedural meshes and caches them by type and segment count. Create appends vertices
 * and triangles through Builder, either as flat faces or as a profile turned about the y axis with
 * caps, then computes bounds and normals. Shared wraps Create with a locked cache and hands out
 * const meshes, so a caller who wants to edit one needs a copy or a mesh straight from Create.
 */
#include "engine/render/Primitives.h"

#include <map>
#include <mutex>

namespace Engine::Primitives {

namespace {

struct Builder {
    Mesh& m;
    // Adds position and uv together, which keeps the two arrays the same length, and returns the
    // index for use in triangles.
    uint32_t Vertex(const Vector3& p, const Vector2& uv) {
        m.vertices.push_back(p);
        m.uv.push_back(uv);
        return uint32_t(m.vertices.size() - 1);
    }
    /// A triangle turned so its front faces away from `inside` (a point inside the solid).
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& inside) {
        const Vector3 &pa = m.vertices[a], &pb = m.vertices[b], &pc = m.vertices[c];
        // Runs from the inside point to the triangle's centroid. Callers can therefore pass
        // corners in either order, as long as `inside` lies behind the face.
        Vector3 outward = (pa + pb + pc) / 3.0f - inside;
        // Counter-clockwise on screen: cross(b - a, c - a) points into the surface.
        if (glm::dot(glm::cross(pb - pa, pc - pa), outward) > 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    /// A rectangle centred at c facing n, with `up` along its v axis.
    void Face(const Vector3& c, const Vector3& n, const Vector3& up, float halfU, float halfV) {
        // With `n` and `up` of unit length and at right angles, cross(u, v) points along -n, so
        // the fixed index order below already faces `n`. For n = -z and up = +y, u points along
        // +x.
        Vector3 u = glm::cross(up, -n) * halfU;
        Vector3 v = up * halfV;
        uint32_t i0 = Vertex(c - u - v, {0, 0}), i1 = Vertex(c + u - v, {1, 0});
        uint32_t i2 = Vertex(c + u + v, {1, 1}), i3 = Vertex(c - u + v, {0, 1});
        m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
    }
};

/// Rings of a solid of revolution about y: profile points (radius, y) from bottom to top.
void Revolve(Mesh& m, const std::vector<Vector2>& profile, int slices) {
    // The profile needs at least two points, because v is divided by rings - 1.
    Builder b{m};
    uint32_t base = uint32_t(m.vertices.size());
    int rings = int(profile.size());
    for (int r = 0; r < rings; ++r) {
        // One vertex more than there are slices: the first and last share a position but carry u =
        // 0 and u = 1, so a texture wraps without running backwards over the last slice.
        for (int s = 0; s <= slices; ++s) {
            float a = float(s) / float(slices) * 2.0f * Math::Pi;
            Vector3 p(std::sin(a) * profile[size_t(r)].x, profile[size_t(r)].y,
                      std::cos(a) * profile[size_t(r)].x);
            b.Vertex(p, {float(s) / float(slices), float(r) / float(rings - 1)});
        }
    }
    // A ring holds slices + 1 vertices; with 16 slices, at(1, 0) is base + 17. The base allows for
    // vertices already in the mesh.
    auto at = [&](int r, int s) { return base + uint32_t(r * (slices + 1) + s); };
    for (int r = 0; r + 1 < rings; ++r) {
        float y = (profile[size_t(r)].y + profile[size_t(r + 1)].y) * 0.5f;
        Vector3 axis(0, y, 0);
        for (int s = 0; s < slices; ++s) {
            // At a pole the whole ring sits at one point, so the triangle with two corners there
            // would have no area and is skipped.
            bool bottomPole = profile[size_t(r)].x < 1e-6f, topPole = profile[size_t(r + 1)].x < 1e-6f;
            if (!bottomPole) b.Triangle(at(r, s), at(r, s + 1), at(r + 1, s + 1), axis);
            if (!topPole) b.Triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s), axis);
        }
    }
}

// A disc as a fan around its own centre vertex. Its rim vertices are not shared with the side, so
// normals stay separate and the edge stays sharp.
void Cap(Mesh& m, float radius, float y, int slices, bool facingUp) {
    Builder b{m};
    uint32_t centre = b.Vertex({0, y, 0}, {0.5f, 0.5f});
    uint32_t first = uint32_t(m.vertices.size());
    for (int s = 0; s <= slices; ++s) {
        float a = float(s) / float(slices) * 2.0f * Math::Pi;
        b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius},
                 {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // One unit behind the disc, on the side the cap must face away from.
    Vector3 inside(0, facingUp ? y - 1.0f : y + 1.0f, 0);
    for (int s = 0; s < slices; ++s) b.Triangle(centre, first + uint32_t(s), first + uint32_t(s + 1), inside);
}

}  // namespace

std::shared_ptr<Mesh> Create(PrimitiveType type, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = EnumInfo<PrimitiveType>::ToString(type);
    Builder b{*m};
    // Round shapes need at least 3 slices; 0, 1, 2 or a negative count gives 16. The plane applies
    // its own rule to `segments`.
    int slices = segments > 2 ? segments : 16;
    switch (type) {
        case PrimitiveType::None:
            break;
        case PrimitiveType::Box:
            // Each face has four vertices of its own, 24 in all, so normals are not smoothed
            // across the box's edges.
            b.Face({0, 0, -0.5f}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
            b.Face({0, 0, 0.5f}, {0, 0, 1}, {0, 1, 0}, 0.5f, 0.5f);
            b.Face({-0.5f, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 0.5f, 0.5f);
            b.Face({0.5f, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.5f, 0.5f);
            b.Face({0, 0.5f, 0}, {0, 1, 0}, {0, 0, 1}, 0.5f, 0.5f);
            b.Face({0, -0.5f, 0}, {0, -1, 0}, {0, 0, -1}, 0.5f, 0.5f);
            break;
        case PrimitiveType::Sphere: {
            // 16 slices give 12 stacks, hence 13 rings from y = -0.5 to 0.5; the minimum is 3
            // stacks.
            int stacks = std::max(slices * 3 / 4, 3);
            std::vector<Vector2> profile;
            for (int i = 0; i <= stacks; ++i) {
                float a = -Math::Pi * 0.5f + Math::Pi * float(i) / float(stacks);
                profile.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f});
            }
            // Puts both poles exactly on the axis, where the cosine may leave a tiny remainder.
            profile.front().x = profile.back().x = 0;
            Revolve(*m, profile, slices);
            break;
        }
        case PrimitiveType::Capsule: {
            // 16 slices give 4 steps per hemisphere. The lower one is centred at y = -0.5 and the
            // upper at 0.5, so the capsule spans -1 to 1.
            int half = std::max(slices / 4, 2);
            std::vector<Vector2> profile;
            for (int i = 0; i <= half; ++i) {
                float a = -Math::Pi * 0.5f + Math::Pi * 0.5f * float(i) / float(half);
                profile.push_back({std::cos(a) * 0.5f, -0.5f + std::sin(a) * 0.5f});
            }
            // Starts again at the full radius, so the band between the two equator rings forms the
            // straight side.
            for (int i = 0; i <= half; ++i) {
                float a = Math::Pi * 0.5f * float(i) / float(half);
                profile.push_back({std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
            }
            profile.front().x = profile.back().x = 0;
            Revolve(*m, profile, slices);
            break;
        }
        case PrimitiveType::Cylinder:
            Revolve(*m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, slices);
            Cap(*m, 0.5f, 1.0f, slices, true);
            Cap(*m, 0.5f, -1.0f, slices, false);
            break;
        case PrimitiveType::Cone:
            // The upper ring has radius 0, so Revolve makes a single triangle per slice.
            Revolve(*m, {{0.5f, -0.5f}, {0.0f, 0.5f}}, slices);
            Cap(*m, 0.5f, -0.5f, slices, false);
            break;
        case PrimitiveType::Plane: {
            // A 10 by 10 square on y = 0. The default of 10 cells a side gives 121 vertices and
            // 200 triangles; here 1 or 2 segments are valid.
            int cells = segments > 0 ? segments : 10;
            for (int z = 0; z <= cells; ++z)
                for (int x = 0; x <= cells; ++x)
                    b.Vertex(
                        {-5.0f + 10.0f * float(x) / float(cells), 0, -5.0f + 10.0f * float(z) / float(cells)},
                        {float(x) / float(cells), float(z) / float(cells)});
            auto at = [&](int x, int z) { return uint32_t(z * (cells + 1) + x); };
            for (int z = 0; z < cells; ++z)
                for (int x = 0; x < cells; ++x) {
                    // A point under the plane makes the triangles face up.
                    Vector3 below(0, -1, 0);
                    b.Triangle(at(x, z), at(x + 1, z), at(x + 1, z + 1), below);
                    b.Triangle(at(x, z), at(x + 1, z + 1), at(x, z + 1), below);
                }
            break;
        }
        case PrimitiveType::Quad:
            b.Face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
            break;
    }
    m->RecalculateBounds();
    m->RecalculateNormals();
    return m;
}

std::shared_ptr<const Mesh> Shared(PrimitiveType type, int segments) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<const Mesh>> cache;
    // Held while the mesh is built, so threads asking for the same key get one mesh.
    std::lock_guard lock(mutex);
    // Keyed by the count as given: a sphere with 0 segments and one with 16 have the same shape
    // but separate entries. Entries are never removed here.
    auto& slot = cache[{int(type), segments}];
    if (!slot) slot = Create(type, segments);
    return slot;
}

}  // namespace Engine::Primitives
