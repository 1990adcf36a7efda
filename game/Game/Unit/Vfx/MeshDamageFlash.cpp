/*
 * Puts the flash or the default material on the listed mesh renderers; the base class decides when
 * each is shown.
 */
#include "Game/Unit/Vfx/MeshDamageFlash.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Vfx::MeshDamageFlash)

namespace Game::Unit::Vfx {

void MeshDamageFlash::ShowFlash() {
    SetAll(flashMaterial());
}

void MeshDamageFlash::StopFlash() {
    SetAll(defaultMaterial());
}

void MeshDamageFlash::SetAll(const std::shared_ptr<const Engine::Material>& material) {
    // Renderers whose reference is unset are skipped, and the rest still change.
    for (auto& r : _meshRenderers)
        if (auto* renderer = r.Get()) renderer->SetSharedMaterial(material);
}

}  // namespace Game::Unit::Vfx
