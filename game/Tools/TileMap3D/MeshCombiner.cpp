#include "Tools/TileMap3D/MeshCombiner.h"

#include <cstring>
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

bool MeshCombiner::CompareLevels(const GameObject* Tile) const {
    const Engine::Transform* parent = Tile ? Tile->transform()->parent() : nullptr;
    if (!parent) return false;
    for (const auto& level : Levels)
        if (const GameObject* l = level.Get(); l && l->name() == parent->gameObject()->name()) return true;
    return false;
}

bool MeshCombiner::CheckVertexCount(int vertex_count) const {
    if (vertex_count <= VertexLimit) return false;
    const Engine::Transform* parent = transform()->parent();
    Engine::Log::Info(
        "Too Many Vertices to combine full mesh, splitting into sub meshes: {0}/{1}\n Vertex Count: {2}",
        parent ? parent->gameObject()->name() : std::string(), gameObject()->name(), vertex_count);
    return true;
}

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
    std::vector<CombineInstance> batch(total);
    size_t start = 0;
    int vertices = 0;
    for (size_t i = 0; i < total; ++i) {
        Engine::MeshFilter* filter = sourceMeshFilters[i].Get();
        batch[i - start] = {filter->sharedMesh(), filter->transform()->localToWorldMatrix()};
        vertices += int(batch[i - start].mesh->vertices.size());
        if (CheckVertexCount(vertices)) {
            SplitCombinedMeshes(batch, layer, isBouncy, hideMeshRenderer, yOffset);
            batch.assign(total - i - 1, CombineInstance{});
            start = i + 1;
            vertices = 0;
        }
    }
    SplitCombinedMeshes(batch, layer, isBouncy, hideMeshRenderer, yOffset);
    HideFilteredTiles();
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) Engine::DestroyImmediate(renderer);
    Engine::DestroyImmediate(this);
}

void MeshCombiner::SplitCombinedMeshes(const std::vector<CombineInstance>& combine, int layer, bool isBouncy,
                                       bool hideMeshRenderer, float yOffset) {
    GameObject* combined = GameObject::Create("SubCombined - " + TileName + " Tiles");
    combined->transform()->SetParent(transform(), true);
    combined->AddComponent<Engine::MeshFilter>();
    auto* renderer = combined->AddComponent<Engine::MeshRenderer>();
    combined->AddComponent<Engine::MeshCollider>();
    if (isBouncy) combined->AddComponent<Game::Map::Bounceable>();

    std::vector<CombineInstance> kept;
    for (const CombineInstance& entry : combine)
        if (entry.mesh) kept.push_back(entry);
    CombineMesh(kept, combined);

    combined->SetStatic(true);
    if (layer > 0) combined->SetLayer(layer);
    if (const auto* own = GetComponent<Engine::MeshRenderer>())
        renderer->SetSharedMaterials(own->sharedMaterials());
    if (hideMeshRenderer) renderer->SetEnabled(false);
    if (yOffset != 0) {
        const Engine::Vector3 at = combined->transform()->position();
        combined->transform()->SetPosition({at.x, at.y + yOffset, at.z});
    }
}

void MeshCombiner::CombineMesh(const std::vector<CombineInstance>& combine, GameObject* combined_obj) const {
    std::shared_ptr<Mesh> mesh = Merge(combine);
    mesh->name = combined_obj->name();
    std::vector<int> triangles(mesh->indices.begin(), mesh->indices.end());
    if (auto* collider = combined_obj->GetComponent<Engine::MeshCollider>())
        collider->SetMesh(mesh->vertices, std::move(triangles));
    if (auto* filter = combined_obj->GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(std::move(mesh));
}

void MeshCombiner::HideFilteredTiles() {
    for (const auto& ref : FilteredTiles)
        if (GameObject* tile = ref.Get()) tile->SetActive(false);
}

namespace {

struct VertexKey {
    float values[9];
    bool operator==(const VertexKey& o) const { return std::memcmp(values, o.values, sizeof values) == 0; }
};
struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
        size_t h = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(k.values);
        for (size_t i = 0; i < sizeof k.values; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
        return h;
    }
};

/// -0 and +0 weld together.
float Canonical(float v) {
    return v == 0.0f ? 0.0f : v;
}

}  // namespace

std::shared_ptr<Mesh> MeshCombiner::Merge(const std::vector<CombineInstance>& combine) {
    auto out = std::make_shared<Mesh>();
    bool withUv = false, withColors = false;
    for (const CombineInstance& entry : combine) {
        withUv = withUv || !entry.mesh->uv.empty();
        withColors = withColors || !entry.mesh->colors.empty();
    }
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> welded;
    std::vector<uint32_t> remap;
    for (const CombineInstance& entry : combine) {
        const Mesh& source = *entry.mesh;
        remap.assign(source.vertices.size(), 0);
        for (size_t v = 0; v < source.vertices.size(); ++v) {
            const Engine::Vector3 p(entry.transform * Engine::Vector4(source.vertices[v], 1.0f));
            const Engine::Vector2 uv = v < source.uv.size() ? source.uv[v] : Engine::Vector2(0.0f);
            const Engine::Color color = v < source.colors.size() ? source.colors[v] : Engine::Color::White();
            const VertexKey key{{Canonical(p.x), Canonical(p.y), Canonical(p.z), Canonical(uv.x),
                                 Canonical(uv.y), color.r, color.g, color.b, color.a}};
            auto [it, added] = welded.try_emplace(key, uint32_t(out->vertices.size()));
            if (added) {
                out->vertices.push_back({key.values[0], key.values[1], key.values[2]});
                if (withUv) out->uv.push_back(uv);
                if (withColors) out->colors.push_back(color);
            }
            remap[v] = it->second;
        }
        for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
            if (source.indices[i] >= remap.size() || source.indices[i + 1] >= remap.size() ||
                source.indices[i + 2] >= remap.size())
                continue;
            const uint32_t a = remap[source.indices[i]], b = remap[source.indices[i + 1]],
                           c = remap[source.indices[i + 2]];
            if (a == b || b == c || a == c) continue;
            out->indices.insert(out->indices.end(), {a, b, c});
        }
    }
    out->RecalculateBounds();
    return out;
}

}  // namespace Tools::TileMap3D
