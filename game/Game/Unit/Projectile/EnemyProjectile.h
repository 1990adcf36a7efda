#pragma once
#include <vector>

#include "Game/Unit/Projectile/Projectile.h"
#include "engine/core/Behaviour.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Unit::Projectile {

/// A ranged enemy's shot: it lives as long as it takes to reach where its target stood, and on impact
/// shows a short explosion before it returns to its pool.
class EnemyProjectile : public Projectile {
    AQ_COMPONENT(EnemyProjectile, Projectile)
    Engine::Ref<Engine::GameObject> _onDestroyParticles;    ///< impact effect, shown while exploding
    Engine::Ref<Engine::MeshRenderer> _projectileMesh;      ///< the visible body in flight
    Engine::Ref<Engine::SpriteRenderer> _projectileSprite;  ///< off at launch and at impact
    float _explosionTime = 0.3f;                            ///< seconds between impact and return
    AQ_FIELDS(_onDestroyParticles, _projectileMesh, _projectileSprite, _explosionTime)

public:
    static constexpr float BouncyDamageMultiplier = 1.0f;
    static constexpr float SafetyDistance = 0.2f;

    void Initialize(
        float damage, float speed, const Engine::Vector3& forwardVector, Unit* target,
        const std::shared_ptr<const Application::Data::Unit::ProjectileData>& projectileData) override;
    void DestroyProjectile() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    bool IsExploding() const { return _exploding; }
    /// The enemy projectiles out of their pools (flying or exploding), in the order they came out; the
    /// computer heroes look at them to dodge.
    static const std::vector<EnemyProjectile*>& All();

private:
    Engine::Routine Explode();
    void ShowBody(bool flying);
    bool _exploding = false;
};

}  // namespace Game::Unit::Projectile
