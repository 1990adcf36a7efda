/*
 * Draws the outline or solid shape of the collider on its own object as a debugging aid. Each
 * LateUpdate with gizmos on picks the drawing by the collider's concrete type, after setting the
 * colour and a matrix, so the helpers work in the object's local space. Boxes, spheres and meshes
 * go straight to the gizmo calls. Capsules are built here, as a generated mesh when solid and as
 * rings of lines when not.
 */
#include "Game/Map/OldMap/Utils/ColliderVisualizer.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::OldMap::Utils::ColliderVisualizer)

namespace Game::Map::OldMap::Utils {

using Engine::Gizmos;
using Engine::Vector3;

namespace {

constexpr int RingPoints = 20;
constexpr float RingStep = 0.31415927f;  // a tenth of a half turn: the ring closes after 20 steps

/// The object's world position, rotation and scale as one matrix.
Engine::Matrix4 WorldTRS(const Engine::Transform& t) {
    // Scaling the columns of the rotation applies scale first, then rotation, and the last column
    // adds the position. A matrix built this way cannot hold shear.
    Engine::Matrix4 m = glm::mat4_cast(t.rotation());
    const Vector3 s = t.lossyScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Engine::Vector4(t.position(), 1.0f);
    return m;
}

}  // namespace

void ColliderVisualizer::LateUpdate() {
    // With gizmos off this also skips the collider lookup and its warning, which would otherwise
    // be logged every frame for an object without a collider.
    if (Gizmos::Enabled()) OnDrawGizmos();
}

void ColliderVisualizer::OnDrawGizmos() {
    auto* collider = GetComponent<Engine::Collider>();
    if (!collider) {
        Engine::Log::Warning("{0}: no collider was found on this object; nothing to draw",
                             gameObject()->DebugName());
        return;
    }
    Gizmos::SetColor(colliderColor);
    const bool solid = renderAsTransparentMesh;
    // A collider of a type not tested for here draws nothing and logs nothing.
    if (auto* box = dynamic_cast<Engine::BoxCollider*>(collider)) {
        Gizmos::SetMatrix(WorldTRS(*transform()));
        if (solid)
            DrawTransparentCube(box->center(), box->size());
        else
            Gizmos::DrawWireCube(box->center(), box->size());
    } else if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(collider)) {
        Gizmos::SetMatrix(WorldTRS(*transform()));
        if (solid)
            DrawTransparentSphere(sphere->center(), sphere->radius());
        else
            Gizmos::DrawWireSphere(sphere->center(), sphere->radius());
    } else if (auto* mesh = dynamic_cast<Engine::MeshCollider*>(collider)) {
        if (mesh->vertices().empty() || mesh->triangles().empty()) return;
        // Mesh vertices take the full local-to-world matrix, while the other shapes use one
        // rebuilt from position, rotation and scale.
        Gizmos::SetMatrix(transform()->localToWorldMatrix());
        if (solid)
            Gizmos::DrawMesh(mesh->vertices(), mesh->triangles());
        else
            Gizmos::DrawWireMesh(mesh->vertices(), mesh->triangles());
    } else if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(collider)) {
        Gizmos::SetMatrix(WorldTRS(*transform()));
        if (solid)
            DrawTransparentCapsule(capsule->center(), capsule->height(), capsule->radius(),
                                   capsule->direction());
        else
            DrawWireCapsule(capsule->center(), capsule->height(), capsule->radius(), capsule->direction());
    }
}

void ColliderVisualizer::DrawTransparentCube(const Vector3& center, const Vector3& size) {
    Gizmos::DrawCube(center, size);
}

void ColliderVisualizer::DrawTransparentSphere(const Vector3& center, float radius) {
    Gizmos::DrawSphere(center, radius);
}

void ColliderVisualizer::DrawTransparentMesh(const Engine::Mesh& mesh) {
    Gizmos::DrawMesh(mesh, Vector3(0.0f));
}

void ColliderVisualizer::DrawTransparentCapsule(const Vector3& center, float height, float radius,
                                                int direction) {
    // The mesh is built around the origin and placed by `center`. It is made anew on every call
    // and freed on return.
    if (auto mesh = CreateCapsuleMesh(radius, height, direction)) Gizmos::DrawMesh(*mesh, center);
}

// Builds ten rings of 16 vertices from pole to pole and joins neighbouring rings with triangles. A
// direction outside 0 to 2 returns a mesh without vertices, not null.
std::shared_ptr<Engine::Mesh> ColliderVisualizer::CreateCapsuleMesh(float radius, float height,
                                                                    int direction) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "Capsule";
    if (direction < 0 || direction > 2) return mesh;
    // A profile from the bottom pole to the top one (two half circles joined by the straight part),
    // turned about the axis.
    constexpr int Slices = 16, HalfStacks = 4;
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5, so the poles lie at
    // -1 and 1. A height below twice the radius is held at 0, which leaves a sphere.
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    std::vector<Engine::Vector2> profile;  // (distance from the axis, position along it)
    // The lower half circle runs from the pole at -90 degrees to its rim at 0, in steps of 22.5
    // degrees. The upper one starts at its own rim, so the strip between the two rims forms the
    // straight side.
    for (int i = 0; i <= HalfStacks; ++i) {
        const float a = -Engine::Math::Pi * 0.5f + Engine::Math::Pi * 0.5f * float(i) / float(HalfStacks);
        profile.push_back({std::cos(a) * radius, -straight + std::sin(a) * radius});
    }
    for (int i = 0; i <= HalfStacks; ++i) {
        const float a = Engine::Math::Pi * 0.5f * float(i) / float(HalfStacks);
        profile.push_back({std::cos(a) * radius, straight + std::sin(a) * radius});
    }
    // The other two axes follow in cyclic order (direction 1 gives u = 2 and w = 0), so the
    // triangles wind the same way for every direction.
    const int axis = direction, u = (direction + 1) % 3, w = (direction + 2) % 3;
    for (const auto& p : profile)
        for (int s = 0; s < Slices; ++s) {
            const float a = 2.0f * Engine::Math::Pi * float(s) / float(Slices);
            Vector3 v(0.0f);
            v[axis] = p.y;
            v[u] = std::cos(a) * p.x;
            v[w] = std::sin(a) * p.x;
            mesh->vertices.push_back(v);
        }
    for (uint32_t ring = 0; ring + 1 < uint32_t(profile.size()); ++ring)
        for (uint32_t s = 0; s < uint32_t(Slices); ++s) {
            // The remainder joins slice 15 back to slice 0. Vertices a and b lie on this ring, c
            // and d above them on the next; the two triangles share the edge from b to c.
            const uint32_t a = ring * Slices + s, b = ring * Slices + (s + 1) % Slices;
            const uint32_t c = a + Slices, d = b + Slices;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    mesh->RecalculateBounds();
    return mesh;
}

// Lays 20 points on a circle around the origin, in the plane at right angles to the chosen axis,
// and passes them on with that axis. An unknown direction returns before any line is drawn.
void ColliderVisualizer::DrawWireCapsule(const Vector3& center, float height, float radius, int direction) {
    Vector3 axis;
    std::array<Vector3, RingPoints> points;
    for (int i = 0; i < RingPoints; ++i) {
        const float s = radius * std::sin(float(i) * RingStep), c = radius * std::cos(float(i) * RingStep);
        switch (direction) {
            case 0:
                points[size_t(i)] = {0.0f, s, c};
                break;
            case 1:
                points[size_t(i)] = {s, 0.0f, c};
                break;
            case 2:
                points[size_t(i)] = {s, c, 0.0f};
                break;
            default:
                return;
        }
    }
    switch (direction) {
        case 0:
            axis = {1, 0, 0};
            break;
        case 1:
            axis = {0, 1, 0};
            break;
        // Only direction 2 gets here, as the loop has already returned for values outside 0 to 2.
        default:
            axis = {0, 0, 1};
            break;
    }
    DrawCapsule(points, center, height, axis);
}

// The points must lie around the origin at one distance, because the length of the first is taken
// as the radius. 20 points make 60 lines: two rings of 20 and 20 joining them.
void ColliderVisualizer::DrawCapsule(std::span<const Vector3> points, const Vector3& center, float height,
                                     const Vector3& direction) {
    if (points.empty()) return;
    const float h = height - 2.0f * glm::length(points[0]);
    const Vector3 top = center + direction * h;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The remainder closes the ring by joining the last point to the first.
        Gizmos::DrawLine(center + points[i], center + points[(i + 1) % n]);
        Gizmos::DrawLine(top + points[i], top + points[(i + 1) % n]);
    }
    for (size_t i = 0; i < n; ++i) Gizmos::DrawLine(center + points[i], top + points[i]);
}

}  // namespace Game::Map::OldMap::Utils
