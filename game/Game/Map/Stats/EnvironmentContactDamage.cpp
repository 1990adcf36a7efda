/*
 * Works out what one touch of a map hazard costs. The regular damage goes to the base class at
 * start, and each hit then picks that amount or the reduced one and scales it by the level when
 * the flag is set.
 */
#include "Game/Map/Stats/EnvironmentContactDamage.h"

#include <algorithm>

#include "Application/Data/Progression/NodeManager.h"
#include "Game/Unit/Hero/Input/InputMovement.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::Stats::EnvironmentContactDamage)

namespace Game::Map::Stats {

void EnvironmentContactDamage::Start() {
    Initialize(_regularDamage);
}

float EnvironmentContactDamage::CalculateDamage(const Engine::Collider* other) {
    float multiplier = 1;
    if (_useNodeDamageMultiplier) {
        // The level's multiplier as it stands, without the clamp enemies apply.
        auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
        auto level = nodes ? nodes->GetCurrentLevelData() : nullptr;
        if (level) multiplier = level->EnemyDamageMultiplier();
    }
    const auto* movement = other ? other->GetComponent<Unit::Hero::Input::InputMovement>() : nullptr;
    // Anything without the movement component counts as moving and takes the full amount. With a
    // reduced damage of 4 and a multiplier of 1.5, a standing hero takes 6.
    const float base = movement && !movement->IsMoving() ? _reducedDamage : DamageAmount();
    return std::max(base * multiplier, 0.0f);
}

}  // namespace Game::Map::Stats
