#pragma once
#include "Game/Unit/Villain/Villain.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Skill {
class VillainSkillManager;
}

namespace Game::Unit::Villain {

/// The villain's automatic player: it answers each villain level-up with a random skill, and every few
/// seconds spends the stock of the enemy slots by summoning at random points of the villain's floor
/// that the player's hero can reach.
class VillainAI : public Engine::Behaviour {
    AQ_COMPONENT(VillainAI, Engine::Behaviour)
    Engine::Ref<Skill::VillainSkillManager> _villainSkillManager;
    int _minAmountRequiredToSpawn = 1;    ///< a slot summons only with at least this many in stock
    bool _spawnAllSlotsTogether = false;  ///< when one slot qualifies, all four try
    float _spawnCheckCooldown = 2;        ///< seconds between two summoning checks
    bool _fillNewSlotsFirst = true;       ///< prefer new kinds over upgrades while slots are free
    Engine::LayerMask _searchPointToSpawnMask = Engine::LayerMask::Everything();  ///< passed on, not used
    AQ_FIELDS(_villainSkillManager, _minAmountRequiredToSpawn, _spawnAllSlotsTogether, _spawnCheckCooldown,
              _fillNewSlotsFirst, _searchPointToSpawnMask)

public:
    /// Share of the floor's size used for summon points.
    static constexpr float ScaleToRespectArenaLimits = 0.9f;

    static VillainAI* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// At the start of play: the player's hero's agent for the path tests, the summoning rectangle from
    /// the villain's floor, and the answer to the villain's level-ups. Without a floor (or its mesh) the
    /// AI stays off for the match.
    void EnableAI();
    void DisableAI();
    void OnVillainLevelUp(const Villain::OnVillainLevelUpEventArgs& args);

    bool IsEnabled() const { return _isEnabled; }
    const Engine::Vector3& ArenaSize() const { return _arenaSize; }
    const Engine::Vector3& ArenaLeftBottomPosition() const { return _arenaLeftBottomPosition; }
    float SpawnCheckCooldownTime() const { return _spawnCheckCooldownTime; }
    Engine::NavMeshAgent* HeroAgent() const { return _heroAgent.Get(); }
    void SetSpawnCheck(int minAmountRequiredToSpawn, bool spawnAllSlotsTogether, float spawnCheckCooldown) {
        _minAmountRequiredToSpawn = minAmountRequiredToSpawn;
        _spawnAllSlotsTogether = spawnAllSlotsTogether;
        _spawnCheckCooldown = spawnCheckCooldown;
    }
    void SetFillNewSlotsFirst(bool value) { _fillNewSlotsFirst = value; }

private:
    /// Summons the slot's stock at random reachable points until a request fails.
    void SpawnFromSlot(int slot);
    /// The navigation-mesh point under a probe hit (the hit itself when none is near).
    Engine::Vector3 OnTheFloor(const Engine::Vector3& point) const;

    bool _isEnabled = false;
    Engine::Bounds _arenaBounds;
    Engine::Ref<Engine::NavMeshAgent> _heroAgent;
    float _spawnCheckCooldownTime = 0;
    Engine::Vector3 _arenaSize{0.0f};
    Engine::Vector3 _arenaLeftBottomPosition{0.0f};
    static inline Engine::Ref<VillainAI> instance_;
};

}  // namespace Game::Unit::Villain
