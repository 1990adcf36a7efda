/*
 * Shows a hit's number with a pooled text that is filled first and switched on last, because
 * OnEnable starts its animation and timed return. Start builds the pool, so it must run before
 * ShowDamageText.
 */
#include "UI/TextParticles/DamageTextManager.h"

#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::TextParticles::DamageTextManager)

namespace UI::TextParticles {

void DamageTextManager::Awake() {
    instance_ = this;
    _lastPositionSpawned = Engine::Vector3(0.0f);
}

void DamageTextManager::Start() {
    _damageTextPool = MakeTextPool<DamageText>(_damageTextPrefab, _damageTextsHolder.Get(),
                                               NumberOfDamageTexts, MaxDamageTexts);
}

void DamageTextManager::ShowDamageText(const Engine::Vector3& position, float damage, bool isCritical) {
    Engine::Vector3 offset(0, 0, 0.5f);
    if (Engine::Math::Distance(position, _lastPositionSpawned) < 0.1f) {
        Engine::Vector2 u = Engine::Random::InsideUnitCircle();
        offset = Engine::Vector3(u.x, 0, u.y);
    }
    // Keeps the raw position, not the scattered one, so repeated hits at (2, 0, 3) all measure
    // distance 0 and keep scattering.
    _lastPositionSpawned = position;
    DamageText* text = _damageTextPool->Get();
    if (!text) return;
    text->Initialize(position + offset, -damage, isCritical);
    text->gameObject()->SetActive(true);
}

}  // namespace UI::TextParticles
