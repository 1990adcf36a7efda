/*
 * Plays a pooled particle effect at the unit, turned toward the origin of a hit. The first hit
 * finds or makes the pool for the effect's template; an effect is then taken out, placed,
 * initialised and activated. When its particle system finishes, the handler added at its creation
 * deactivates it and hands it back. Emitters hold the pool strongly, while the list of pools and
 * the effects hold it weakly, so it goes with its last emitter.
 */
#include "Game/Unit/Vfx/BloodEmitter.h"

#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Vfx::BloodEmitter)

namespace Game::Unit::Vfx {

namespace {
constexpr int EffectsReserved = 64;  // room kept in a shared pool's lists for overlapping hits

// Forward from the unit toward the hit's origin; straight up when there is no direction to face.
Engine::Quaternion FacingOf(const Engine::Vector3& direction) {
    Engine::Vector3 d = Engine::Math::Normalized(direction);
    if (d == Engine::Vector3(0.0f))
        return Engine::Math::LookRotation(Engine::Math::Up(), Engine::Math::Back());
    // Near vertical, the usual up axis is almost parallel to the facing direction and fixes no
    // rotation, so the forward axis stands in.
    bool vertical = std::fabs(d.y) > 0.999f;
    return Engine::Math::LookRotation(d, vertical ? Engine::Math::Forward() : Engine::Math::Up());
}

Particle* CreateEffect(const Engine::TemplateRef& vfx, const std::weak_ptr<BloodEmitter::PoolType>& home) {
    Engine::GameObject* copy = Engine::Instantiate(*vfx);
    Particle* particle = copy ? copy->GetComponent<Particle>() : nullptr;
    if (!particle) {
        Engine::Log::Error("The hit effect {0} carries no Particle", vfx->path());
        if (copy) Engine::Destroy(copy);
        return nullptr;
    }
    // Added once at creation, not at each use, so a reused effect is released once per play.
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

// The live pools, one per effect template, each kept alive by the emitters that use it.
std::vector<std::pair<const Engine::Template*, std::weak_ptr<BloodEmitter::PoolType>>>& Pools() {
    static std::vector<std::pair<const Engine::Template*, std::weak_ptr<BloodEmitter::PoolType>>> pools;
    return pools;
}
}  // namespace

std::shared_ptr<BloodEmitter::PoolType> BloodEmitter::PoolFor(const Engine::TemplateRef& vfx) {
    auto& pools = Pools();
    // Dead entries go first, so a match found below still has a pool to lock.
    std::erase_if(pools, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [key, pool] : pools)
        if (key == vfx.get()) return pool.lock();
    // The create function is needed to build the pool, so it reaches the pool through this box,
    // filled below. A strong pointer in it would make the pool own itself and never be freed.
    auto home = std::make_shared<std::weak_ptr<PoolType>>();
    auto pool = std::make_shared<PoolType>(Engine::ObjectPoolDef<Particle>{
        .create = [vfx, home] { return CreateEffect(vfx, *home); }, .defaultCapacity = EffectsReserved});
    *home = pool;
    pools.emplace_back(vfx.get(), pool);
    return pool;
}

void BloodEmitter::DirectionalBleed(const Engine::Vector3& origin) {
    if (!_hitVFX) return;
    if (!_pool) _pool = PoolFor(_hitVFX);
    Particle* effect = _pool->Get();
    if (!effect) return;
    Engine::Vector3 position = transform()->position();
    effect->transform()->SetPositionAndRotation(position, FacingOf(origin - position));
    effect->Initialize();
    effect->gameObject()->SetActive(true);
}

}  // namespace Game::Unit::Vfx
