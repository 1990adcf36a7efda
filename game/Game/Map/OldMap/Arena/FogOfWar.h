#pragma once
#include <vector>

#include "Game/Map/OldMap/Arena/IFogOfWar.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialize/Reflection.h"

namespace Game::Map::OldMap::Arena {

/// Covers the arena with the map's fog plane and clears it, ten times a second, around the point where
/// the line from this object to the player's hero crosses the plane: vertices within the radius turn
/// clear, a band around them partly clear. Cleared fog never returns. The item indicators ask it
/// whether a place is still hidden.
class FogOfWar : public Engine::Behaviour, public IFogOfWar {
    AQ_COMPONENT(FogOfWar, Engine::Behaviour)
    Engine::Color _fogColor = Engine::Color::Black();  ///< the fog's colour; its alpha is replaced by 1
    Engine::LayerMask _fogLayer;                       ///< the layer of the fog plane's collider
    float _radius = 3;                                 ///< clear radius before the vision modifier, metres
    float _falloff = 1;                                ///< width of the partly clear band, metres
    AQ_FIELDS(_fogColor, _fogLayer, _radius, _falloff)

public:
    static constexpr float UpdateFogOfWarTimerMax = 0.1f;
    static constexpr float RevealRayLength = 100.0f;
    static constexpr float QueryRayLength = 1000.0f;

    static FogOfWar* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Starts the fog with the player's hero's vision modifier (0.2 widens the radius by a fifth).
    void Initialize(float radiusModifier);
    /// Whether a point is still hidden: its ray misses the plane, or no vertex strictly within
    /// `itemRadius` of the crossing has cleared to half or more.
    bool IsPointCoveredByFog(const Engine::Vector3& itemPosition, float itemRadius) const override;
    /// Writes the colours into the plane's mesh.
    void UpdateColor();

    bool IsEnabled() const { return _isEnabled; }
    float Radius() const { return _radius; }
    float Falloff() const { return _falloff; }
    const std::vector<Engine::Color>& Colors() const { return _colors; }
    const std::vector<Engine::Vector3>& Vertices() const { return _vertices; }
    Engine::MeshFilter* Plane() const { return _fogOfWarPlane.Get(); }

private:
    /// One update: clears around the crossing of the line to the player with the plane.
    void RevealAroundPlayer();
    bool CrossingWithPlane(const Engine::Vector3& toward, float length, Engine::Vector3& point) const;
    /// The vertices in world space, worked out again (with their grid) only when the plane has moved.
    const std::vector<Engine::Vector3>& WorldVertices(const Engine::Transform& frame) const;
    /// Calls `visit(i)` for every vertex i whose world position may lie within `reach` of `point`
    /// (across x and z, which the distance in space is never below), each once.
    template <class F>
    void ForVerticesNear(const Engine::Vector3& point, float reach, F&& visit) const;

    Engine::Ref<Engine::MeshFilter> _fogOfWarPlane;
    Engine::Ref<Engine::Transform> _player;
    bool _isEnabled = false;
    Engine::Mesh* _mesh = nullptr;  ///< the plane's own mesh (owned by its filter)
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Color> _colors;
    float _updateFogOfWarTimer = 0;
    mutable std::vector<Engine::Vector3> _worldVertices;
    mutable Engine::Matrix4 _worldVerticesFrame{0.0f};  ///< the plane's placement they were worked out in
    /// The world vertices bucketed on a grid across x and z: cell c holds _cellVertices[_cellStart[c] ..
    /// _cellStart[c + 1]).
    struct VertexGrid {
        float cell = 1;
        float minX = 0, minZ = 0;
        int columns = 0, rows = 0;
        std::vector<int> start, vertices;
    };
    mutable VertexGrid _grid;
    static inline Engine::Ref<FogOfWar> instance_;
};

}  // namespace Game::Map::OldMap::Arena
