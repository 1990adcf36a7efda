/*
 * Fills a floating text with a hit's whole-number value and its colour.
 */
#include "UI/TextParticles/DamageText.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::TextParticles::DamageText)

namespace UI::TextParticles {

void DamageText::Initialize(const Engine::Vector3& position, float value, bool isCritical) {
    // Converting to int first avoids the six decimals std::to_string prints for a float.
    Place(position, 0.8f, std::to_string(FloorToInt(value)),
          isCritical ? _criticalHitColor : _regularHitColor);
}

}  // namespace UI::TextParticles
