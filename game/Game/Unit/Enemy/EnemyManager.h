#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Application/Data/Skill/VillainSkillData.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Enemy/EnemySlotStatus.h"
#include "Game/Unit/Enemy/EnemySpawner.h"
#include "Game/Unit/IEnemyRoster.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/serialize/Template.h"

namespace Game::Unit::Hero {
class XpLevelCounterVillain;
}

namespace Game::Unit::Enemy {

/// The arena's four enemy slots, filled and upgraded by the villain's skill tracker: each holds an
/// enemy kind, a level and a stock of summonable enemies that recharges over time. The villain's AI
/// spends the stock by asking for summons at points of the arena; the manager takes a marker and an
/// enemy from its pools, sets the enemy up for the slot's level and lets the marker bring it in. Every
/// summon and every hit of a summoned enemy pays the villain experience; the deaths of summoned enemies
/// are relayed. It also answers which enemies are in play (summoned, then pre-placed).
///
/// Each enemy and each marker is listed once however often the pools hand it out again, so the lists
/// (and GetAllEnemies) stay as long as the number of objects made, not the number of summons.
/// "Active and enabled" means the component is enabled on an active object: an enemy in its appear
/// animation counts, so the match's end pauses it too.
class EnemyManager : public Engine::Behaviour, public IEnemyRoster {
    AQ_COMPONENT(EnemyManager, Engine::Behaviour)
    Engine::Ref<Hero::XpLevelCounterVillain> _xpLevelCounterVillain;  ///< receives summon and hit experience
    Engine::TemplateRef _enemySpawnerPrefab;                          ///< the summon marker
    Engine::Ref<Engine::Transform> _enemyHolder;  ///< parent of every enemy and marker made
    AQ_FIELDS(_xpLevelCounterVillain, _enemySpawnerPrefab, _enemyHolder)

public:
    using VillainSkillData = Application::Data::Skill::VillainSkillData;
    using VillainSkillType = Application::Data::Skill::VillainSkillType;
    using EnemyPool = Engine::ObjectPool<Enemy>;

    static constexpr int SlotsCount = 4;
    static constexpr int EnemySpawnerPoolCapacity = 30;
    static constexpr int MaxPoolSize = 10000;

    static EnemyManager* Instance() { return instance_.Get(); }

    /// Every death of an enemy this manager summoned (not of pre-placed ones), with the enemy's record.
    Engine::Event<const Enemy::OnEnemyDeadArgs&> OnEnemyDead;
    /// After every experience gain of the villain from this manager.
    Engine::Event<int> OnVillainScoreGained;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Set-up for the match with the player's hero, whose agent tests every summon point: the level's
    /// kinds, one pool per kind filled to its largest stock, the marker pool, four empty slots.
    void Initialize(Unit* currentHero);
    void StartFillingSlots() { _canFillSlots = true; }
    /// The match's end: filled slots stop, markers and summoned enemies pause.
    void DisableEnemies();
    /// The reverse of DisableEnemies.
    void EnableActions();
    /// Everything back to the pools, the pools emptied, filling stopped.
    void EndRound();

    // Slots, numbered 1 to 4 (any other number throws NotImplementedException).
    int GetFirstFreeSlot() const;
    int GetSlotByType(VillainSkillType type) const;
    void ActivateEnemyPool(int slot, std::shared_ptr<const VillainSkillData> data);
    /// Level + 1, and every living enemy of the slot (those still under a marker too) rescaled to it.
    void UpgradeEnemyPool(int slot);
    void SetEnemyAmount(int slot, int amount);
    /// The upgrades still open to the villain: Σ over filled slots of MaxStackAmount − level − 1.
    int PendingSkillChoicesToFinish() const;

    /// One summon request: false, changing nothing, for an empty slot, no stock or a point the player's
    /// hero cannot reach (a partial path is enough for kinds that fly or shoot); otherwise one unit is
    /// spent and the enemy comes at once (enabled slot) or the point is queued (disabled slot).
    bool SpawnEnemyInSlotAt(int slot, const Engine::Vector3& position, bool canFlyOrShoot);
    /// Whether the slot's kind flies or shoots; false for an empty slot, which holds no kind.
    bool EnemyInSlotFliesOrShoots(int slot) const;
    static bool EnemyFliesOrShoots(VillainSkillType type);
    bool CanEnemyBeSpawned(EnemySlotStatus status, int amount, const Engine::Vector3& position,
                           bool canFlyOrShoot) const;
    void SelectedSlot(int newSelectedSlot);
    int SelectedSlot() const { return _selectedSlot; }
    bool SpawnEnemyAt(const Engine::Vector3& position);

    /// Slot display getters. An empty slot reads as status Empty, its amount and level, no sprite, not
    /// full and nothing left to recharge.
    EnemySlotStatus GetSlotStatus(int slot) const { return Slot(slot).Status; }
    int GetSlotAmount(int slot) const { return Slot(slot).Amount; }
    /// The level as shown (from 1).
    int GetSlotLevel(int slot) const { return Slot(slot).Level + 1; }
    Engine::SpriteRef GetSlotSprite(int slot) const;
    bool IsSlotFull(int slot) const;
    float GetSlotTimeLeftFraction(int slot) const;

#define AQ_ENEMY_SLOT_OPERATIONS(N)                                               \
    void ActivateEnemyPool##N(std::shared_ptr<const VillainSkillData> data) {     \
        ActivateEnemyPool(N, std::move(data));                                    \
    }                                                                             \
    void UpgradeEnemyPool##N() {                                                  \
        UpgradeEnemyPool(N);                                                      \
    }                                                                             \
    void Enemy##N##Amount(int amount) {                                           \
        SetEnemyAmount(N, amount);                                                \
    }                                                                             \
    bool SpawnEnemy##N##At(const Engine::Vector3& position, bool canFlyOrShoot) { \
        return SpawnEnemyInSlotAt(N, position, canFlyOrShoot);                    \
    }                                                                             \
    bool EnemyInSlot##N##FliesOrShoots() const {                                  \
        return EnemyInSlotFliesOrShoots(N);                                       \
    }                                                                             \
    EnemySlotStatus GetEnemy##N##SlotStatus() const {                             \
        return GetSlotStatus(N);                                                  \
    }                                                                             \
    int GetEnemy##N##Amount() const {                                             \
        return GetSlotAmount(N);                                                  \
    }                                                                             \
    int GetEnemy##N##Level() const {                                              \
        return GetSlotLevel(N);                                                   \
    }                                                                             \
    Engine::SpriteRef GetEnemy##N##Sprite() const {                               \
        return GetSlotSprite(N);                                                  \
    }                                                                             \
    bool IsEnemy##N##Full() const {                                               \
        return IsSlotFull(N);                                                     \
    }                                                                             \
    float GetEnemy##N##TimeLeftFraction() const {                                 \
        return GetSlotTimeLeftFraction(N);                                        \
    }
    AQ_ENEMY_SLOT_OPERATIONS(1)
    AQ_ENEMY_SLOT_OPERATIONS(2)
    AQ_ENEMY_SLOT_OPERATIONS(3)
    AQ_ENEMY_SLOT_OPERATIONS(4)
#undef AQ_ENEMY_SLOT_OPERATIONS

    /// The summoned enemies of slots 1 to 4 that are active and enabled, then the pre-placed ones, each
    /// once; dead ones whose die animation still plays are included (callers test IsAlive). Fills the
    /// caller's vector, so a search allocates nothing once it has grown.
    void GetAllEnemies(std::vector<Enemy*>& out) const override;

    /// The enemies alive now (IsAlive), summoned and pre-placed.
    int CountAliveEnemies() const;
    /// The most enemies alive at once since Initialize. The count only rises when an enemy comes alive,
    /// so it is taken then (each enemy reports it) and nothing is sampled per frame.
    int PeakAliveEnemies() const {
        return _peakAliveEnemies;
    }
    /// An enemy's appear animation has ended and it is alive.
    void EnemyCameAlive();

    /// The last MaxAmount entry / the template of the level's first entry of that kind; a kind the level
    /// does not offer throws MissingFieldException.
    int GetEnemyAmountFromData(VillainSkillType type) const;
    Engine::TemplateRef GetEnemyPrefabFromData(VillainSkillType type) const;

    // Read by tests, the villain and the sandbox.
    const std::vector<std::shared_ptr<const VillainSkillData>>& AvailableVillainSkills() const {
        return _availableVillainSkills;
    }
    const std::shared_ptr<const VillainSkillData>& SlotData(int slot) const {
        return Slot(slot).Data;
    }
    float SlotCooldown(int slot) const {
        return Slot(slot).Cooldown;
    }
    size_t SlotQueueLength(int slot) const {
        return Slot(slot).WaitingPositions.size();
    }
    const std::vector<Engine::Ref<Enemy>>& SpawnedEnemies(int slot) const {
        return Slot(slot).SpawnedEnemies;
    }
    const std::vector<Engine::Ref<EnemySpawner>>& EnemySpawners() const {
        return _enemySpawnersList;
    }
    const EnemyPool* EnemyPoolOf(VillainSkillType type) const;
    const EnemySpawner::PoolType* EnemySpawnerPool() const {
        return _enemySpawnerPool.get();
    }
    bool CanFillSlots() const {
        return _canFillSlots;
    }
    Hero::XpLevelCounterVillain* XpLevelCounterVillain() const {
        return _xpLevelCounterVillain.Get();
    }
    Engine::NavMeshAgent* HeroAgent() const {
        return _heroAgent.Get();
    }

private:
    struct EnemySlot {
        std::shared_ptr<const VillainSkillData> Data;
        EnemySlotStatus Status = EnemySlotStatus::Empty;
        std::vector<Engine::Ref<Enemy>> SpawnedEnemies;  ///< each enemy once, latest summon last
        std::vector<Engine::Vector3> WaitingPositions;   ///< points queued while the slot was disabled
        float Cooldown = 0;                              ///< recharge timer, seconds
        int Amount = 0;                                  ///< summonable enemies in stock
        int Level = 0;                                   ///< from 0
    };
    EnemySlot& Slot(int slot);
    const EnemySlot& Slot(int slot) const;

    void GenerateEnemyPools();
    const VillainSkillData& FirstEntryOf(VillainSkillType type) const;
    void InitialisePool(EnemyPool& pool, int poolDefaultCapacity);
    Enemy* CreatePooledEnemy(VillainSkillType type, const Engine::TemplateRef& prefab);
    EnemySpawner* CreatePooledEnemySpawner();
    void SpawnEnemyAtPosition(EnemySlot& slot, const Engine::Vector3& position);
    void InitEnemyAndPosition(const Engine::Vector3& position, Enemy* enemy, EnemySpawner* marker,
                              const std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData>& data,
                              int level);
    void VillainGainXp(int xpGainedFromSpawning, const Engine::Vector3& position);
    void OnProjectileHitAction(const Enemy::OnEnemyProjectileHitArgs& args);
    void OnContactDamageHitAction(const Enemy::OnEnemyContactDamageHitArgs& args);
    void Enemy_OnEnemyDead(const Enemy::OnEnemyDeadArgs& args);
    void SubscribeTo(Enemy* enemy);
    void UnsubscribeFrom(Enemy* enemy);
    void Recharge(EnemySlot& slot, float dt);
    /// Resumes or pauses the active markers and the summoned enemies that are active and enabled.
    void SetOnTheFieldActing(bool acting);

    Engine::Ref<Engine::NavMeshAgent> _heroAgent;
    std::vector<std::shared_ptr<const VillainSkillData>> _availableVillainSkills;
    std::map<VillainSkillType, std::shared_ptr<EnemyPool>> _enemyPools;  // ascending kind order
    std::shared_ptr<EnemySpawner::PoolType> _enemySpawnerPool;
    std::vector<Engine::Ref<EnemySpawner>> _enemySpawnersList;  // each marker once
    std::array<EnemySlot, SlotsCount> _slots;
    int _selectedSlot = 0;
    int _peakAliveEnemies = 0;
    bool _canFillSlots = false;

    static inline Engine::Ref<EnemyManager> instance_;
};

}  // namespace Game::Unit::Enemy
