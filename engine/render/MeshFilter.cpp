#include "engine/render/MeshFilter.h"

#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(MeshFilter)

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const {
    if (!resolved_) {
        resolved_ = true;
        if (!mesh_ && _primitive != PrimitiveType::None) mesh_ = Primitives::Shared(_primitive, _segments);
    }
    return mesh_;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    resolved_ = true;
}

void MeshFilter::SetPrimitive(PrimitiveType type, int segments) {
    _primitive = type;
    _segments = segments;
    mesh_.reset();
    resolved_ = false;
}

}  // namespace Engine
