#pragma once
#include <memory>
#include <vector>
#include "engine/core/Behaviour.h"

#include "Game/Unit/Projectile/Projectile.h"
#include "engine/serialize/Template.h"

namespace Game::Unit::Projectile {

/// One pool of one projectile template, and the list of its projectiles out of the pool, so that a
/// match's end can freeze them all.
class ProjectileManager : public Engine::Behaviour {
    AQ_COMPONENT(ProjectileManager, Engine::Behaviour)
    Engine::TemplateRef _projectilePrefab;              ///< an active template carrying a Projectile
    Engine::Ref<Engine::Transform> _projectilesHolder;  ///< parent of every projectile made
    AQ_FIELDS(_projectilePrefab, _projectilesHolder)

public:
    /// The pool's default capacity and the number of projectiles made in advance.
    static constexpr int NumberOfProjectiles = 10;
    static constexpr int MaxPoolSize = 10000;

    /// Creates the pool with 10 idle projectiles and an empty list.
    void Initialize();
    bool IsInitialized() const { return _projectilePool != nullptr; }
    /// A projectile out of the pool, listed and watched until it is destroyed; the caller places and
    /// launches it. Nothing (with an error) before Initialize.
    Projectile* ProjectileFromPool();
    /// Thaw / freeze every projectile out of the pool where it is.
    void EnableProjectiles();
    void DisableProjectiles();
    /// Gives every projectile out of the pool back, silently, and forgets them.
    void RemoveProjectiles();

    const std::vector<Projectile*>& ActiveProjectiles() const { return _activeProjectiles; }
    const Projectile::PoolType* ProjectilePool() const { return _projectilePool.get(); }

protected:
    Projectile* CreatePooledProjectile();
    void OnDestroyProjectile(Projectile* projectile);
    void OnProjectileDestroyed(Projectile* projectile);

private:
    std::shared_ptr<Projectile::PoolType> _projectilePool;
    std::vector<Projectile*> _activeProjectiles;
};

/// A projectile manager that is the scene's one instance of its class.
template <class TManager>
class SceneProjectileManager : public ProjectileManager {
public:
    static TManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = static_cast<TManager*>(this); }

private:
    static inline Engine::Ref<TManager> instance_;
};

}  // namespace Game::Unit::Projectile
