#pragma once
// Meshes written inline in scenes and templates (combined level geometry): {"vertices": [[x, y, z]...],
// "uv": [[u, v]...], "colors": [...], "indices": [...], "subMeshes": [[start, count]...]}; the optional
// arrays are left out when empty. Normals are not stored: the renderer shades flat.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/serialize/Codec.h"

namespace Engine::Serial {

template <>
struct Codec<std::shared_ptr<const Mesh>> {
    static void Read(const Json& j, std::shared_ptr<const Mesh>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<const Mesh>& mesh, WriteContext& ctx);
};

}  // namespace Engine::Serial
