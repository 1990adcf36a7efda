#pragma once
#include <vector>

#include "Game/Unit/Vfx/DamageFlash.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Unit::Vfx {

/// Flashes sprite renderers. Sprites carry a tint rather than a material, so each renderer takes the
/// colour of the flash material, then that of the default material.
class SpriteDamageFlash : public DamageFlash {
    AQ_COMPONENT(SpriteDamageFlash, DamageFlash)
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _spriteRenderers;
    AQ_FIELDS(_spriteRenderers)

public:
    void StopFlash() override;

protected:
    void ShowFlash() override;

private:
    void SetAll(const std::shared_ptr<const Engine::Material>& material);
};

}  // namespace Game::Unit::Vfx
