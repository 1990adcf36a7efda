#pragma once
#include <memory>
#include "engine/core/Behaviour.h"

#include "Game/Unit/Vfx/Particle.h"
#include "engine/core/ObjectPool.h"
#include "engine/serialize/Reflection.h"
#include "engine/serialize/Template.h"

namespace Game::Unit::Vfx {

/// Sprays hit particles from a unit toward where a hit came from.
class BloodEmitter : public Engine::Behaviour {
    AQ_COMPONENT(BloodEmitter, Engine::Behaviour)
    /// A one-shot effect: a Particle whose particle system reports its stop (stop action Callback).
    Engine::TemplateRef _hitVFX;
    AQ_FIELDS(_hitVFX)

public:
    /// One effect at the unit, its forward axis from the unit toward `origin` (straight up when the
    /// hit came from the unit's own position). Each effect goes back to its pool when it has played, or
    /// removes itself when the pool is gone. The emitters of one effect template share one pool (while
    /// any of them lives): a unit under a hail of arrows would otherwise keep dozens of effects of its
    /// own, and every other unit as many.
    void DirectionalBleed(const Engine::Vector3& origin);

    using PoolType = Engine::ObjectPool<Particle>;
    const PoolType* pool() const { return _pool.get(); }

private:
    static std::shared_ptr<PoolType> PoolFor(const Engine::TemplateRef& vfx);
    std::shared_ptr<PoolType> _pool;
};

}  // namespace Game::Unit::Vfx
