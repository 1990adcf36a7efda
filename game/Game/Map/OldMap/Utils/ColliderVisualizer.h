#pragma once
#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/serialize/Reflection.h"

namespace Game::Map::OldMap::Utils {

/// Draws its object's collider in the debug view, as a wireframe or as a see-through solid, so that
/// invisible walls and triggers can be seen. It does nothing while the debug view is off.
class ColliderVisualizer : public Engine::Behaviour {
    AQ_COMPONENT(ColliderVisualizer, Engine::Behaviour)
public:
    bool renderAsTransparentMesh = false;                 ///< solid shapes instead of wireframes
    Engine::Color colliderColor{0.0f, 1.0f, 0.0f, 0.5f};  ///< colour of every shape drawn
    AQ_FIELDS(renderAsTransparentMesh, colliderColor)

public:
    void LateUpdate() override;
    /// Draws the collider now (what the debug view does once a frame).
    void OnDrawGizmos();

    static void DrawTransparentCube(const Engine::Vector3& center, const Engine::Vector3& size);
    static void DrawTransparentSphere(const Engine::Vector3& center, float radius);
    static void DrawTransparentMesh(const Engine::Mesh& mesh);
    static void DrawTransparentCapsule(const Engine::Vector3& center, float height, float radius,
                                       int direction);
    /// A closed capsule of the radius and total height along axis `direction` (0 x, 1 y, 2 z), centred
    /// on the origin; empty for any other axis.
    static std::shared_ptr<Engine::Mesh> CreateCapsuleMesh(float radius, float height, int direction);
    static void DrawWireCapsule(const Engine::Vector3& center, float height, float radius, int direction);
    static void DrawCapsule(std::span<const Engine::Vector3> points, const Engine::Vector3& center,
                            float height, const Engine::Vector3& direction);
};

}  // namespace Game::Map::OldMap::Utils
