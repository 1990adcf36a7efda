/*
 * Turns a JSON mesh object into a shared mesh and back. Reading checks the keys first, then fills
 * a fresh Mesh, checks its arrays against one another and hands it to `out` at the end with its
 * bounds computed. Writing leaves out an empty name, uv, colors or subMeshes, which reading
 * accepts as absent. The id, version and bounds are not stored.
 */
#include "engine/render/MeshCodec.h"

#include <string>

namespace Engine::Serial {

namespace {

bool IsMeshKey(const std::string& key) {
    return key == "name" || key == "vertices" || key == "uv" || key == "colors" || key == "indices" ||
           key == "subMeshes";
}

// A missing key leaves `out` as it was, which is empty for the callers here. The scope covers the
// read of that one key.
template <class T>
void ReadArray(const Json& j, const char* key, std::vector<T>& out, ReadContext& ctx) {
    if (!j.contains(key)) return;
    ReadContext::Scope scope(ctx, key);
    Serial::Read(j[key], out, ctx);
}

}  // namespace

void Codec<std::shared_ptr<const Mesh>>::Read(const Json& j, std::shared_ptr<const Mesh>& out,
                                              ReadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_object()) ctx.Fail("expected null or a mesh {\"vertices\", \"indices\", ...}");
    // A misspelt key is reported rather than silently ignored. That includes "normals", which is
    // not a mesh key.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsCommentKey(it.key()) && !IsMeshKey(it.key()))
            ctx.Fail("unknown field '" + it.key() + "' for Mesh");
    auto mesh = std::make_shared<Mesh>();
    if (j.contains("name")) {
        ReadContext::Scope scope(ctx, "name");
        Serial::Read(j["name"], mesh->name, ctx);
    }
    ReadArray(j, "vertices", mesh->vertices, ctx);
    ReadArray(j, "uv", mesh->uv, ctx);
    ReadArray(j, "colors", mesh->colors, ctx);
    // Read as signed 64-bit so that a negative or oversized number still shows in the range checks
    // below, before the narrowing to uint32_t.
    std::vector<int64_t> indices;
    ReadArray(j, "indices", indices, ctx);
    std::vector<std::array<int64_t, 2>> subMeshes;
    ReadArray(j, "subMeshes", subMeshes, ctx);

    const size_t count = mesh->vertices.size();
    auto fail = [&](const char* key, const std::string& rule) {
        ReadContext::Scope scope(ctx, key);
        ctx.Fail(rule);
    };
    if (!mesh->uv.empty() && mesh->uv.size() != count)
        fail("uv", "expected one entry per vertex (" + std::to_string(count) + "), found " +
                       std::to_string(mesh->uv.size()));
    if (!mesh->colors.empty() && mesh->colors.size() != count)
        fail("colors", "expected one entry per vertex (" + std::to_string(count) + "), found " +
                           std::to_string(mesh->colors.size()));
    if (indices.size() % 3 != 0) fail("indices", "expected three indices per triangle");
    mesh->indices.reserve(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        // With 4 vertices the accepted indices are 0 to 3; with none, no index is accepted.
        if (indices[i] < 0 || size_t(indices[i]) >= count)
            fail("indices", "index " + std::to_string(indices[i]) + " at " + std::to_string(i) +
                                " is outside the " + std::to_string(count) + " vertices");
        mesh->indices.push_back(uint32_t(indices[i]));
    }
    for (auto& range : subMeshes) {
        // With 6 indices, [3, 3] ends at 6 and passes, while [3, 6] ends at 9 and fails.
        if (range[0] < 0 || range[1] < 0 || size_t(range[0] + range[1]) > indices.size())
            fail("subMeshes", "a range must lie within the " + std::to_string(indices.size()) + " indices");
        mesh->subMeshes.push_back({uint32_t(range[0]), uint32_t(range[1])});
    }
    // Done while the mesh can still be changed: `out` holds it as const.
    mesh->RecalculateBounds();
    out = std::move(mesh);
}

Json Codec<std::shared_ptr<const Mesh>>::Write(const std::shared_ptr<const Mesh>& mesh, WriteContext& ctx) {
    // A null mesh becomes JSON null, which Read turns back into a null pointer.
    if (!mesh) return Json();
    Json o = Json::object();
    if (!mesh->name.empty()) o["name"] = mesh->name;
    o["vertices"] = Serial::Write(mesh->vertices, ctx);
    if (!mesh->uv.empty()) o["uv"] = Serial::Write(mesh->uv, ctx);
    if (!mesh->colors.empty()) o["colors"] = Serial::Write(mesh->colors, ctx);
    Json indices = Json::array();
    for (uint32_t i : mesh->indices) indices.push_back(i);
    o["indices"] = std::move(indices);
    if (!mesh->subMeshes.empty()) {
        Json ranges = Json::array();
        for (const auto& r : mesh->subMeshes) ranges.push_back(Json::array({r.start, r.count}));
        o["subMeshes"] = std::move(ranges);
    }
    return o;
}

}  // namespace Engine::Serial
