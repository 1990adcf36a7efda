/*
 * Stores won rewards as a coin count and two lists of pictures, and later turns them into flying
 * icons. AddRewardsForNextMainMenuScreen fills this queue up to fixed limits; the fly-in routines
 * read it, take one pooled icon per entry through SpawnParticle and clear it at their end. Each
 * spawned icon carries a listener that passes its arrival on as one of the manager's own events.
 * The pool is built in AwakeAfterKeep, which also empties the queue.
 */
#include "UI/MainMenu/RewardUIParticleManager.h"

#include <algorithm>
#include <cmath>

#include "Application/Sound/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::RewardUIParticleManager)

namespace UI::MainMenu {

void RewardUIParticleManager::AwakeAfterKeep() {
    _goldParticlesToCreate = 0;
    _materialParticlesToCreate = {};
    _equipmentParticlesToCreate = {};
    if (!_particle) {
        Engine::Log::Error("{0}: RewardUIParticleManager has no _particle template; rewards will not fly in",
                           gameObject()->DebugName());
        return;
    }
    // The pool has to be stored in _pool before the first Get, because the create callback copies
    // _pool.get() into each new icon.
    _pool = std::make_unique<Engine::ObjectPool<RewardUIParticle>>(Engine::ObjectPoolDef<RewardUIParticle>{
        .create = [this] { return CreatePooledRewardUIParticle(); },
        .onDestroy = [this](RewardUIParticle* particle) { OnDestroyRewardUIParticle(particle); },
        .collectionCheck = true,
        .defaultCapacity = DefaultCapacity,
        .maxSize = 10000,
    });
    // One visit spawns at most 30 coins, 10 pieces and 20 materials: made now, a fly-in creates nothing.
    std::vector<RewardUIParticle*> made;
    made.reserve(DefaultCapacity);
    // All icons are taken before the first goes back. Releasing inside this loop would let the
    // next Get hand out the same icon again, and the pool would not fill.
    for (int i = 0; i < DefaultCapacity; ++i)
        if (RewardUIParticle* particle = _pool->Get()) made.push_back(particle);
    for (RewardUIParticle* particle : made) particle->ReleaseBackToPool();
}

RewardUIParticle* RewardUIParticleManager::CreatePooledRewardUIParticle() {
    auto* particle = Engine::Instantiate<RewardUIParticle>(_particle, _particleHolder.Get());
    if (!particle) {
        Engine::Log::Error("{0}: the _particle template has no RewardUIParticle", gameObject()->DebugName());
        return nullptr;
    }
    // The icon returns itself through this pointer; with a null Pool it would only be deactivated.
    particle->Pool = _pool.get();
    return particle;
}

void RewardUIParticleManager::OnDestroyRewardUIParticle(RewardUIParticle* particle) {
    Engine::Destroy(particle->gameObject());
}

void RewardUIParticleManager::AddRewardsForNextMainMenuScreen(
    int goldGained, const std::vector<Engine::SpriteRef>& equipmentsGained,
    const std::vector<Engine::SpriteRef>& materialsGained) {
    // A started group counts as a whole coin: 250 gold gives ceil(2.5) = 3. With 29 already queued
    // the sum 32 is cut to 30. The sum is made in double, so a very large amount cannot overflow
    // before the limit applies.
    double coins = std::ceil(double(goldGained) / double(GoldParticleGroup));
    _goldParticlesToCreate = int(std::min<double>(MaxGoldParticles, _goldParticlesToCreate + coins));
    for (const Engine::SpriteRef& picture : equipmentsGained) {
        if (int(_equipmentParticlesToCreate.size()) >= MaxEquipmentParticles) break;
        _equipmentParticlesToCreate.push_back(picture);
    }
    for (const Engine::SpriteRef& picture : materialsGained) {
        if (int(_materialParticlesToCreate.size()) >= MaxMaterialParticles) break;
        _materialParticlesToCreate.push_back(picture);
    }
}

RewardUIParticle* RewardUIParticleManager::SpawnParticle(const Engine::SpriteRef& picture,
                                                         const Engine::Vector3& initialPosition,
                                                         const Engine::Vector3& finalPosition,
                                                         bool isMaterial) {
    // Without a template there is no pool, and the result is null; the routines then skip the icon
    // but keep their pace.
    RewardUIParticle* particle = _pool ? _pool->Get() : nullptr;
    if (!particle) return nullptr;
    particle->transform()->SetPosition(initialPosition);
    particle->InitializeParticle(picture, _growDirectionSpeed, _growTime, finalPosition, _travelTime,
                                 isMaterial, _particleSpriteMaterialColor);
    return particle;
}

Engine::Routine RewardUIParticleManager::CreateGoldParticles(Engine::Vector3 origin,
                                                             Engine::Vector3 coinsDestination) {
    // The count is read again on each pass, so coins queued while the routine runs still fly in
    // before it is cleared.
    for (int i = 0; i < _goldParticlesToCreate; ++i) {
        if (RewardUIParticle* particle = SpawnParticle(_coinParticleSprite, origin, coinsDestination, false))
            particle->OnParticleReached.Add(this,
                                            &RewardUIParticleManager::RewardUIParticle_OnGoldParticleReached);
        // Plays on passes 0, 4, 8 and so on, so 10 coins make three sounds.
        if (i % ParticlesSoundFrequency == 0)
            if (auto* sound = Application::Sound::SoundManager::Instance().Get())
                sound->PlayHeroCollectXpSound();
        co_await Engine::WaitForSeconds(TimeBetweenParticles);
    }
    _goldParticlesToCreate = 0;
}

Engine::Routine RewardUIParticleManager::FlyIn(bool isMaterial, Engine::Vector3 origin,
                                               Engine::Vector3 destination) {
    // A reference, not a copy: the final assignment has to empty the member list itself. Entries
    // are reached by index because the list may grow during a wait, which would invalidate
    // iterators.
    std::vector<Engine::SpriteRef>& queue =
        isMaterial ? _materialParticlesToCreate : _equipmentParticlesToCreate;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (RewardUIParticle* particle = SpawnParticle(queue[i], origin, destination, isMaterial))
            particle->OnParticleReached.Add(
                this, &RewardUIParticleManager::RewardUIParticle_OnMaterialOrEquipmentParticleReached);
        co_await Engine::WaitForSeconds(TimeBetweenParticles);
    }
    queue = {};
}

Engine::Routine RewardUIParticleManager::CreateMaterialParticles(Engine::Vector3 origin,
                                                                 Engine::Vector3 materialsDestination) {
    // Not a coroutine itself; it hands over FlyIn's routine. The positions travel by value, since
    // the routine still needs them after this call has returned.
    return FlyIn(true, origin, materialsDestination);
}

Engine::Routine RewardUIParticleManager::CreateEquipmentParticles(Engine::Vector3 origin,
                                                                  Engine::Vector3 materialsDestination) {
    return FlyIn(false, origin, materialsDestination);
}

void RewardUIParticleManager::RewardUIParticle_OnGoldParticleReached(RewardUIParticle* particle) {
    // The icon will be reused, perhaps for another kind of reward. A listener left on it would
    // report a later arrival a second time or as the wrong kind.
    particle->OnParticleReached.Remove(this,
                                       &RewardUIParticleManager::RewardUIParticle_OnGoldParticleReached);
    if (OnGoldParticleReached.HasListeners()) OnGoldParticleReached.Invoke();
}

void RewardUIParticleManager::RewardUIParticle_OnMaterialOrEquipmentParticleReached(
    RewardUIParticle* particle) {
    particle->OnParticleReached.Remove(
        this, &RewardUIParticleManager::RewardUIParticle_OnMaterialOrEquipmentParticleReached);
    if (OnMaterialOrEquipmentParticleReached.HasListeners()) OnMaterialOrEquipmentParticleReached.Invoke();
}

}  // namespace UI::MainMenu
