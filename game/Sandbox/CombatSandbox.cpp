/*
 * Keeps one enemy alive per spawn entry, so that walking, shooting and dying can be watched
 * without the full match. Start fills the slots through Spawn, which draws each enemy from a pool
 * shared by all entries with the same template. Update then walks and fires the living enemies,
 * and calls Spawn again once the time set by the death handler is reached. Slots and spawn entries
 * share their index.
 */
#include "Sandbox/CombatSandbox.h"

#include "Application/Utils/TemplateInstances.h"
#include "Game/Unit/Enemy/CrabEnemy.h"
#include "Game/Unit/Enemy/RangedEnemy.h"
#include "Game/Unit/Projectile/ProjectileManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::CombatSandbox)

namespace Sandbox {

using Game::Unit::Enemy::Enemy;

void CombatSandbox::Start() {
    for (auto* manager : Engine::FindObjectsOfType<Game::Unit::Projectile::ProjectileManager>())
        if (!manager->IsInitialized()) manager->Initialize();
    _slots.assign(_spawns.size(), Slot{});
    for (size_t i = 0; i < _spawns.size(); ++i) Spawn(i);
}

// Pools are told apart by the template's address, so two entries with the same template share one.
std::shared_ptr<CombatSandbox::Pool> CombatSandbox::PoolFor(const Engine::TemplateRef& prefab) {
    for (auto& [t, pool] : _pools)
        if (t == prefab.get()) return pool;
    // The pool makes enemies the way the enemy manager does: under the holder, knowing their pool.
    auto self = std::make_shared<std::weak_ptr<Pool>>();
    // The create function outlives this call, so it captures a copy of the template reference.
    Engine::TemplateRef keep = prefab;
    // The create function must hand out a pool that does not exist yet, so it reads it from a
    // holder filled just below. The holder is weak, or the pool would keep itself alive through
    // its own function.
    auto pool = std::make_shared<Pool>(
        Engine::ObjectPoolDef<Enemy>{.create = [this, keep, self] { return Create(keep, self->lock()); }});
    *self = pool;
    _pools.emplace_back(prefab.get(), pool);
    return pool;
}

Enemy* CombatSandbox::Create(const Engine::TemplateRef& prefab, const std::shared_ptr<Pool>& pool) {
    Enemy* enemy = Application::Utils::TemplateInstances::Create<Enemy>(prefab, _enemyHolder.Get(), *this);
    if (!enemy) return nullptr;
    Engine::GameObject* copy = enemy->gameObject();
    enemy->Pool = pool;
    // The test bed walks and fires its own enemies; their behaviour trees would fight it for the agent.
    if (auto* tree = enemy->behaviorTree()) tree->SetExternalBehavior(nullptr);
    if (_enemyBar) {
        Engine::GameObject* bar = Engine::Instantiate(*_enemyBar, copy->transform());
        bar->transform()->SetLocalPosition(_barOffset);
        if (auto* link = bar->GetComponent<HealthBarLink>()) link->Bind(enemy->health());
    }
    // Stays inactive until Spawn has given it data and a position.
    copy->SetActive(false);
    return enemy;
}

// Data and position are set before activation, target and appearance after it. A failed spawn
// returns before the slot is changed, so Update tries a due respawn again on the next frame.
Enemy* CombatSandbox::Spawn(size_t index) {
    if (index >= _spawns.size()) return nullptr;
    if (_slots.size() < _spawns.size()) _slots.resize(_spawns.size());
    const SandboxSpawn& spawn = _spawns[index];
    if (!spawn.Data || !spawn.Data->EnemyPrefab()) {
        Engine::Log::Error("{0}: spawn {1} names no enemy kind with a template", gameObject()->DebugName(),
                           index);
        return nullptr;
    }
    Enemy* enemy = PoolFor(spawn.Data->EnemyPrefab())->Get();
    if (!enemy) return nullptr;
    enemy->Initialize(spawn.Data, _enemyLevel);
    enemy->UpdatePositionInNavmesh(spawn.Position);
    // A pooled enemy may still be subscribed; removing first keeps it to one notice per death.
    enemy->OnEnemyDead.Remove(this, &CombatSandbox::Enemy_OnEnemyDead);
    enemy->OnEnemyDead.Add(this, &CombatSandbox::Enemy_OnEnemyDead);
    enemy->gameObject()->SetActive(true);
    if (auto* link = enemy->GetComponentInChildren<HealthBarLink>()) link->Refresh();
    enemy->SetTarget();
    enemy->Appear();
    if (auto* roster = _roster.Get()) roster->AddEnemy(enemy);
    Slot& slot = _slots[index];
    // A fresh slot drops the previous enemy's walk, shot and respawn times.
    slot = Slot{};
    slot.enemy = enemy;
    return enemy;
}

Enemy* CombatSandbox::EnemyAt(size_t index) const {
    return index < _slots.size() ? _slots[index].enemy.Get() : nullptr;
}

void CombatSandbox::Enemy_OnEnemyDead(const Enemy::OnEnemyDeadArgs& args) {
    args.Enemy->OnEnemyDead.Remove(this, &CombatSandbox::Enemy_OnEnemyDead);
    // The dead enemy stays in its slot until Spawn replaces it.
    for (Slot& slot : _slots)
        if (slot.enemy.Get() == args.Enemy) slot.respawnAt = Engine::Time::timeAsDouble() + _respawnTime;
}

void CombatSandbox::Walk(size_t index, Slot& slot, float dt) {
    const SandboxSpawn& spawn = _spawns[index];
    Enemy* enemy = slot.enemy.Get();
    Engine::NavMeshAgent* agent = enemy ? enemy->agent() : nullptr;
    if (!spawn.Walks || !agent || !enemy->IsAlive() || !agent->isOnNavMesh()) return;
    slot.walkTimer += dt;
    Engine::Vector3 goal = slot.towardWalkTo ? spawn.WalkTo : spawn.Position;
    Engine::Vector3 flat = goal - enemy->transform()->position();
    // Height is ignored, so a goal above or below the enemy still counts as reached.
    flat.y = 0;
    if (Engine::Math::Magnitude(flat) < 0.6f) {
        slot.towardWalkTo = !slot.towardWalkTo;
        // A full timer makes the check below send the new goal in this same frame.
        slot.walkTimer = _walkRefreshTime;
        goal = slot.towardWalkTo ? spawn.WalkTo : spawn.Position;
    }
    if (slot.walkTimer >= _walkRefreshTime) {
        slot.walkTimer = 0;
        agent->SetSpeed(enemy->MaxSpeed());
        agent->SetDestination(goal);
    }
}

void CombatSandbox::FireRangedEnemies() {
    for (Slot& slot : _slots) Fire(slot.enemy.Get());
}

void CombatSandbox::Fire(Enemy* enemy) {
    // The cast also turns an empty slot's null into null, so callers need not check.
    auto* ranged = dynamic_cast<Game::Unit::Enemy::RangedEnemy*>(enemy);
    if (!ranged || !ranged->IsAlive() || !ranged->shooter()) return;
    // The crab's aim phase, which its behaviour tree will run: it fires along its line to the target.
    if (auto* crab = dynamic_cast<Game::Unit::Enemy::CrabEnemy*>(ranged); crab && crab->TargetTransform()) {
        Engine::Vector3 aim = crab->TargetTransform()->position() - crab->transform()->position();
        aim.y = 0;
        crab->UpdateAimVisual(aim);
    }
    ranged->shooter()->ShootProjectiles();
}

void CombatSandbox::Update() {
    const float dt = Engine::Time::deltaTime();
    const double now = Engine::Time::timeAsDouble();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (slot.respawnAt >= 0 && now >= slot.respawnAt) {
            Spawn(i);
            // The new enemy starts walking and counting on the next frame.
            continue;
        }
        Walk(i, slot, dt);
        // An interval of 0 or less turns timed fire off; FireRangedEnemies still works.
        if (_rangedShotInterval > 0 && slot.enemy && slot.enemy->IsAlive()) {
            slot.shotTimer += dt;
            if (slot.shotTimer >= _rangedShotInterval) {
                // Time over the interval is dropped: with an interval of 1 and frames of 0.3, the
                // shot falls on the fourth frame, at 1.2, and counting restarts from 0.
                slot.shotTimer = 0;
                Fire(slot.enemy.Get());
            }
        }
    }
}

}  // namespace Sandbox
