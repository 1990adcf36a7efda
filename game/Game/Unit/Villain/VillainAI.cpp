#include "Game/Unit/Villain/VillainAI.h"

#include <array>
#include <cmath>

#include "Application/Utils/ComponentValidation.h"
#include "Application/Utils/NavmeshPointSpawner.h"
#include "Application/Utils/SceneService.h"
#include "Game/Map/VillainFloor.h"
#include "Game/Skill/VillainSkillManager.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/IHeroRoster.h"
#include "Game/Unit/Unit.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Villain::VillainAI)

namespace Game::Unit::Villain {

using Enemy::EnemyManager;

namespace {
/// The player's hero's agent (roster index 0): the computer heroes' agents change type at low health,
/// so they would test reachability for the wrong walker.
Engine::NavMeshAgent* PlayerHeroAgent() {
    auto* roster = Application::Utils::SceneService<IHeroRoster>::Get();
    Unit* hero = roster ? roster->HeroUnit(0) : nullptr;
    return hero ? hero->GetComponent<Engine::NavMeshAgent>() : nullptr;
}

/// The summoning rectangle is the mesh's own bounds centred on the floor object; it matches the floor
/// as drawn only when the mesh sits unscaled, unrotated and centred there.
void CheckFloorIsDrawnAsRead(const Game::Map::VillainFloor& floor, const Engine::MeshFilter& meshFilter,
                             const Engine::Bounds& local) {
    Engine::Bounds drawn;
    drawn.center = meshFilter.transform()->TransformPoint(local.center);
    const Engine::Vector3 lo = local.Min(), hi = local.Max();
    for (int corner = 0; corner < 8; ++corner)
        drawn.Encapsulate(meshFilter.transform()->TransformPoint(
            {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    const Engine::Vector3 at = floor.transform()->position();
    constexpr float Tolerance = 1e-3f;
    const bool matches = std::abs(drawn.center.x - at.x) < Tolerance &&
                         std::abs(drawn.center.z - at.z) < Tolerance &&
                         std::abs(drawn.Size().x - local.Size().x) < Tolerance &&
                         std::abs(drawn.Size().z - local.Size().z) < Tolerance;
    if (matches) return;
    Application::Utils::ComponentValidation::Run(floor, [&](const Engine::AssetValidation& v) {
        v.Fail("mesh",
               "must be unscaled, unrotated and centred on the floor object (summons read its own bounds, " +
                   std::to_string(local.Size().x) + " x " + std::to_string(local.Size().z) +
                   ", but it is drawn " + std::to_string(drawn.Size().x) + " x " +
                   std::to_string(drawn.Size().z) + " around (" + std::to_string(drawn.center.x) + ", " +
                   std::to_string(drawn.center.z) + "))");
    });
}
}  // namespace

void VillainAI::Awake() {
    instance_ = this;
    _isEnabled = false;
}

void VillainAI::OnDestroy() {
    DisableAI();
}

void VillainAI::EnableAI() {
    _heroAgent = PlayerHeroAgent();
    if (!_heroAgent)
        Engine::Log::Warning("{0}: the player's hero has no navigation agent; no summon point will pass",
                             gameObject()->DebugName());
    auto* floor = Engine::FindObjectOfType<Game::Map::VillainFloor>();
    if (!floor) {
        Engine::Log::Error("No VillainFloor object found in the scene!");
        return;
    }
    auto* meshFilter = floor->gameObject()->GetComponentInChildren<Engine::MeshFilter>();
    auto mesh = meshFilter ? meshFilter->sharedMesh() : nullptr;
    if (!mesh) {
        Engine::Log::Error("{0}: the villain floor has no mesh component", floor->gameObject()->DebugName());
        return;
    }
    _arenaBounds = mesh->bounds();
    CheckFloorIsDrawnAsRead(*floor, *meshFilter, _arenaBounds);
    _arenaSize = _arenaBounds.Size() * ScaleToRespectArenaLimits;
    const Engine::Vector3 at = floor->transform()->position();
    _arenaLeftBottomPosition = {at.x - _arenaSize.x / 2, at.y, at.z - _arenaSize.z / 2};
    if (Villain* villain = Villain::Instance()) {
        villain->OnVillainLevelUp.Remove(this, &VillainAI::OnVillainLevelUp);
        villain->OnVillainLevelUp.Add(this, &VillainAI::OnVillainLevelUp);
    } else {
        Engine::Log::Error("{0}: no villain in the scene; its level-ups go unanswered",
                           gameObject()->DebugName());
    }
    _isEnabled = true;
}

void VillainAI::DisableAI() {
    if (Villain* villain = Villain::Instance())
        villain->OnVillainLevelUp.Remove(this, &VillainAI::OnVillainLevelUp);
}

void VillainAI::OnVillainLevelUp(const Villain::OnVillainLevelUpEventArgs& /*args*/) {
    Villain* villain = Villain::Instance();
    Skill::VillainSkillManager* skills = _villainSkillManager.Get();
    if (!villain || !skills) return;
    const auto held = villain->ActiveNonMaxedOutSkills();
    const auto& maxed = villain->ActiveMaxedOutSkills();
    const int inSlots = int(held.size() + maxed.size());
    const auto candidates = _fillNewSlotsFirst && inSlots < skills->AmountOfSlots() &&
                                    inSlots < skills->AmountOfSkillsToChooseFrom()
                                ? skills->GetRandomVillainNewSkill(held, maxed)
                                : skills->GetRandomVillainSkills(1, held, maxed);
    if (!candidates.empty()) villain->GainSkill(candidates.front());
}

void VillainAI::Update() {
    if (!_isEnabled) return;
    _spawnCheckCooldownTime += Engine::Time::deltaTime();
    if (!(_spawnCheckCooldownTime > _spawnCheckCooldown)) return;
    _spawnCheckCooldownTime = 0;
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) return;
    std::array<bool, EnemyManager::SlotsCount> eligible{};
    bool any = false;
    for (int slot = 1; slot <= EnemyManager::SlotsCount; ++slot) {
        eligible[size_t(slot - 1)] = enemies->GetSlotAmount(slot) >= _minAmountRequiredToSpawn;
        any = any || eligible[size_t(slot - 1)];
    }
    const bool together = _spawnAllSlotsTogether && any;
    for (int slot = 1; slot <= EnemyManager::SlotsCount; ++slot)
        if (eligible[size_t(slot - 1)] || together) SpawnFromSlot(slot);
}

Engine::Vector3 VillainAI::OnTheFloor(const Engine::Vector3& point) const {
    // The probe stops on whatever it meets first: a hero's magnet sphere, a unit, a pillar's top. An
    // enemy summoned up there stands in the air off its mesh and never moves, so the summon point is
    // the mesh point under the probe's hit (the probe starts this high above the floor at most).
    Engine::NavMeshAgent* agent = _heroAgent.Get();
    if (!agent) return point;
    Engine::NavMeshHit hit;
    const float reach = agent->height() + Application::Utils::NavmeshPointSpawner::VerticalOffset;
    if (!Engine::NavMesh::SamplePosition(point, hit, reach, {agent->agentTypeID(), agent->areaMask()}))
        return point;
    return hit.position;
}

void VillainAI::SpawnFromSlot(int slot) {
    EnemyManager* enemies = EnemyManager::Instance();
    const bool flies = enemies->EnemyInSlotFliesOrShoots(slot);
    for (;;) {
        const Engine::Vector3 point = Application::Utils::NavmeshPointSpawner::GeneratePointInSurface(
            _arenaSize, _arenaLeftBottomPosition, _heroAgent.Get(), 0, _searchPointToSpawnMask);
        // Six tries that found no floor give the zero vector, which is no summon point (kinds that
        // accept a partial path would otherwise come in at the world's origin).
        if (Engine::Math::SqrMagnitude(point) < 1e-10f) return;
        if (!enemies->SpawnEnemyInSlotAt(slot, OnTheFloor(point), flies)) return;
    }
}

}  // namespace Game::Unit::Villain
