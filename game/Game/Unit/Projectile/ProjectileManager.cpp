/*
 * Keeps a pool of projectiles cloned from one template and a list of those now out of it.
 * Initialize must run before ProjectileFromPool, which takes a projectile from the pool and lists
 * it. When that projectile goes back, its OnProjectileDestroyed event reaches the handler here,
 * which takes it off the list. Freezing, thawing and removal walk that list, so idle projectiles
 * are left alone.
 */
#include "Game/Unit/Projectile/ProjectileManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::ProjectileManager)

namespace Game::Unit::Projectile {

void ProjectileManager::Initialize() {
    _activeProjectiles.clear();
    _projectilePool = std::make_shared<Projectile::PoolType>(Engine::ObjectPoolDef<Projectile>{
        .create = [this] { return CreatePooledProjectile(); },
        .onDestroy = [this](Projectile* p) { OnDestroyProjectile(p); },
        .collectionCheck = true,
        .defaultCapacity = NumberOfProjectiles,
        .maxSize = MaxPoolSize,
    });
    // Filled only after _projectilePool is assigned, because CreatePooledProjectile copies that
    // pointer into each new projectile; earlier, they would have no pool to return to.
    _projectilePool->Prefill(NumberOfProjectiles, [](Projectile* p) { p->ReleaseBackToPool(); });
    _activeProjectiles.reserve(size_t(NumberOfProjectiles) * 4);
}

Projectile* ProjectileManager::CreatePooledProjectile() {
    if (!_projectilePrefab) {
        Engine::Log::Error("{0}: {1} has no projectile template", gameObject()->DebugName(), TypeName());
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(*_projectilePrefab, _projectilesHolder.Get());
    Projectile* projectile = copy ? copy->GetComponent<Projectile>() : nullptr;
    if (!projectile) {
        Engine::Log::Error("{0}: the template {1} carries no projectile", gameObject()->DebugName(),
                           _projectilePrefab->path());
        if (copy) Engine::Destroy(copy);
        return nullptr;
    }
    projectile->Pool = _projectilePool;
    // Watched for its whole life rather than per launch, so that a launch allocates nothing; a return
    // unlists it once.
    projectile->OnProjectileDestroyed.Add(this, &ProjectileManager::OnProjectileDestroyed);
    return projectile;
}

void ProjectileManager::OnDestroyProjectile(Projectile* projectile) {
    Engine::Destroy(projectile->gameObject());
}

Projectile* ProjectileManager::ProjectileFromPool() {
    if (!_projectilePool) {
        Engine::Log::Error("{0}: {1} has not been initialised; no projectile is fired",
                           gameObject()->DebugName(), TypeName());
        return nullptr;
    }
    Projectile* projectile = _projectilePool->Get();
    // A null is passed on unlisted, so the loops over the list need no null check.
    if (!projectile) return nullptr;
    _activeProjectiles.push_back(projectile);
    return projectile;
}

void ProjectileManager::OnProjectileDestroyed(Projectile* projectile) {
    auto it = std::find(_activeProjectiles.begin(), _activeProjectiles.end(), projectile);
    if (it != _activeProjectiles.end()) _activeProjectiles.erase(it);
}

void ProjectileManager::EnableProjectiles() {
    for (Projectile* p : _activeProjectiles) p->Enable();
}

void ProjectileManager::DisableProjectiles() {
    for (Projectile* p : _activeProjectiles) p->Disable();
}

void ProjectileManager::RemoveProjectiles() {
    std::vector<Projectile*> out;
    // Emptied before the first release: each return raises OnProjectileDestroyed, whose handler
    // erases from the member list and would invalidate a loop over it.
    out.swap(_activeProjectiles);
    // Their shooters' watches go with them, so that the next launch starts with none.
    for (Projectile* p : out) {
        p->OnProjectileDestroyed.Clear();
        // Clear also dropped this manager's own handler, which is otherwise attached only at
        // creation; without it later returns would stay listed.
        p->OnProjectileDestroyed.Add(this, &ProjectileManager::OnProjectileDestroyed);
        p->OnProjectileHit.Clear();
        p->ReleaseBackToPool();
    }
}

}  // namespace Game::Unit::Projectile
