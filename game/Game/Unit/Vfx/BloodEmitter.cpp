#include "Game/Unit/Vfx/BloodEmitter.h"

#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Vfx::BloodEmitter)

namespace Game::Unit::Vfx {

namespace {
constexpr int EffectsPerEmitter = 4;  // room kept for overlapping hits

// Forward from the unit toward the hit's origin; straight up when there is no direction to face.
Engine::Quaternion FacingOf(const Engine::Vector3& direction) {
    Engine::Vector3 d = Engine::Math::Normalized(direction);
    if (d == Engine::Vector3(0.0f))
        return Engine::Math::LookRotation(Engine::Math::Up(), Engine::Math::Back());
    bool vertical = std::fabs(d.y) > 0.999f;
    return Engine::Math::LookRotation(d, vertical ? Engine::Math::Forward() : Engine::Math::Up());
}
}  // namespace

Particle* BloodEmitter::CreateEffect() {
    Engine::GameObject* copy = Engine::Instantiate(*_hitVFX);
    Particle* particle = copy ? copy->GetComponent<Particle>() : nullptr;
    if (!particle) {
        Engine::Log::Error("{0}: the hit effect {1} carries no Particle", gameObject()->DebugName(),
                           _hitVFX->path());
        if (copy) Engine::Destroy(copy);
        return nullptr;
    }
    std::weak_ptr<PoolType> home = _pool;
    particle->OnParticleSystemFinished.Add([home](const Particle::OnParticleSystemFinishedEventArgs& args) {
        Particle* finished = args.Particle;
        finished->gameObject()->SetActive(false);
        if (auto pool = home.lock())
            pool->Release(finished);
        else
            Engine::Destroy(finished->gameObject());
    });
    return particle;
}

void BloodEmitter::DirectionalBleed(const Engine::Vector3& origin) {
    if (!_hitVFX) return;
    if (!_pool)
        _pool = std::make_shared<PoolType>(Engine::ObjectPoolDef<Particle>{
            .create = [this] { return CreateEffect(); }, .defaultCapacity = EffectsPerEmitter});
    Particle* effect = _pool->Get();
    if (!effect) return;
    Engine::Vector3 position = transform()->position();
    effect->transform()->SetPositionAndRotation(position, FacingOf(origin - position));
    effect->Initialize();
    effect->gameObject()->SetActive(true);
}

}  // namespace Game::Unit::Vfx
