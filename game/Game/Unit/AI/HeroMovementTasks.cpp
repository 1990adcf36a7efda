// The computer heroes' tasks that walk the hero or pick where it walks, without a goal of their own.
#include "Application/Utils/NavMeshUtils.h"
#include "Game/Unit/AI/ChooseRandomPosition.h"
#include "Game/Unit/AI/EnemyFinderUtils.h"
#include "Game/Unit/AI/FindableEnemy.h"
#include "Game/Unit/AI/HeroTasks.h"
#include "Game/Unit/AI/MoveTowards.h"
#include "Game/Unit/AI/MoveTowardsEnemy.h"
#include "Game/Unit/AI/MoveTowardsSeveral.h"
#include "Game/Unit/AI/PlayerMinimumLevel.h"
#include "Game/Unit/AI/PlayerStay.h"
#include "Game/Unit/Hero/NpcHero.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

AQ_REGISTER_TASK(Game::Unit::AI::MoveTowards)
AQ_REGISTER_TASK(Game::Unit::AI::MoveTowardsEnemy)
AQ_REGISTER_TASK(Game::Unit::AI::MoveTowardsSeveral)
AQ_REGISTER_TASK(Game::Unit::AI::PlayerStay)
AQ_REGISTER_TASK(Game::Unit::AI::ChooseRandomPosition)
AQ_REGISTER_TASK(Game::Unit::AI::PlayerMinimumLevel)

namespace Game::Unit::AI {

using Engine::TaskStatus;

// --- Walk to one point ------------------------------------------------------------------------------

void MoveTowards::OnStart() {
    _reached = false;
    _movement = HeroTasks::Movement(*this);
    Hero::Input::NpcInputMovement* walker = _movement.Get();
    // Nothing is attached or started without a movement component; OnUpdate then fails at its
    // first tick.
    if (!walker) return;
    _arrival.Attach(walker);
    walker->MoveTowards(_targetPosition.Value());
}

// Polls the walk begun in OnStart: Running until _reached is set, then a single Success, because
// the flag is cleared as it is consumed.
TaskStatus MoveTowards::OnUpdate() {
    if (!_movement.Get()) return TaskStatus::Failure;
    if (!_reached) return TaskStatus::Running;
    _reached = false;
    return TaskStatus::Success;
}

void MoveTowards::OnEnd() {
    // Other tasks order walks on the same movement component, and their arrivals must not reach
    // this task once it has ended.
    _arrival.Detach();
}

// Looks for an enemy before asking about the walk, so a sighting wins even on the tick of arrival.
// Both endings return Success, but only a sighting writes _targetEnemy; after a plain arrival it
// keeps its earlier value.
TaskStatus MoveTowardsEnemy::OnUpdate() {
    Hero::Input::NpcInputMovement* walker = movement();
    if (walker) {
        const Engine::Vector3 here = transform()->position();
        // The first visible enemy in list order is taken, not the nearest, and no distance limit
        // applies.
        for (FindableEnemy* enemy : FindableEnemy::All()) {
            if (!enemy->IsAlive() ||
                !EnemyFinderUtils::IsEnemyVisibleFromPosition(here, enemy->transform()->position(), _layers))
                continue;
            _targetEnemy = Engine::Ref<FindableEnemy>(enemy);
            walker->StopMoving();
            _arrival.Detach();
            // Cleared last, so an arrival heard while the walker was being stopped cannot stay
            // behind in the flag.
            _reached = false;
            return TaskStatus::Success;
        }
    }
    return MoveTowards::OnUpdate();
}

// --- Walk to three points ---------------------------------------------------------------------------

void MoveTowardsSeveral::OnStart() {
    _reached = false;
    _current = 0;
    _movement = HeroTasks::Movement(*this);
    FollowTarget(0);
}

// Starts one leg of the route. Index 0, 1 or 2 walks to that target; 3 only marks the route as
// finished, which also keeps the array below from being read past its end. The index must not be
// negative.
void MoveTowardsSeveral::FollowTarget(int index) {
    _reached = index > 2;
    Hero::Input::NpcInputMovement* walker = _movement.Get();
    if (_reached || !walker) return;
    const Engine::Shared<Engine::Vector3>* targets[] = {&_targetPosition0, &_targetPosition1,
                                                        &_targetPosition2};
    _arrival.Attach(walker);
    // The shared point is read when its leg begins, so a change made during an earlier leg still
    // counts.
    walker->MoveTowards(targets[index]->Value());
}

TaskStatus MoveTowardsSeveral::OnUpdate() {
    if (!_movement.Get()) return TaskStatus::Failure;
    if (!_reached) return TaskStatus::Running;
    _reached = false;
    _current = 0;
    return TaskStatus::Success;
}

void MoveTowardsSeveral::OnEnd() {
    _arrival.Detach();
}

// --- Stand ------------------------------------------------------------------------------------------

namespace {
/// A stand may give the movement back only while the hero acts: a death or the match's end during it
/// switched the movement off for good.
bool MayMoveAgain(const Engine::Task& task) {
    auto* npc = task.GetComponent<Hero::NpcHero>();
    // An object without NpcHero has no such switch to ask, so its movement is always given back.
    return !npc || npc->AreActionsEnabled();
}
}  // namespace

void PlayerStay::OnStart() {
    _timer = 0;
    _movement = HeroTasks::Movement(*this);
    Hero::Input::NpcInputMovement* walker = _movement.Get();
    // True while this task owes the walker an Enable. OnUpdate settles that when the time is up,
    // OnEnd when the stand is cut short.
    _holding = walker != nullptr;
    if (!walker) return;
    // The agent stops too: switching the movement off alone would leave it walking to its old target.
    walker->StopMoving();
    walker->Disable();
}

TaskStatus PlayerStay::OnUpdate() {
    _timer += Engine::Time::deltaTime();
    // The time must be exceeded, not just met: with _stayTime 1 and ticks of 0.5 the stand is
    // Running at 0.5 and 1.0 and succeeds at 1.5.
    if (!(_timer > _stayTime)) return TaskStatus::Running;
    if (auto* walker = _movement.Get(); walker && MayMoveAgain(*this)) walker->Enable();
    // Cleared even when the movement had to stay off, so OnEnd does not try again.
    _holding = false;
    return TaskStatus::Success;
}

void PlayerStay::OnEnd() {
    // After a stand that ran its full time there is nothing left to give back.
    if (!_holding) return;
    _holding = false;
    if (auto* walker = _movement.Get(); walker && MayMoveAgain(*this)) walker->Enable();
}

// --- Pick a point -----------------------------------------------------------------------------------

void ChooseRandomPosition::OnAwake() {
    _agent = GetComponent<Engine::NavMeshAgent>();
}

TaskStatus ChooseRandomPosition::OnUpdate() {
    const Engine::Vector3 here = transform()->position();
    const Engine::Vector2 direction = HeroTasks::RandomDirection();
    const float distance = Engine::Random::Range(_minRandomPositionDistance, _maxRandomPositionDistance);
    // The flat direction's y becomes the world's z: direction (0.6, 0.8) at distance 5 moves the
    // point by (3, 0, 4).
    const Engine::Vector3 candidate =
        here + Engine::Vector3(direction.x * distance, 0, direction.y * distance);
    Engine::Vector3 snapped;
    // One draw per tick: if no walkable point is found the task fails and _targetPosition keeps
    // its earlier value.
    if (!Application::Utils::NavMeshUtils::SamplePosition(candidate, _agent.Get(), _walkableNavMeshLayer,
                                                          snapped))
        return TaskStatus::Failure;
    // Only x and z come from the snapped point; the height stays the hero's own.
    _targetPosition = Engine::Vector3(snapped.x, here.y, snapped.z);
    return TaskStatus::Success;
}

// --- Level ------------------------------------------------------------------------------------------

TaskStatus PlayerMinimumLevel::OnUpdate() {
    // The tree's own hero: three computer heroes each read their own level.
    auto* npc = GetComponent<Hero::NpcHero>();
    if (!npc) return TaskStatus::Failure;
    // Success means the hero is still below the level: with a threshold of 5, level 4 succeeds and
    // level 5 fails.
    return npc->GetHeroLevel() < _searchXpTillHeroLevel.Value() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace Game::Unit::AI
