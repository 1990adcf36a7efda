/*
 * Tints the listed sprite renderers with the colour of the flash or the default material, as the
 * base class starts and ends a flash.
 */
#include "Game/Unit/Vfx/SpriteDamageFlash.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Vfx::SpriteDamageFlash)

namespace Game::Unit::Vfx {

void SpriteDamageFlash::ShowFlash() {
    SetAll(flashMaterial());
}

void SpriteDamageFlash::StopFlash() {
    SetAll(defaultMaterial());
}

void SpriteDamageFlash::SetAll(const std::shared_ptr<const Engine::Material>& material) {
    // With no material set the tint falls back to white.
    Engine::Color color = material ? material->color() : Engine::Color::White();
    for (auto& r : _spriteRenderers)
        if (auto* renderer = r.Get()) renderer->SetColor(color);
}

}  // namespace Game::Unit::Vfx
