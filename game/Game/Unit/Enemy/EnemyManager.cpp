/*
 * Turns a recharging stock of summons into enemies on the field, and their hits into villain
 * experience. Initialize comes first, because it builds the pools from the current level's data;
 * Update then does nothing until StartFillingSlots. A summon request passes a stock and path test,
 * spends one unit, and draws a marker and a hidden enemy from their pools. The enemy's events lead
 * back here, where they pay experience or relay its death. Pooled objects stay in the slot and
 * marker lists after use, so walks over those lists test for null and activity.
 */
#include "Game/Unit/Enemy/EnemyManager.h"

#include <algorithm>
#include <cmath>

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Utils/NavmeshPointSpawner.h"
#include "Application/Utils/SceneService.h"
#include "Application/Utils/TemplateInstances.h"
#include "Game/Unit/Enemy/IPlaceHolderEnemyList.h"
#include "Game/Unit/Enemy/RangedEnemy.h"
#include "Game/Unit/Hero/XpLevelCounterVillain.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::EnemyManager)

namespace Game::Unit::Enemy {

using Application::Data::Skill::VillainSkillData;
using Application::Data::Skill::VillainSkillType;
using Application::Utils::SceneService;

namespace {
/// Entry `level` of a per-level table. The data's rules make every table cover every slot level; a
/// shorter one reads its last entry rather than past its end.
template <class T>
T Entry(const std::vector<T>& table, int level) {
    // An empty table gives a zero value; the test also keeps clamp from getting an upper bound of
    // -1 below its lower bound of 0, which is undefined. With three entries, level 5 reads index 2
    // and level -1 reads index 0.
    if (table.empty()) return T{};
    return table[size_t(std::clamp(level, 0, int(table.size()) - 1))];
}

// Null counts as inactive, so the result of a Ref whose object is gone can be passed straight in.
bool IsActiveAndEnabled(const Engine::Behaviour* b) {
    return b && b->isActiveAndEnabled();
}

// Both tests are needed: an enemy still in its appear animation is active but not yet alive, and
// the lists also keep entries of enemies that are no longer active.
int CountAlive(const std::vector<Engine::Ref<Enemy>>& list) {
    int alive = 0;
    for (const auto& ref : list)
        if (Enemy* e = ref.Get(); IsActiveAndEnabled(e) && e->IsAlive()) ++alive;
    return alive;
}

/// Lists `item` once, last: a reused pooled object moves to the end instead of being listed again.
template <class T>
void ListOnce(std::vector<Engine::Ref<T>>& list, T* item) {
    // One erase is enough, since each insertion goes through here and so no item is listed twice.
    // Adding A again to A, B, C gives B, C, A.
    auto it =
        std::find_if(list.begin(), list.end(), [item](const Engine::Ref<T>& r) { return r.Get() == item; });
    if (it != list.end()) list.erase(it);
    // Entries of destroyed objects are dropped on the way, so the list cannot fill with them.
    std::erase_if(list, [](const Engine::Ref<T>& r) { return !r.Get(); });
    list.emplace_back(item);
}
}  // namespace

// Publishes the manager both as the concrete instance and as the scene's IEnemyRoster, through
// which enemies can be queried without knowing this class.
void EnemyManager::Awake() {
    instance_ = this;
    SceneService<IEnemyRoster>::Set(this);
}

// Only the roster service is cleared by hand; instance_ is a Ref, which reads as null once its
// object is destroyed.
void EnemyManager::OnDestroy() {
    SceneService<IEnemyRoster>::Clear(this);
}

// Maps slot numbers 1 to 4 to array indices 0 to 3. The value 0, which the slot searches return
// for "none", throws here, so their result has to be tested first.
EnemyManager::EnemySlot& EnemyManager::Slot(int slot) {
    if (slot < 1 || slot > SlotsCount)
        throw Engine::NotImplementedException("No enemy slot " + std::to_string(slot));
    return _slots[size_t(slot - 1)];
}

// The cast only reuses the range check of the other overload, which changes nothing itself; the
// slot goes out as const again.
const EnemyManager::EnemySlot& EnemyManager::Slot(int slot) const {
    return const_cast<EnemyManager*>(this)->Slot(slot);
}

void EnemyManager::Initialize(Unit* currentHero) {
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    auto level = nodes ? nodes->GetCurrentLevelData() : nullptr;
    _availableVillainSkills.clear();
    if (level)
        _availableVillainSkills = level->AvailableVillainSkills;
    else
        Engine::Log::Warning("{0}: no current level; the villain has no enemy kinds",
                             gameObject()->DebugName());

    // Stays off until StartFillingSlots, so slots activated before then neither recharge nor drain
    // their queues.
    _canFillSlots = false;
    _enemyPools.clear();
    _heroAgent = currentHero ? currentHero->GetComponent<Engine::NavMeshAgent>() : nullptr;
    if (!_heroAgent)
        Engine::Log::Error(
            "{0}: the player's hero has no navigation agent; no summon point can pass its path test",
            gameObject()->DebugName());
    _enemySpawnersList.clear();
    _slots = {};
    _selectedSlot = 0;
    _peakAliveEnemies = 0;

    // Reads _availableVillainSkills, so it has to come after the level's list has been copied
    // above.
    GenerateEnemyPools();
    _enemySpawnerPool = std::make_shared<EnemySpawner::PoolType>(Engine::ObjectPoolDef<EnemySpawner>{
        .create = [this] { return CreatePooledEnemySpawner(); },
        .onDestroy = [](EnemySpawner* marker) { Engine::Destroy(marker->gameObject()); },
        .collectionCheck = true,
        .defaultCapacity = EnemySpawnerPoolCapacity,
        .maxSize = MaxPoolSize,
    });
    // _enemySpawnerPool must be assigned before this call: creating a marker copies that member
    // into marker->Pool, and the callback then releases the marker at once.
    _enemySpawnerPool->Prefill(EnemySpawnerPoolCapacity,
                               [](EnemySpawner* marker) { marker->ReleaseBackToPool(); });
}

// Null entries are skipped and the first match wins, the same choice GenerateEnemyPools makes for
// a repeated kind. The reference points into data held by the list, so do not keep it past the
// next Initialize.
const VillainSkillData& EnemyManager::FirstEntryOf(VillainSkillType type) const {
    for (const auto& skill : _availableVillainSkills)
        if (skill && skill->Type() == type) return *skill;
    throw Engine::MissingFieldException("_availableVillainSkills does not have a entry for " +
                                        Engine::ToString(type));
}

// Taking the last entry as the largest stock relies on a table that does not fall with the level:
// 3, 5, 8 gives 8. Missing data or an empty table gives 0, and the pool then starts with no
// enemies.
int EnemyManager::GetEnemyAmountFromData(VillainSkillType type) const {
    const auto& data = FirstEntryOf(type).Data();
    return data && !data->MaxAmount().empty() ? data->MaxAmount().back() : 0;
}

Engine::TemplateRef EnemyManager::GetEnemyPrefabFromData(VillainSkillType type) const {
    const auto& data = FirstEntryOf(type).Data();
    return data ? data->EnemyPrefab() : nullptr;
}

void EnemyManager::GenerateEnemyPools() {
    for (const auto& skill : _availableVillainSkills) {
        if (!skill) continue;
        const VillainSkillType type = skill->Type();
        // The level's rules list each kind once; a repeat would orphan the first pool and its enemies.
        if (_enemyPools.count(type)) {
            Engine::Log::Warning("{0}: the level lists {1} twice; its enemies keep the first pool",
                                 gameObject()->DebugName(), Engine::ToString(type));
            continue;
        }
        const int capacity = GetEnemyAmountFromData(type);
        Engine::TemplateRef prefab = GetEnemyPrefabFromData(type);
        // The create callback copies type and prefab, because the pool may call it long after this
        // loop turn has ended.
        auto pool = std::make_shared<EnemyPool>(Engine::ObjectPoolDef<Enemy>{
            .create = [this, type, prefab] { return CreatePooledEnemy(type, prefab); },
            .onDestroy = [](Enemy* enemy) { Engine::Destroy(enemy->gameObject()); },
            .collectionCheck = true,
            .defaultCapacity = capacity,
            .maxSize = MaxPoolSize,
        });
        // Stored before the prefill because CreatePooledEnemy looks the pool up by kind to set
        // enemy->Pool; in the other order the prefilled enemies would get a null pool.
        _enemyPools[type] = pool;
        InitialisePool(*pool, capacity);
    }
}

// Each new enemy goes back through its own ReleaseBackToPool, the path EndRound uses too, so its
// Pool has to be set by then.
void EnemyManager::InitialisePool(EnemyPool& pool, int poolDefaultCapacity) {
    pool.Prefill(poolDefaultCapacity, [](Enemy* enemy) { enemy->ReleaseBackToPool(); });
}

// The enemy holds its pool through a weak pointer, so pool and enemies do not keep each other
// alive. A template that yields no instance gives null, which is passed on to the pool.
Enemy* EnemyManager::CreatePooledEnemy(VillainSkillType type, const Engine::TemplateRef& prefab) {
    Enemy* enemy = Application::Utils::TemplateInstances::Create<Enemy>(prefab, _enemyHolder.Get(), *this);
    if (enemy) enemy->Pool = _enemyPools[type];
    return enemy;
}

EnemySpawner* EnemyManager::CreatePooledEnemySpawner() {
    EnemySpawner* marker = Application::Utils::TemplateInstances::Create<EnemySpawner>(
        _enemySpawnerPrefab, _enemyHolder.Get(), *this);
    if (marker) marker->Pool = _enemySpawnerPool;
    return marker;
}

// Uses find rather than the index operator, so asking about a kind the level does not offer adds
// no empty entry to the map.
const EnemyManager::EnemyPool* EnemyManager::EnemyPoolOf(VillainSkillType type) const {
    auto it = _enemyPools.find(type);
    return it == _enemyPools.end() ? nullptr : it->second.get();
}

// --- Per frame --------------------------------------------------------------------------------------

void EnemyManager::Recharge(EnemySlot& slot, float dt) {
    // A disabled slot keeps its timer value and goes on from there once it is enabled again.
    if (slot.Status != EnemySlotStatus::Enabled || !slot.Data || !slot.Data->Data()) return;
    const auto& data = *slot.Data->Data();
    if (slot.Amount >= Entry(data.MaxAmount(), slot.Level)) return;  // full: the timer waits where it stopped
    slot.Cooldown += dt;
    if (slot.Cooldown >= Entry(data.RechargeTime(), slot.Level)) {
        // The timer restarts at zero, so one call adds at most one unit and time beyond the
        // recharge is dropped: with a recharge of 2 s, a timer at 1.9 and a step of 0.3, the slot
        // gains one unit and restarts at 0.
        slot.Cooldown = 0;
        slot.Amount += 1;
    }
}

void EnemyManager::Update() {
    if (!_canFillSlots) return;
    const float dt = Engine::Time::deltaTime();
    for (EnemySlot& slot : _slots) Recharge(slot, dt);
    for (EnemySlot& slot : _slots) {
        if (slot.Status != EnemySlotStatus::Enabled || slot.WaitingPositions.empty()) continue;
        // Taken out first: a summon must not see (or grow) the queue it is draining.
        std::vector<Engine::Vector3> queued;
        queued.swap(slot.WaitingPositions);
        // Queued points passed the path test and spent their unit when they were requested, so
        // they go straight to the summon without a second check or charge.
        for (const Engine::Vector3& position : queued) SpawnEnemyAtPosition(slot, position);
    }
}

// --- Slots ------------------------------------------------------------------------------------------

int EnemyManager::GetFirstFreeSlot() const {
    for (int i = 1; i <= SlotsCount; ++i)
        if (Slot(i).Status == EnemySlotStatus::Empty) return i;
    return 0;
}

// Disabled slots count as well, since they still hold their kind. Returns 0 when no slot has it,
// which Slot would reject with an exception.
int EnemyManager::GetSlotByType(VillainSkillType type) const {
    for (int i = 1; i <= SlotsCount; ++i) {
        const EnemySlot& s = Slot(i);
        if (s.Status != EnemySlotStatus::Empty && s.Data && s.Data->Type() == type) return i;
    }
    return 0;
}

// Level, stock and timer are left alone, so a slot filled for the first time starts from the zeros
// Initialize gave it. Filling slot 1 also selects it, which gives SpawnEnemyAt a valid slot to
// use.
void EnemyManager::ActivateEnemyPool(int slot, std::shared_ptr<const VillainSkillData> data) {
    EnemySlot& s = Slot(slot);
    s.Data = std::move(data);
    s.Status = EnemySlotStatus::Enabled;
    if (slot == 1) _selectedSlot = 1;
}

void EnemyManager::UpgradeEnemyPool(int slot) {
    EnemySlot& s = Slot(slot);
    // Raised first, so both loops below pass on the new level. The stock does not change, but its
    // limit may: with maximum amounts 3 and 5, a slot full at 3 starts recharging again after its
    // first upgrade.
    s.Level += 1;
    for (const auto& ref : s.SpawnedEnemies)
        if (Enemy* e = ref.Get(); IsActiveAndEnabled(e)) e->UpdateEnemyLevel(s.Level);
    // Enemies still hidden under a marker are out of the pool but inactive: they come in at the new
    // level too (those idle in the pool get it at their next summon).
    for (const auto& ref : _enemySpawnersList) {
        EnemySpawner* marker = ref.Get();
        if (!marker || !marker->gameObject()->activeInHierarchy() || marker->HasEnemyBeenSpawned()) continue;
        Enemy* e = marker->enemy();
        // Leaves just the enemies that are not switched on yet, which the loop above skipped as
        // inactive.
        if (!e || e->gameObject()->activeSelf()) continue;
        // The marker list is shared by the four slots, so the enemy is rescaled only if this
        // slot's own list holds it; otherwise upgrading slot 1 would also change an enemy of slot
        // 2.
        for (const auto& mine : s.SpawnedEnemies)
            if (mine.Get() == e) e->UpdateEnemyLevel(s.Level);
    }
}

// Stored as given, without a clamp to the maximum. A larger amount reads as full, and recharging
// waits until summons bring it below the limit.
void EnemyManager::SetEnemyAmount(int slot, int amount) {
    Slot(slot).Amount = amount;
}

int EnemyManager::PendingSkillChoicesToFinish() const {
    int pending = 0;
    // Levels count from 0, hence the extra -1: a maximum of 5 leaves 4 upgrades at level 0 and
    // none at level 4.
    for (const EnemySlot& s : _slots)
        if (s.Status != EnemySlotStatus::Empty && s.Data) pending += s.Data->MaxStackAmount() - s.Level - 1;
    return pending;
}

Engine::SpriteRef EnemyManager::GetSlotSprite(int slot) const {
    const EnemySlot& s = Slot(slot);
    return s.Data ? s.Data->Sprite() : Engine::SpriteRef{};
}

// A disabled slot never reads as full, even with its stock at the maximum.
bool EnemyManager::IsSlotFull(int slot) const {
    const EnemySlot& s = Slot(slot);
    if (s.Status != EnemySlotStatus::Enabled || !s.Data || !s.Data->Data()) return false;
    return s.Amount >= Entry(s.Data->Data()->MaxAmount(), s.Level);
}

// With a recharge of 4 s and the timer at 1 s, (4 - 1) / 4 = 0.75 is left. A full slot gives 0
// wherever its timer stopped.
float EnemyManager::GetSlotTimeLeftFraction(int slot) const {
    const EnemySlot& s = Slot(slot);
    if (IsSlotFull(slot) || !s.Data || !s.Data->Data()) return 0;
    const float recharge = Entry(s.Data->Data()->RechargeTime(), s.Level);
    // A recharge time of 0 refills at once: nothing is left to wait for.
    if (recharge <= 0) return 0;
    return (recharge - s.Cooldown) / recharge;
}

// --- Summons ----------------------------------------------------------------------------------------

bool EnemyManager::EnemyFliesOrShoots(VillainSkillType type) {
    // There is no default case, so compilers that warn about unhandled enum values point here when
    // a kind is added; a value outside the list falls through to the throw.
    switch (type) {
        case VillainSkillType::Slime:
            return false;
        case VillainSkillType::Mushroom:
            return true;
        case VillainSkillType::Crab:
            return false;
        case VillainSkillType::Bat:
            return true;
        case VillainSkillType::Crocodile:
            return true;
    }
    throw Engine::NotImplementedException("No enemy kind " + std::to_string(int(type)));
}

bool EnemyManager::EnemyInSlotFliesOrShoots(int slot) const {
    const EnemySlot& s = Slot(slot);
    return s.Status != EnemySlotStatus::Empty && s.Data && EnemyFliesOrShoots(s.Data->Type());
}

bool EnemyManager::CanEnemyBeSpawned(EnemySlotStatus status, int amount, const Engine::Vector3& position,
                                     bool canFlyOrShoot) const {
    // The cheap tests come first, so the path query is skipped for an empty slot or an empty
    // stock. A disabled slot passes, because its point can still be queued.
    return status != EnemySlotStatus::Empty && amount > 0 &&
           Application::Utils::NavmeshPointSpawner::PointInsideNavmesh(_heroAgent.Get(), position,
                                                                       canFlyOrShoot);
}

bool EnemyManager::SpawnEnemyInSlotAt(int slot, const Engine::Vector3& position, bool canFlyOrShoot) {
    EnemySlot& s = Slot(slot);
    if (!CanEnemyBeSpawned(s.Status, s.Amount, position, canFlyOrShoot)) return false;
    // Spent before the two cases split, so a queued point is already paid for: three requests to a
    // disabled slot with a stock of 3 leave 0 in stock and three points waiting.
    s.Amount -= 1;
    if (s.Status == EnemySlotStatus::Enabled)
        SpawnEnemyAtPosition(s, position);
    else
        s.WaitingPositions.push_back(position);
    return true;
}

// The range test has to come before Slot, which throws on a bad number. A refused number leaves
// the selection as it was.
void EnemyManager::SelectedSlot(int newSelectedSlot) {
    if (newSelectedSlot >= 1 && newSelectedSlot <= SlotsCount &&
        Slot(newSelectedSlot).Status != EnemySlotStatus::Empty)
        _selectedSlot = newSelectedSlot;
}

bool EnemyManager::SpawnEnemyAt(const Engine::Vector3& position) {
    // This check applies to the selected-slot path only; SpawnEnemyInSlotAt works without it.
    // After Initialize the selection is 0 until slot 1 is activated or a filled slot is chosen,
    // and a request in that state throws below.
    if (!_canFillSlots) return false;
    if (_selectedSlot < 1 || _selectedSlot > SlotsCount)
        throw Engine::NotImplementedException("No enemy slot " + std::to_string(_selectedSlot));
    return SpawnEnemyInSlotAt(_selectedSlot, position, EnemyInSlotFliesOrShoots(_selectedSlot));
}

void EnemyManager::SpawnEnemyAtPosition(EnemySlot& slot, const Engine::Vector3& position) {
    if (!slot.Data || !slot.Data->Data() || !_enemySpawnerPool) return;
    auto poolIt = _enemyPools.find(slot.Data->Type());
    if (poolIt == _enemyPools.end()) {
        Engine::Log::Error("{0}: no pool for {1}; the level does not offer it", gameObject()->DebugName(),
                           Engine::ToString(slot.Data->Type()));
        return;
    }
    EnemySpawner* marker = _enemySpawnerPool->Get();
    if (!marker) return;
    Enemy* enemy = poolIt->second->Get();
    if (!enemy) {
        // The marker has already left its pool, so it is handed back before giving up; otherwise
        // it would stay checked out with no enemy to bring in.
        marker->ReleaseBackToPool();
        return;
    }
    const int level = slot.Level;
    InitEnemyAndPosition(position, enemy, marker, slot.Data->Data(), level);
    ListOnce(slot.SpawnedEnemies, enemy);
    ListOnce(_enemySpawnersList, marker);
    // Paid after both lists are up to date, because this calls out to the counter and to
    // listeners: an upgrade made from there already finds the new enemy and its marker.
    VillainGainXp(Entry(slot.Data->Data()->VillainXpPerSpawn(), level), position);
}

void EnemyManager::InitEnemyAndPosition(
    const Engine::Vector3& position, Enemy* enemy, EnemySpawner* marker,
    const std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData>& data, int level) {
    // Initialize leaves the enemy hidden, so it can be moved and subscribed to before anything
    // shows. The marker is activated last, once it knows its position and its enemy.
    enemy->Initialize(data, level);
    enemy->UpdatePositionInNavmesh(position);
    SubscribeTo(enemy);
    marker->Initialise(position, enemy);
    marker->gameObject()->SetActive(true);
}

void EnemyManager::SubscribeTo(Enemy* enemy) {
    // An enemy given back alive (EndRound) still carries the last use's handlers: one of each per use.
    UnsubscribeFrom(enemy);
    enemy->OnEnemyProjectileHit.Add(this, &EnemyManager::OnProjectileHitAction);
    enemy->OnEnemyContactDamageHit.Add(this, &EnemyManager::OnContactDamageHitAction);
    enemy->OnEnemyDead.Add(this, &EnemyManager::Enemy_OnEnemyDead);
}

// Has to mirror SubscribeTo handler for handler: one forgotten here would be attached twice on the
// enemy's next use and pay or relay twice. It also runs on a first use, when none is attached yet.
void EnemyManager::UnsubscribeFrom(Enemy* enemy) {
    enemy->OnEnemyProjectileHit.Remove(this, &EnemyManager::OnProjectileHitAction);
    enemy->OnEnemyContactDamageHit.Remove(this, &EnemyManager::OnContactDamageHitAction);
    enemy->OnEnemyDead.Remove(this, &EnemyManager::Enemy_OnEnemyDead);
}

// --- Experience and deaths --------------------------------------------------------------------------

void EnemyManager::VillainGainXp(int xpGainedFromSpawning, const Engine::Vector3& /*position*/) {
    // The counter comes first, so listeners run after the gain has been passed to it. The event is
    // raised even when no counter is set.
    if (auto* counter = _xpLevelCounterVillain.Get()) counter->GainXp(xpGainedFromSpawning, false);
    if (OnVillainScoreGained.HasListeners()) OnVillainScoreGained.Invoke(xpGainedFromSpawning);
}

void EnemyManager::OnProjectileHitAction(const Enemy::OnEnemyProjectileHitArgs& args) {
    // Rounded up, so a hit with any positive product pays at least 1: 12 damage at a factor of 0.3
    // gives 3.6 and pays 4.
    VillainGainXp(int(std::ceil(args.DamageDone * args.DamageToXpConversionFactor)), args.Position);
}

void EnemyManager::OnContactDamageHitAction(const Enemy::OnEnemyContactDamageHitArgs& args) {
    // Rounds like projectile hits, so weak contact still pays: 5 damage at 0.1 gives 0.5 and pays
    // 1.
    VillainGainXp(int(std::ceil(args.DamageDone * args.DamageToXpConversionFactor)), args.Position);
}

// Runs inside the enemy's own OnEnemyDead, so the handler is removed while that event is still
// being invoked. After the removal, hits reported for the dead enemy pay the villain nothing.
void EnemyManager::Enemy_OnEnemyDead(const Enemy::OnEnemyDeadArgs& args) {
    if (OnEnemyDead.HasListeners()) OnEnemyDead.Invoke(args);
    if (args.Enemy) UnsubscribeFrom(args.Enemy);
}

// --- Match end --------------------------------------------------------------------------------------

void EnemyManager::DisableEnemies() {
    // Empty slots must stay Empty: marked Disabled, they would come back from EnableActions as
    // Enabled slots without data.
    for (EnemySlot& s : _slots)
        if (s.Status == EnemySlotStatus::Enabled) s.Status = EnemySlotStatus::Disabled;
    SetOnTheFieldActing(false);
}

void EnemyManager::EnableActions() {
    // Points queued during the pause are not summoned here; the next Update drains them, provided
    // filling is on.
    for (EnemySlot& s : _slots)
        if (s.Status == EnemySlotStatus::Disabled) s.Status = EnemySlotStatus::Enabled;
    SetOnTheFieldActing(true);
}

void EnemyManager::SetOnTheFieldActing(bool acting) {
    // Markers are walked as well as enemies, because an enemy still waiting under its marker is
    // inactive and the second loop passes over it.
    for (const auto& ref : _enemySpawnersList)
        if (EnemySpawner* marker = ref.Get(); marker && marker->gameObject()->activeInHierarchy()) {
            if (acting)
                marker->Enable();
            else
                marker->Disable();
        }
    for (const EnemySlot& s : _slots)
        for (const auto& ref : s.SpawnedEnemies)
            if (Enemy* e = ref.Get(); IsActiveAndEnabled(e)) {
                if (acting)
                    e->EnableActions();
                else
                    e->DisableActions();
            }
}

void EnemyManager::EndRound() {
    for (const auto& ref : _enemySpawnersList) {
        EnemySpawner* marker = ref.Get();
        if (!marker || !marker->gameObject()->activeInHierarchy()) continue;
        // The enemy it had not brought in yet is out of its pool too; it goes back with its marker.
        Enemy* waiting = marker->HasEnemyBeenSpawned() ? nullptr : marker->enemy();
        // Released only after its waiting enemy has been read, so the release is free to reset the
        // marker.
        marker->ReleaseBackToPool();
        // An enemy that is already active is left to the loop below, so it is not given back
        // twice.
        if (waiting && !waiting->gameObject()->activeSelf()) waiting->ReleaseBackToPool();
    }
    for (const EnemySlot& s : _slots)
        for (const auto& ref : s.SpawnedEnemies)
            if (Enemy* e = ref.Get(); IsActiveAndEnabled(e)) e->ReleaseBackToPool();
    _enemySpawnersList.clear();
    // Just the enemy lists are emptied; kind, status, level and stock stay readable until the next
    // Initialize.
    for (EnemySlot& s : _slots) s.SpawnedEnemies.clear();
    // Clearing comes after the releases, because a pool can only empty what has been handed back
    // to it.
    if (_enemySpawnerPool) _enemySpawnerPool->Clear();
    for (auto& [type, pool] : _enemyPools) pool->Clear();
    _canFillSlots = false;
}

// --- Queries ----------------------------------------------------------------------------------------

void EnemyManager::GetAllEnemies(std::vector<Enemy*>& out) const {
    out.clear();
    for (const EnemySlot& s : _slots)
        for (const auto& ref : s.SpawnedEnemies)
            if (Enemy* e = ref.Get(); IsActiveAndEnabled(e)) out.push_back(e);
    // The pre-placed list is optional: without that service the result holds summoned enemies
    // only.
    if (auto* placed = SceneService<IPlaceHolderEnemyList>::Get())
        for (const auto& ref : placed->GetEnemyList())
            if (Enemy* e = ref.Get(); IsActiveAndEnabled(e)) out.push_back(e);
}

// Can be lower than the size of GetAllEnemies, which also includes enemies that are appearing or
// dying.
int EnemyManager::CountAliveEnemies() const {
    int alive = 0;
    for (const EnemySlot& s : _slots) alive += CountAlive(s.SpawnedEnemies);
    if (auto* placed = SceneService<IPlaceHolderEnemyList>::Get())
        alive += CountAlive(placed->GetEnemyList());
    return alive;
}

// Recounts instead of keeping a running total, so deaths and releases need no bookkeeping: with a
// peak of 7 and 5 alive now, the peak stays 7. The reporting enemy must already read as alive, or
// the count misses it.
void EnemyManager::EnemyCameAlive() {
    _peakAliveEnemies = std::max(_peakAliveEnemies, CountAliveEnemies());
}

}  // namespace Game::Unit::Enemy
