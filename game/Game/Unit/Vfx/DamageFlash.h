#pragma once
#include <memory>
#include <vector>
#include "engine/core/Behaviour.h"

#include "engine/render/Material.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Vfx {

/// Swaps a unit's look to a flash look for a short time after a hit.
class DamageFlash : public Engine::Behaviour {
    AQ_COMPONENT(DamageFlash, Engine::Behaviour)
    std::shared_ptr<const Engine::Material> _defaultMaterial;  ///< the normal look
    std::shared_ptr<const Engine::Material> _flashMaterial;    ///< the look while flashing
    float _flashLength = 0.1f;                                 ///< seconds a flash lasts
    AQ_FIELDS(_defaultMaterial, _flashMaterial, _flashLength)

public:
    /// Back to the default look at once, and the latest pending restore cancelled.
    void Initialize();
    /// Shows the flash look and restores the default one after the flash length. An earlier restore
    /// still pending is not cancelled, so the look returns when the earliest flash ends.
    virtual void Flash();
    virtual void StopFlash() {}

protected:
    /// The flash look; the subclasses swap their renderers' looks.
    virtual void ShowFlash() {}

    const std::shared_ptr<const Engine::Material>& defaultMaterial() const { return _defaultMaterial; }
    const std::shared_ptr<const Engine::Material>& flashMaterial() const { return _flashMaterial; }

public:
    void Update() override;
    void OnDisable() override { _restoreAt.clear(); }

private:
    // Pending restores (scaled times), one per flash: a timed wait without a routine, so that a hit
    // allocates nothing. Like a routine, they end when the object is switched off.
    std::vector<double> _restoreAt;
};

}  // namespace Game::Unit::Vfx
