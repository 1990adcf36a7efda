/*
 * Replaces many single tiles by a few merged meshes. CombineMeshes picks the tiles by tag, name
 * and parent level, gathers their meshes into batches and has SplitCombinedMeshes make one child
 * object per batch, whose mesh comes from Merge. Merge welds equal vertices and leaves out the
 * faces where two tiles touch, which HiddenTriangles finds. The selection is passed between the
 * steps in the component's own lists, and the component destroys itself at the end, so it serves
 * for a single run.
 */
#include "Tools/TileMap3D/MeshCombiner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "Game/Map/Bounceable.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Tools::TileMap3D::MeshCombiner)

namespace Tools::TileMap3D {

using Engine::GameObject;
using Engine::Mesh;

// Compares names, not objects: a tile also matches under another parent that shares its name with
// a level. Empty level references are skipped, and a tile without a parent never matches.
bool MeshCombiner::CompareLevels(const GameObject* Tile) const {
    const Engine::Transform* parent = Tile ? Tile->transform()->parent() : nullptr;
    if (!parent) return false;
    for (const auto& level : Levels)
        if (const GameObject* l = level.Get(); l && l->name() == parent->gameObject()->name()) return true;
    return false;
}

// The limit itself still fits: with 65000, a count of 65000 goes on and 65001 splits.
bool MeshCombiner::CheckVertexCount(int vertex_count) const {
    if (vertex_count <= VertexLimit) return false;
    const Engine::Transform* parent = transform()->parent();
    Engine::Log::Info(
        "Too Many Vertices to combine full mesh, splitting into sub meshes: {0}/{1}\n Vertex Count: {2}",
        parent ? parent->gameObject()->name() : std::string(), gameObject()->name(), vertex_count);
    return true;
}

// Destroys this component as its last step, so a caller must not use it afterwards.
void MeshCombiner::CombineMeshes(int layer, bool isBouncy, bool hideMeshRenderer, float yOffset) {
    TilesWithMeshes.clear();
    for (GameObject* tile : GameObject::FindGameObjectsWithTag(TileTag)) TilesWithMeshes.emplace_back(tile);
    FilteredTiles.clear();
    for (const auto& ref : TilesWithMeshes)
        if (GameObject* tile = ref.Get(); tile && tile->name() == TileName && CompareLevels(tile))
            FilteredTiles.emplace_back(tile);
    sourceMeshFilters.clear();
    for (const auto& ref : FilteredTiles) {
        GameObject* tile = ref.Get();
        // One mesh holder per tile is taken; a tile without any adds nothing to the merge.
        auto* filter = tile ? tile->GetComponentInChildren<Engine::MeshFilter>() : nullptr;
        if (!filter) continue;
        // A holder without a mesh has no vertex count to add: left out, naming the tile.
        if (!filter->sharedMesh()) {
            Engine::Log::Error("{0}: the tile {1} has a mesh holder without a mesh; it is not combined",
                               gameObject()->DebugName(), tile->DebugName());
            continue;
        }
        sourceMeshFilters.emplace_back(filter);
    }

    const size_t total = sourceMeshFilters.size();
    // Sized for all the meshes at first; entries not yet reached have no mesh and are dropped by
    // SplitCombinedMeshes.
    std::vector<CombineInstance> batch(total);
    size_t start = 0;
    int vertices = 0;
    for (size_t i = 0; i < total; ++i) {
        Engine::MeshFilter* filter = sourceMeshFilters[i].Get();
        batch[i - start] = {filter->sharedMesh(), filter->transform()->localToWorldMatrix()};
        // Counts the source vertices before welding, so the merged mesh usually ends up smaller
        // than this sum.
        vertices += int(batch[i - start].mesh->vertices.size());
        // The mesh that passes the limit still belongs to the batch it closes. With tiles of 24
        // vertices and a limit of 65000, 2708 tiles make 64992 and the 2709th closes the batch at
        // 65016.
        if (CheckVertexCount(vertices)) {
            SplitCombinedMeshes(batch, layer, isBouncy, hideMeshRenderer, yOffset);
            // The new batch has room for what is left, and start moves so that i - start begins at
            // 0 again: of 10 meshes with a split at i = 5, 4 entries remain and mesh 6 goes into
            // entry 0.
            batch.assign(total - i - 1, CombineInstance{});
            start = i + 1;
            vertices = 0;
        }
    }
    // The meshes since the last split never passed the limit and still need their object.
    SplitCombinedMeshes(batch, layer, isBouncy, hideMeshRenderer, yOffset);
    HideFilteredTiles();
    // The renderer may go only after the last batch, because SplitCombinedMeshes copies its
    // materials from it.
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) Engine::DestroyImmediate(renderer);
    Engine::DestroyImmediate(this);
}

void MeshCombiner::SplitCombinedMeshes(const std::vector<CombineInstance>& combine, int layer, bool isBouncy,
                                       bool hideMeshRenderer, float yOffset) {
    GameObject* combined = GameObject::Create("SubCombined - " + TileName + " Tiles");
    // Merge gives vertices in world space, so they appear where the tiles were only if this object
    // has no world offset, rotation or scale of its own, apart from yOffset below.
    combined->transform()->SetParent(transform(), true);
    combined->AddComponent<Engine::MeshFilter>();
    auto* renderer = combined->AddComponent<Engine::MeshRenderer>();
    combined->AddComponent<Engine::MeshCollider>();
    if (isBouncy) combined->AddComponent<Game::Map::Bounceable>();

    // Merge reads the mesh of each entry without a test, so the unfilled ones must be removed
    // first.
    std::vector<CombineInstance> kept;
    for (const CombineInstance& entry : combine)
        if (entry.mesh) kept.push_back(entry);
    CombineMesh(kept, combined);

    combined->SetStatic(true);
    // With a layer of 0 or less the object keeps the layer it was created with.
    if (layer > 0) combined->SetLayer(layer);
    if (const auto* own = GetComponent<Engine::MeshRenderer>())
        renderer->SetSharedMaterials(own->sharedMaterials());
    // Only the drawing is switched off; the collider stays, which leaves an unseen obstacle.
    if (hideMeshRenderer) renderer->SetEnabled(false);
    // Moves the object and leaves the vertices of the mesh as they are.
    if (yOffset != 0) {
        const Engine::Vector3 at = combined->transform()->position();
        combined->transform()->SetPosition({at.x, at.y + yOffset, at.z});
    }
}

void MeshCombiner::CombineMesh(const std::vector<CombineInstance>& combine, GameObject* combined_obj) const {
    std::shared_ptr<Mesh> mesh = Merge(combine);
    // The name has to be set before the pointer is moved into the filter, which leaves it null
    // here.
    mesh->name = combined_obj->name();
    // One mesh, drawn and collided with.
    if (auto* filter = combined_obj->GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(std::move(mesh));
    if (auto* collider = combined_obj->GetComponent<Engine::MeshCollider>()) collider->UseObjectMesh();
}

// Goes by FilteredTiles, not by the gathered meshes. The tiles are switched off, not destroyed.
void MeshCombiner::HideFilteredTiles() {
    for (const auto& ref : FilteredTiles)
        if (GameObject* tile = ref.Get()) tile->SetActive(false);
}

namespace {

// Position, texture coordinate and colour, compared byte by byte. 0 and -0 would differ that way,
// which is why positions and texture coordinates go through Snap first; colours are not snapped
// and must agree exactly.
struct VertexKey {
    float values[9];
    bool operator==(const VertexKey& o) const { return std::memcmp(values, o.values, sizeof values) == 0; }
};
// Hashes the same bytes that the comparison reads, so equal keys get equal hashes.
struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
        size_t h = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(k.values);
        for (size_t i = 0; i < sizeof k.values; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
        return h;
    }
};

/// To a tenth of a millimetre (what a scene file keeps), so that corners of neighbouring tiles that
/// meet after rotations weld; -0 becomes 0.
float Snap(float v) {
    // 0.49998 and 0.50002 both become 0.5 and so share a vertex.
    const float snapped = std::round(v * 10000.0f) / 10000.0f;
    return snapped == 0.0f ? 0.0f : snapped;
}

/// A face of the merged mesh: one triangle, or two of one source mesh that make a flat quad.
struct Face {
    std::vector<uint32_t> corners;  ///< position ids, sorted
    Engine::Vector3 normal;
    size_t first = 0, count = 0;  ///< its triangles
};

/// Faces whose corners coincide with those of a face turned the other way lie between two solids
/// (where two tiles touch) and can never be seen: both are dropped.
std::vector<bool> HiddenTriangles(const std::vector<std::array<uint32_t, 3>>& corners,
                                  const std::vector<Engine::Vector3>& normals,
                                  const std::vector<size_t>& source) {
    // First the triangles are gathered into faces, then faces with the same corners are paired.
    // Working with quads matters because two touching tiles may split the same square along
    // different diagonals: {1,2,3} with {1,3,4} and {1,2,4} with {2,3,4} share no triangle, yet
    // both give {1,2,3,4}.
    std::vector<Face> faces;
    for (size_t t = 0; t < corners.size();) {
        Face face;
        face.first = t;
        face.normal = normals[t];
        std::vector<uint32_t> ids(corners[t].begin(), corners[t].end());
        // Only direct neighbours in the list are tried, so the two halves of a quad must follow
        // each other in the source mesh.
        if (t + 1 < corners.size() && source[t + 1] == source[t] &&
            glm::dot(normals[t], normals[t + 1]) > 0.999f) {
            std::vector<uint32_t> both = ids;
            both.insert(both.end(), corners[t + 1].begin(), corners[t + 1].end());
            std::sort(both.begin(), both.end());
            both.erase(std::unique(both.begin(), both.end()), both.end());
            // Four different corners out of six mean that the triangles share an edge; any other
            // number leaves them as single faces.
            if (both.size() == 4) {
                face.corners = both;
                face.count = 2;
            }
        }
        if (face.count == 0) {
            std::sort(ids.begin(), ids.end());
            face.corners = ids;
            face.count = 1;
        }
        // Steps over both triangles of a quad, so each triangle belongs to exactly one face.
        t += face.count;
        faces.push_back(std::move(face));
    }
    // The corner lists are sorted, so faces meet under one key whatever their winding or starting
    // corner.
    std::map<std::vector<uint32_t>, std::vector<size_t>> byCorners;
    for (size_t f = 0; f < faces.size(); ++f) byCorners[faces[f].corners].push_back(f);
    std::vector<bool> hidden(corners.size(), false);
    for (auto& [key, group] : byCorners) {
        std::vector<bool> used(group.size(), false);
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size() && !used[i]; ++j) {
                // Faces that look the same way are not a pair and stay. Each face is used up by
                // one partner: of three on one spot facing up, down and up, the first two vanish
                // and the third remains.
                if (used[j] || glm::dot(faces[group[i]].normal, faces[group[j]].normal) > -0.999f) continue;
                used[i] = used[j] = true;
                for (size_t f : {group[i], group[j]})
                    for (size_t k = 0; k < faces[f].count; ++k) hidden[faces[f].first + k] = true;
            }
    }
    return hidden;
}

}  // namespace

// Works in three steps: weld all vertices and collect the triangles, find the hidden ones, then
// copy what is left. Every entry must have a mesh.
std::shared_ptr<Mesh> MeshCombiner::Merge(const std::vector<CombineInstance>& combine) {
    // One source with texture coordinates or colours is enough for the result to have them.
    // Vertices from sources without them get a zero coordinate or white, which keeps the arrays as
    // long as the vertex list.
    bool withUv = false, withColors = false;
    for (const CombineInstance& entry : combine) {
        withUv = withUv || !entry.mesh->uv.empty();
        withColors = withColors || !entry.mesh->colors.empty();
    }
    // Welded vertices (position, texture coordinate, colour) and, apart, welded positions.
    Mesh welded;
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> vertexIds;
    // Corners are matched by position alone, since touching tiles may differ in texture coordinate
    // or colour at the same point.
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> positionIds;
    std::vector<uint32_t> positionOf;
    std::vector<std::array<uint32_t, 3>> triangles, triangleCorners;
    std::vector<Engine::Vector3> normals;
    std::vector<size_t> source;
    // Leads from a vertex index of the current source mesh to its welded vertex; refilled for each
    // entry.
    std::vector<uint32_t> remap;
    for (size_t s = 0; s < combine.size(); ++s) {
        const Mesh& mesh = *combine[s].mesh;
        remap.assign(mesh.vertices.size(), 0);
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            const Engine::Vector3 p(combine[s].transform * Engine::Vector4(mesh.vertices[v], 1.0f));
            const Engine::Vector2 uv = v < mesh.uv.size() ? mesh.uv[v] : Engine::Vector2(0.0f);
            const Engine::Color color = v < mesh.colors.size() ? mesh.colors[v] : Engine::Color::White();
            const VertexKey key{{Snap(p.x), Snap(p.y), Snap(p.z), Snap(uv.x), Snap(uv.y), color.r, color.g,
                                 color.b, color.a}};
            // The proposed id is the next free index and is taken only if the key is new;
            // otherwise the vertex found earlier is reused.
            auto [it, added] = vertexIds.try_emplace(key, uint32_t(welded.vertices.size()));
            if (added) {
                welded.vertices.push_back({key.values[0], key.values[1], key.values[2]});
                welded.uv.push_back({key.values[3], key.values[4]});
                welded.colors.push_back(color);
                const VertexKey at{{key.values[0], key.values[1], key.values[2], 0, 0, 0, 0, 0, 0}};
                positionOf.push_back(positionIds.try_emplace(at, uint32_t(positionIds.size())).first->second);
            }
            remap[v] = it->second;
        }
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            // A triangle that points past the vertex list is left out, since remap has no entry
            // for it.
            if (mesh.indices[i] >= remap.size() || mesh.indices[i + 1] >= remap.size() ||
                mesh.indices[i + 2] >= remap.size())
                continue;
            const std::array<uint32_t, 3> t{remap[mesh.indices[i]], remap[mesh.indices[i + 1]],
                                            remap[mesh.indices[i + 2]]};
            const std::array<uint32_t, 3> at{positionOf[t[0]], positionOf[t[1]], positionOf[t[2]]};
            // Tested on positions, so a triangle also counts as collapsed when two of its corners
            // differ only in texture coordinate or colour.
            if (at[0] == at[1] || at[1] == at[2] || at[0] == at[2]) continue;  // collapsed
            const Engine::Vector3 n = glm::cross(welded.vertices[t[1]] - welded.vertices[t[0]],
                                                 welded.vertices[t[2]] - welded.vertices[t[0]]);
            triangles.push_back(t);
            triangleCorners.push_back(at);
            // Three different corners on one line give a zero vector, which can't be normalized.
            // Left at zero, it never passes the direction tests in HiddenTriangles, so such a
            // triangle is kept.
            normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : n);
            // The four lists grow together, so one index means the same triangle in all of them;
            // HiddenTriangles depends on that.
            source.push_back(s);
        }
    }
    const std::vector<bool> hidden = HiddenTriangles(triangleCorners, normals, source);

    // The kept triangles and only the vertices they use, in first-use order.
    auto out = std::make_shared<Mesh>();
    // New index of each welded vertex, -1 until a kept triangle uses it. Vertices that belong to
    // hidden triangles alone thus never reach the result.
    std::vector<int64_t> kept(welded.vertices.size(), -1);
    for (size_t t = 0; t < triangles.size(); ++t) {
        if (hidden[t]) continue;
        for (uint32_t v : triangles[t]) {
            if (kept[v] < 0) {
                kept[v] = int64_t(out->vertices.size());
                out->vertices.push_back(welded.vertices[v]);
                if (withUv) out->uv.push_back(welded.uv[v]);
                if (withColors) out->colors.push_back(welded.colors[v]);
            }
            out->indices.push_back(uint32_t(kept[v]));
        }
    }
    out->RecalculateBounds();
    return out;
}

}  // namespace Tools::TileMap3D
