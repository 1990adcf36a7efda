#include "Game/Unit/Hero/Input/NavMeshAgentInput.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Input::NavMeshAgentInput)

namespace Game::Unit::Hero::Input {

Engine::Vector2 NavMeshAgentInput::InputVector() const {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent || !agent->isOnNavMesh()) return Engine::Vector2(0.0f);
    Engine::Vector3 velocity = agent->velocity();
    Engine::Vector2 flat(velocity.x, velocity.z);
    float speed = glm::length(flat);
    if (speed <= _standingSpeed) return Engine::Vector2(0.0f);
    // An agent slowing down after its speed was set to 0 still shows where it goes, at full length.
    float top = agent->speed();
    float length = top > 0 ? std::min(1.0f, speed / top) : 1.0f;
    return flat / speed * length;
}

}  // namespace Game::Unit::Hero::Input
