/*
 * Supplies the two look changes that DamageFlash leaves empty: the base class calls ShowFlash when
 * a flash starts and StopFlash when a restore comes due or on Initialize, and both hand one
 * material to SetAll.
 */
#pragma once
#include <vector>

#include "Game/Unit/Vfx/DamageFlash.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Unit::Vfx {

/// Flashes mesh renderers by swapping their first material.
class MeshDamageFlash : public DamageFlash {
    AQ_COMPONENT(MeshDamageFlash, DamageFlash)
    std::vector<Engine::Ref<Engine::MeshRenderer>> _meshRenderers;
    AQ_FIELDS(_meshRenderers)

public:
    void StopFlash() override;

protected:
    void ShowFlash() override;

private:
    void SetAll(const std::shared_ptr<const Engine::Material>& material);
};

}  // namespace Game::Unit::Vfx
