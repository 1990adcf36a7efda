/*
 * Scans the whole hero roster once per call and keeps no state between calls. The result is
 * nullptr when there is no roster or no hero passes the tests.
 */
#include "Game/Unit/Enemy/HeroFinder.h"

#include <limits>

#include "Application/Utils/SceneService.h"
#include "Game/Unit/IHeroRoster.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::HeroFinder)

namespace Game::Unit::Enemy {

Unit* HeroFinder::FindUnit(const Unit* /*excludedUnit*/) {
    auto* roster = Application::Utils::SceneService<IHeroRoster>::Get();
    if (!roster) return nullptr;
    const float radius = TargetDetectionDistance();
    const bool unlimited = radius <= NoLimitDistance;
    const Engine::Vector3 from = transform()->position();
    float best = std::numeric_limits<float>::max();
    Unit* result = nullptr;
    for (int i = 0, count = roster->NumberOfHeroes(); i < count; ++i) {
        Unit* hero = roster->HeroUnit(i);
        if (!hero) continue;
        float d = Engine::Math::Distance(from, hero->transform()->position());
        // The strict comparison lets the lower roster index win a tie: heroes at 4, 3 and 3 give
        // the second one.
        if (d < best && hero->IsAlive() && (unlimited || d < radius)) {
            result = hero;
            best = d;
        }
    }
    return result;
}

}  // namespace Game::Unit::Enemy
