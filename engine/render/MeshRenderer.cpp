/*
 * Chooses the material drawn for each sub-mesh and manages this renderer's private copy of the
 * first one. `instances_` overrides `_materials` slot by slot, and a null slot falls through to
 * the shared material, then to a default. Shared materials are const here, so changes such as
 * SetColor go through material(), which copies first.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/EnabledList.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(this);
}

namespace {
const Material& DefaultMaterial() {
    static const Material m;
    return m;
}
}  // namespace

const Material& MeshRenderer::DrawnMaterial(int index) const {
    if (_materials.empty() && instances_.empty()) return DefaultMaterial();
    size_t count = std::max(_materials.size(), instances_.size());
    // Clamped to the last slot: with 2 materials, index 5 uses slot 1 and index -1 uses slot 0.
    size_t i = std::min(size_t(std::max(index, 0)), count - 1);
    if (i < instances_.size() && instances_[i]) return *instances_[i];
    if (i < _materials.size() && _materials[i]) return *_materials[i];
    return DefaultMaterial();
}

MeshFilter* MeshRenderer::filter() const {
    // Only a found filter is remembered; while there is none, each call searches the object again.
    if (MeshFilter* f = filter_.Get()) return f;
    MeshFilter* f = gameObject()->GetComponent<MeshFilter>();
    filter_ = f;
    return f;
}

Material* MeshRenderer::material() {
    if (instances_.empty()) instances_.resize(1);
    if (!instances_[0]) {
        auto shared = sharedMaterial();
        // The spare is overwritten in full, so no earlier change survives, and its allocation is
        // reused.
        if (spare_) {
            *spare_ = shared ? *shared : Material();
            instances_[0] = std::move(spare_);
        } else {
            instances_[0] = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        }
    }
    return instances_[0].get();
}

std::shared_ptr<const Material> MeshRenderer::sharedMaterial() const {
    return _materials.empty() ? nullptr : _materials[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    if (_materials.empty()) _materials.resize(1);
    // The null check keeps a second swap in a row from replacing the spare with nothing. Moving
    // the copy out empties its slot, so the new shared material shows.
    _materials[0] = std::move(material);
    // The dropped copy is kept for the next material() (a fade that comes and goes).
    if (!instances_.empty() && instances_[0]) spare_ = std::move(instances_[0]);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    _materials = std::move(materials);
    instances_.clear();
}

Color MeshRenderer::GetColor() const {
    return DrawnMaterial(0).color();
}
void MeshRenderer::SetColor(const Color& color) {
    material()->SetColor(color);
}

}  // namespace Engine
