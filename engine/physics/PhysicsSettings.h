#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/serialize/Json.h"

namespace Engine {

class Runtime;

/// The project's physics settings (content/settings/physics.json):
///
///     {
///       "layers": {"8": "Walkable", "9": "Wall", ...},
///       "collisions": {"HeroProjectile": ["Enemy", "Wall"], ...},
///       "gravity": [0, -9.81, 0]
///     }
///
/// "layers" names layers beyond the built-in ones (0 Default, 1 TransparentFX, 2 Ignore Raycast,
/// 4 Water, 5 UI). A layer listed under "collisions" meets only the layers of its list; an unlisted
/// layer meets every layer. Two layers meet when each allows the other, so the matrix is symmetric.
struct PhysicsSettings {
    static constexpr float MaxGravity = 1000.0f;  ///< m/s², the longest gravity vector accepted
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, Layers::Count> collisionMatrix;  ///< row per layer: bit j set = meets layer j

    PhysicsSettings() { collisionMatrix.fill(0xFFFFFFFFu); }
    bool LayersMeet(int a, int b) const;
    void SetLayersMeet(int a, int b, bool meet);

    /// Names the layers (Engine::Layers) from the settings document `j` of `file` and returns the
    /// settings; a bad entry throws ContentError naming the file and the entry.
    static PhysicsSettings Read(const Json& j, const std::string& file);
    /// The content's settings/physics.json, or the defaults (built-in layers, all meet) without one.
    static PhysicsSettings Load(Runtime& runtime);
};

}  // namespace Engine
