// The computer heroes' tasks that find a quest goal: their own key and chest, map coins, coin hot spots
// and souls.
#include "Application/Utils/NavmeshPointSpawner.h"
#include "Application/Utils/SceneService.h"
#include "Game/Collectible/ChestItem.h"
#include "Game/Collectible/KeyItem.h"
#include "Game/Collectible/SoulItem.h"
#include "Game/Map/CoinHotSpotManager.h"
#include "Game/Map/PlaceHolders/IKeyChestSpawner.h"
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/AI/EnemyFinderUtils.h"
#include "Game/Unit/AI/HeroTasks.h"
#include "Game/Unit/AI/SeekChestItem.h"
#include "Game/Unit/AI/SeekKeyItem.h"
#include "Game/Unit/AI/SeekSouls.h"
#include "Game/Unit/AI/SeekXpHotSpotRandom.h"
#include "Game/Unit/AI/SeekXpHotSpots.h"
#include "Game/Unit/AI/SeekXpItem.h"
#include "Game/Unit/AI/SeekXpItems.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"

AQ_REGISTER_TASK(Game::Unit::AI::SeekKeyItem)
AQ_REGISTER_TASK(Game::Unit::AI::SeekChestItem)
AQ_REGISTER_TASK(Game::Unit::AI::SeekXpItem)
AQ_REGISTER_TASK(Game::Unit::AI::SeekXpItems)
AQ_REGISTER_TASK(Game::Unit::AI::SeekXpHotSpots)
AQ_REGISTER_TASK(Game::Unit::AI::SeekXpHotSpotRandom)
AQ_REGISTER_TASK(Game::Unit::AI::SeekSouls)

namespace Game::Unit::AI {

using Engine::TaskStatus;
using Engine::Vector3;
using HeroTasks::FlatDistance;

namespace {

// Looked up afresh on each call and possibly null, so both callers test it before asking for an
// item.
Map::PlaceHolders::IKeyChestSpawner* KeysAndChests() {
    return Application::Utils::SceneService<Map::PlaceHolders::IKeyChestSpawner>::Get();
}

/// The map's coins, or none before the placeholder manager laid them.
const std::vector<Engine::Ref<Collectible::XpItem>>* MapCoins() {
    auto* placeholders = Map::PlaceHolders::PlaceHolderManager::Instance();
    return placeholders ? &placeholders->GetCoinList() : nullptr;
}

}  // namespace

// --- Own key and chest ------------------------------------------------------------------------------

void SeekKeyItem::OnStart() {
    _movement = HeroTasks::Movement(*this);
    Hero::Hero* hero = HeroTasks::OwnHero(*this);
    // The index selects whose key or chest is sought and whose rank is read; an object without a
    // Hero component uses index 0.
    _heroIndex = hero ? hero->HeroIndex() : 0;
    _reached = false;
    const std::optional<Vector3> target = FindTargetPosition();
    if (!target) {
        // Nothing to walk to: done at the first tick, and no walk toward an old or unset point.
        _reached = true;
        return;
    }
    // The item's place is read once per start. OnUpdate and OnArrival both compare the walker's
    // target with this stored point, so an item that moves later is not followed.
    _targetPosition = *target;
    if (Hero::Input::NpcInputMovement* walker = _movement.Get()) {
        _arrival.Attach(walker);
        walker->MoveTowards(_targetPosition);
    }
}

// An empty result covers both a missing spawner and a hero without a key; OnStart then lets the
// task succeed at once.
std::optional<Vector3> SeekKeyItem::FindTargetPosition() const {
    auto* spawner = KeysAndChests();
    Collectible::KeyItem* key = spawner ? spawner->KeyItem(_heroIndex) : nullptr;
    if (!key) return std::nullopt;
    return key->transform()->position();
}

// The same lookup as for the key, with the chest of the same hero index.
std::optional<Vector3> SeekChestItem::FindTargetPosition() const {
    auto* spawner = KeysAndChests();
    Collectible::ChestItem* chest = spawner ? spawner->ChestItem(_heroIndex) : nullptr;
    if (!chest) return std::nullopt;
    return chest->transform()->position();
}

void SeekKeyItem::OnArrival() {
    // Only standing where the item lies counts; a stop for an enemy arrives at the hero's own feet.
    Hero::Input::NpcInputMovement* walker = _movement.Get();
    // The walker's own target tells a real arrival from a stop: within 0.01 of the item in x and z
    // it ends the task, while a target 2 units away only attaches the handler again.
    if (walker && FlatDistance(walker->TargetPosition(), _targetPosition) < 0.01f)
        _reached = true;
    else
        _arrival.Attach(walker);
}

bool SeekKeyItem::IsEnemyVisible() const {
    // Only enemies its shooter can reach are worth a stop: one in sight across the arena would hold a
    // leading hero still for as long as it stays there.
    Hero::Hero* hero = HeroTasks::OwnHero(*this);
    // Without hero data the reach is 0, and since no distance is below 0, no enemy can stop the
    // walk.
    const float reach = hero && hero->heroData() ? hero->heroData()->EnemyDetectionDistance() : 0.0f;
    const Vector3 here = transform()->position();
    for (Enemy::Enemy* enemy : HeroTasks::EnemiesInPlay()) {
        if (!enemy->IsAlive()) continue;
        const Vector3 there = enemy->transform()->position();
        // The cheap distance test comes first, so a ray is cast only for enemies within reach.
        // This distance includes height, unlike the ray's length.
        if (Engine::Math::Distance(here, there) < reach &&
            EnemyFinderUtils::IsEnemyVisibleFromPosition(here, there, _layers))
            return true;
    }
    return false;
}

// Consumes an arrival first; otherwise it decides anew each tick whether to stand for an enemy or
// keep walking. It has no time limit of its own and stays Running until the arrival.
TaskStatus SeekKeyItem::OnUpdate() {
    if (_reached) {
        _reached = false;
        return TaskStatus::Success;
    }
    Hero::Input::NpcInputMovement* walker = _movement.Get();
    if (!walker) return TaskStatus::Failure;
    auto* scores = Score::ScoreManager::Instance();
    // Without a score manager the rank is -1, which passes the test below for a threshold of 0 or
    // more. With a threshold of 2, ranks 0 and 1 stop for visible enemies, while rank 2 walks on
    // and skips the sight test.
    const int rank = scores ? scores->RankByHero(_heroIndex) : -1;
    if (rank < _rankToStopToKillEnemiesThreshold && IsEnemyVisible()) {
        walker->StopMoving();
    } else if (!walker->IsMoving() || FlatDistance(walker->TargetPosition(), _targetPosition) >= 0.01f) {
        // On again after a stop; a walk already heading there is left alone (no new path every tick).
        walker->MoveTowards(_targetPosition);
    }
    return TaskStatus::Running;
}

void SeekKeyItem::OnEnd() {
    _arrival.Detach();
}

// --- Map coins --------------------------------------------------------------------------------------

TaskStatus SeekXpItem::OnUpdate() {
    const auto* coins = MapCoins();
    if (!coins) return TaskStatus::Failure;
    const Vector3 here = transform()->position();
    // The search radius doubles as the first record to beat, so a coin exactly at
    // _detectionDistance is not taken.
    float best = _detectionDistance;
    bool found = false;
    for (const auto& ref : *coins) {
        Collectible::XpItem* coin = ref.Get();
        // The list can hold references to coins that are gone or switched off, so both are passed
        // over.
        if (!coin || !coin->gameObject()->activeInHierarchy()) continue;
        const Vector3 at = coin->transform()->position();
        const float d = FlatDistance(here, at);
        if (d < best) {
            best = d;
            // Overwritten at each new record, so the nearest coin is what remains; with no coin in
            // range the earlier value stays.
            _targetPosition = at;
            found = true;
        }
    }
    return found ? TaskStatus::Success : TaskStatus::Failure;
}

// Fills three targets in one pass over the coins, nearest first. Which coins end up in the later
// slots depends on the list order, since a coin replaced in its slot is dropped and not moved to
// the next one.
TaskStatus SeekXpItems::OnUpdate() {
    const auto* coins = MapCoins();
    if (!coins) return TaskStatus::Failure;
    const Vector3 here = transform()->position();
    Engine::Shared<Vector3>* targets[AmountToDetect] = {&_targetPosition0, &_targetPosition1,
                                                        &_targetPosition2};
    // An empty slot holds the full range. With a spacing of 0 or more, no coin can then qualify
    // for a slot while the one before it is empty, so the slots fill in order.
    float best[AmountToDetect] = {_detectionDistance, _detectionDistance, _detectionDistance};
    bool set[AmountToDetect] = {false, false, false};
    // The spacing applies to distances from the hero, not between the coins: two coins on opposite
    // sides of the hero at equal distance count as too close.
    const float spacing = _minDistanceBetweenTargets;
    for (const auto& ref : *coins) {
        Collectible::XpItem* coin = ref.Get();
        if (!coin || !coin->gameObject()->activeInHierarchy()) continue;
        const Vector3 at = coin->transform()->position();
        const float d = FlatDistance(here, at);
        int slot = -1;
        // With range 20 and spacing 3, coins at 5, 10 and 6 go like this: 5 takes slot 0, 10 takes
        // slot 1 because it exceeds 8, and 6 is skipped because it exceeds neither 8 nor 13.
        if (d < best[0])
            slot = 0;
        else if (d < best[1] && d > best[0] + spacing)
            slot = 1;
        else if (d < best[2] && d > best[1] + spacing)
            slot = 2;
        if (slot < 0) continue;
        *targets[slot] = at;
        best[slot] = d;
        set[slot] = true;
    }
    // Slot 0 accepts any coin within range, so if it is empty there was none.
    if (!set[0]) return TaskStatus::Failure;
    // A target this pass left unset repeats the one before it: never a walk to an earlier pass's coin
    // or to the origin.
    for (int i = 1; i < AmountToDetect; ++i)
        if (!set[i]) *targets[i] = targets[i - 1]->Value();
    return TaskStatus::Success;
}

// --- Coin hot spots ---------------------------------------------------------------------------------

std::optional<std::array<Vector3, 3>> SeekXpHotSpots::Chain(const Vector3& from, float detectionDistance) {
    // Builds a greedy chain: the spot nearest to `from`, then the one nearest to that spot, then
    // the one nearest to the second. The range limits each hop, not the whole route: with range 10
    // and spots 6, 14 and 23 along a line from the start, the hops are 6, 8 and 9 and all three
    // are linked.
    auto* manager = Map::CoinHotSpotManager::Instance();
    if (!manager) return std::nullopt;
    const auto& spots = manager->GetHotSpots();
    // Spots are told apart by position: two closer than 0.00001 count as the same link.
    auto same = [](const Vector3& a, const Vector3& b) { return Engine::Math::SqrMagnitude(a - b) < 1e-10f; };
    // The nearest enabled spot within reach of `origin` that is none of the first `skip` links.
    auto nearest = [&](const Vector3& origin, const Vector3* skip, int skipCount, Vector3& out) {
        float best = detectionDistance;
        bool found = false;
        for (const auto& ref : spots) {
            Map::CoinHotSpot* spot = ref.Get();
            if (!spot || !spot->gameObject()->activeInHierarchy() || !spot->IsEnabled()) continue;
            const Vector3 at = spot->transform()->position();
            bool taken = false;
            // Without this test a spot would be its own nearest neighbour at distance 0 and fill
            // the whole chain.
            for (int i = 0; i < skipCount; ++i) taken = taken || same(at, skip[i]);
            if (taken) continue;
            const float d = FlatDistance(origin, at);
            if (d < best) {
                best = d;
                out = at;
                found = true;
            }
        }
        return found;
    };
    std::array<Vector3, 3> chain{};
    if (!nearest(from, nullptr, 0, chain[0])) return std::nullopt;
    if (!nearest(chain[0], chain.data(), 1, chain[1])) {
        // A lone spot fills all three links, so callers can use each entry without checking how
        // many spots were found.
        chain[1] = chain[2] = chain[0];
        return chain;
    }
    // With two spots A and B the chain is A, B, B.
    if (!nearest(chain[1], chain.data(), 2, chain[2])) chain[2] = chain[1];
    return chain;
}

TaskStatus SeekXpHotSpots::OnUpdate() {
    const auto chain = Chain(transform()->position(), _detectionDistance);
    if (!chain) return TaskStatus::Failure;
    // The three targets are written only once a chain exists; on Failure they keep their earlier
    // values.
    _targetPosition0 = (*chain)[0];
    _targetPosition1 = (*chain)[1];
    _targetPosition2 = (*chain)[2];
    return TaskStatus::Success;
}

void SeekXpHotSpotRandom::OnStart() {
    _reached = false;
    const auto chain = SeekXpHotSpots::Chain(transform()->position(), _detectionDistance);
    if (!chain) {
        // OnStart returns nothing, so the outcome is kept here for OnUpdate to report.
        _startStatus = TaskStatus::Failure;
        return;
    }
    // Repeated links shift the odds: in a chain A, B, B two of the three entries lead to B, and a
    // lone spot is picked whatever the draw.
    _picked = (*chain)[size_t(Engine::Random::Range(0, 3))];
    _startStatus = TaskStatus::Success;
    Hero::Input::NpcInputMovement* walker = HeroTasks::Movement(*this);
    if (!walker) {
        _startStatus = TaskStatus::Failure;
        return;
    }
    _arrival.Attach(walker);
    walker->MoveTowards(_picked);
}

TaskStatus SeekXpHotSpotRandom::OnUpdate() {
    // A failed start is reported before _reached is looked at, since no walk was ordered that
    // could end.
    if (_startStatus != TaskStatus::Success) return _startStatus;
    if (!_reached) return TaskStatus::Running;
    _reached = false;
    return TaskStatus::Success;
}

void SeekXpHotSpotRandom::OnEnd() {
    // Keeps arrivals of walks ordered by later tasks away from this one.
    _arrival.Detach();
}

// --- Souls ------------------------------------------------------------------------------------------

TaskStatus SeekSouls::OnUpdate() {
    auto* agent = GetComponent<Engine::NavMeshAgent>();
    const Vector3 here = transform()->position();
    float best = _detectionDistance;
    bool found = false;
    for (Collectible::SoulItem* soul : Collectible::SoulItem::All()) {
        if (!soul->gameObject()->activeInHierarchy()) continue;
        const Vector3 at = soul->transform()->position();
        const float d = FlatDistance(here, at);
        // The navmesh test runs only for a soul nearer than the best so far. One that fails it
        // leaves the record alone: with souls at 3 outside the mesh and at 7 inside, the one at 7
        // becomes the target.
        if (!(d < best) || !Application::Utils::NavmeshPointSpawner::PointInsideNavmesh(agent, at, false))
            continue;
        best = d;
        _targetPosition0 = at;
        found = true;
    }
    return found ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace Game::Unit::AI
