/*
 * Covers the arena with opaque vertex colours and lowers their alpha for good around the player's
 * hero. Initialize finds the plane, copies its vertices and turns the updates on; until it
 * succeeds, Update does nothing. Each timed update casts a ray from this object towards the hero,
 * lowers the alpha around the point where it meets the fog collider and writes the colours to the
 * mesh. Queries cast the same kind of ray and read the same colours, and both rely on the world
 * positions and grid that WorldVertices caches.
 */
#include "Game/Map/OldMap/Arena/FogOfWar.h"

#include <algorithm>

#include "Application/Utils/SceneService.h"
#include "Game/Map/OldMap/Arena/FogOfWarMesh.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::OldMap::Arena::FogOfWar)

namespace Game::Map::OldMap::Arena {

using Engine::Vector3;

void FogOfWar::Awake() {
    instance_ = this;
    Application::Utils::SceneService<IFogOfWar>::Set(this);
}

void FogOfWar::OnDestroy() {
    Application::Utils::SceneService<IFogOfWar>::Clear(this);
}

// The modifier scales the radius in place: 3 with 0.2 becomes 3.6. Hero 0 counts as the player;
// without one the fog still covers the plane, but nothing clears it.
void FogOfWar::Initialize(float radiusModifier) {
    _radius = _radius + _radius * radiusModifier;
    auto* heroes = Unit::Hero::HeroManager::Instance();
    Unit::Hero::Hero* player = heroes ? heroes->GetHero(0) : nullptr;
    _player = player ? player->transform() : nullptr;

    auto* marker = Engine::FindObjectOfType<FogOfWarMesh>(true);
    if (!marker) {
        Engine::Log::Error("FogOfWarMesh object not found in the scene!");
        return;
    }
    auto* plane = marker->GetComponent<Engine::MeshFilter>();
    if (!plane || !plane->sharedMesh()) {
        Engine::Log::Error("The FogOfWarMesh object {0} has no mesh component; the fog stays off",
                           marker->gameObject()->DebugName());
        return;
    }
    // Reached only with a usable mesh, so the returns above leave the fog disabled and the plane's
    // object as it was.
    marker->gameObject()->SetActive(true);
    _isEnabled = true;
    _fogOfWarPlane = plane;
    _mesh = plane->mesh();
    _vertices = _mesh->vertices;
    // Emptying the cache makes the next lookup work out the positions and the grid again, whose
    // cell size depends on the radius just changed.
    _worldVertices.clear();
    Engine::Color opaque = _fogColor;
    opaque.a = 1;
    _colors.assign(_vertices.size(), opaque);
    UpdateColor();
    _updateFogOfWarTimer = 0;
}

void FogOfWar::UpdateColor() {
    Engine::MeshFilter* plane = _fogOfWarPlane.Get();
    if (!plane) return;
    _mesh = plane->mesh();  // the same own copy unless the plane's mesh was swapped meanwhile
    if (!_mesh) return;
    _mesh->colors = _colors;
    _mesh->MarkChanged();
}

void FogOfWar::Update() {
    if (!_isEnabled) return;
    _updateFogOfWarTimer += Engine::Time::deltaTime();
    if (_updateFogOfWarTimer < UpdateFogOfWarTimerMax) return;
    // At most one update a frame; the remainder carries over.
    _updateFogOfWarTimer -= UpdateFogOfWarTimerMax;
    RevealAroundPlayer();
}

// The ray has the given length, not the distance to the target, so it can meet the plane beyond
// the target as well as before it. `point` is written only on a hit.
bool FogOfWar::CrossingWithPlane(const Vector3& toward, float length, Vector3& point) const {
    const Vector3 origin = transform()->position();
    const Vector3 offset = toward - origin;
    const float distance = glm::length(offset);
    // A target at this object's own position has no direction; the zero vector avoids a division
    // by zero.
    const Vector3 direction = distance < 0.00001f ? Vector3(0.0f) : offset / distance;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(origin, direction, hit, length, _fogLayer, Engine::QueryTriggers::Collide))
        return false;
    point = hit.point;
    return true;
}

namespace {
/// The cell of a coordinate along one side of n cells (t in cells from the grid's edge); what lies
/// beyond either edge, or is not a number, goes to the edge cells.
int CellIndex(float t, int n) {
    // Written as a negation so that NaN, which fails every comparison, lands in cell 0. Both edge
    // tests come before the cast because converting an out-of-range float to int is undefined.
    // With n = 26, -3 gives 0, 7.9 gives 7 and 40 gives 25.
    if (!(t >= 1)) return 0;
    if (t >= float(n - 1)) return n - 1;
    return int(t);
}
}  // namespace

// The cache is mutable, so even a const query may rebuild it. Call this before ForVerticesNear,
// which reads the grid built here; the returned reference is overwritten by the next rebuild.
const std::vector<Vector3>& FogOfWar::WorldVertices(const Engine::Transform& frame) const {
    const Engine::Matrix4& placement = frame.localToWorldMatrix();
    if (_worldVertices.size() != _vertices.size() || placement != _worldVerticesFrame) {
        _worldVertices.resize(_vertices.size());
        for (size_t i = 0; i < _vertices.size(); ++i) _worldVertices[i] = frame.TransformPoint(_vertices[i]);
        _worldVerticesFrame = placement;
        // Cells about as wide as the cleared circle, at most MaxCells a side.
        constexpr int MaxCells = 256;
        VertexGrid& g = _grid;
        float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
        for (size_t i = 0; i < _worldVertices.size(); ++i) {
            const Vector3& v = _worldVertices[i];
            if (i == 0 || v.x < minX) minX = v.x;
            if (i == 0 || v.z < minZ) minZ = v.z;
            if (i == 0 || v.x > maxX) maxX = v.x;
            if (i == 0 || v.z > maxZ) maxZ = v.z;
        }
        const float extent = std::max(maxX - minX, maxZ - minZ);
        // With radius 3, falloff 1 and a plane 100 across, the cell is 4 and a side has 26 cells.
        // At 2000 across the cell grows to 7.8125 to stay within 256. The 0.01 floor keeps the
        // divisions below from dividing by zero.
        g.cell = std::max({_radius + _falloff, extent / float(MaxCells), 0.01f});
        g.minX = minX;
        g.minZ = minZ;
        g.columns = CellIndex((maxX - minX) / g.cell, MaxCells) + 1;
        g.rows = CellIndex((maxZ - minZ) / g.cell, MaxCells) + 1;
        auto cellOf = [&g](const Vector3& v) {
            return size_t(CellIndex((v.z - g.minZ) / g.cell, g.rows) * g.columns +
                          CellIndex((v.x - g.minX) / g.cell, g.columns));
        };
        // A counting sort: counts are stored one place late, so that the running sum turns them
        // into start offsets. Cells holding 2, 0 and 3 vertices give 0, 2, 0, 3 and then 0, 2, 2,
        // 5.
        g.start.assign(size_t(g.columns * g.rows) + 1, 0);
        for (const Vector3& v : _worldVertices) ++g.start[cellOf(v) + 1];
        for (size_t c = 1; c < g.start.size(); ++c) g.start[c] += g.start[c - 1];
        g.vertices.resize(_worldVertices.size());
        // A separate copy of the offsets advances as the cells fill, leaving `start` intact for
        // lookups.
        std::vector<int> next(g.start.begin(), g.start.end() - 1);
        for (size_t i = 0; i < _worldVertices.size(); ++i)
            g.vertices[size_t(next[cellOf(_worldVertices[i])]++)] = int(i);
    }
    return _worldVertices;
}

template <class F>
void FogOfWar::ForVerticesNear(const Vector3& point, float reach, F&& visit) const {
    const VertexGrid& g = _grid;
    // An unbuilt grid has no columns, and a negative or NaN reach fails the last test; in each
    // case nothing is visited.
    if (g.columns <= 0 || g.rows <= 0 || !(reach >= 0)) return;
    const int x0 = CellIndex((point.x - reach - g.minX) / g.cell, g.columns),
              x1 = CellIndex((point.x + reach - g.minX) / g.cell, g.columns);
    const int z0 = CellIndex((point.z - reach - g.minZ) / g.cell, g.rows),
              z1 = CellIndex((point.z + reach - g.minZ) / g.cell, g.rows);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const size_t c = size_t(z * g.columns + x);
            for (int k = g.start[c]; k < g.start[c + 1]; ++k)
                if (visit(size_t(g.vertices[size_t(k)]))) return;
        }
}

namespace {
/// Whether a point may lie within `distance` of another: a squared test with room for rounding, so
/// that only the points it lets through need the exact distance.
bool MayBeWithin(const Vector3& a, const Vector3& b, float distance) {
    const Vector3 d = a - b;
    // For a distance of 4 the reach is 4.0041, so a vertex at the very edge is not lost to
    // rounding before the exact test.
    const float reach = distance * 1.001f + 1e-4f;
    return glm::dot(d, d) < reach * reach;
}
}  // namespace

void FogOfWar::RevealAroundPlayer() {
    const Engine::Transform* player = _player.Get();
    Engine::MeshFilter* plane = _fogOfWarPlane.Get();
    if (!player || !plane) return;
    Vector3 hit;
    if (!CrossingWithPlane(player->position(), RevealRayLength, hit)) return;
    const std::vector<Vector3>& world = WorldVertices(*plane->transform());
    const float outer = _radius + _falloff;
    bool changed = false;
    // Only vertices within the outer circle change; each on its own, so their order does not matter.
    ForVerticesNear(hit, outer * 1.001f + 1e-4f, [&](size_t i) {
        float& alpha = _colors[i].a;
        // Alpha never rises, so a fully clear vertex is finished and skips the distance work.
        if (alpha == 0 || !MayBeWithin(world[i], hit, outer)) return false;
        const float d = glm::length(world[i] - hit);
        const float before = alpha;
        if (d < _radius)
            alpha = 0;
        else if (d < outer)
            alpha = std::min(alpha, (d - _radius) / _falloff);
        changed |= alpha != before;
        return false;
    });
    // Nothing cleared: the mesh already holds these colours.
    if (changed) UpdateColor();
}

// Answers true when in doubt: a missed ray or a plane not yet set counts as covered.
bool FogOfWar::IsPointCoveredByFog(const Vector3& itemPosition, float itemRadius) const {
    Vector3 hit;
    if (!CrossingWithPlane(itemPosition, QueryRayLength, hit)) return true;
    const Engine::MeshFilter* plane = _fogOfWarPlane.Get();
    if (!plane) return true;
    const std::vector<Vector3>& world = WorldVertices(*plane->transform());
    bool seen = false;
    ForVerticesNear(hit, itemRadius * 1.001f + 1e-4f, [&](size_t i) {
        // The cheap alpha test comes first and the square root last. One vertex is enough, and
        // returning true ends the search.
        seen = _colors[i].a <= 0.5f && MayBeWithin(world[i], hit, itemRadius) &&
               glm::length(world[i] - hit) < itemRadius;
        return seen;
    });
    return !seen;
}

}  // namespace Game::Map::OldMap::Arena
