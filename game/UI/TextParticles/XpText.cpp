/*
 * Fills an experience text; the amount passes through FloorToInt, so 12.9 reads "+12 XP" and NaN
 * "+0 XP".
 */
#include "UI/TextParticles/XpText.h"

#include "engine/core/Format.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::TextParticles::XpText)

namespace UI::TextParticles {

void XpText::Initialize(const Engine::Vector3& position, float xp) {
    Place(position, 0.8f, Engine::Format("+{0} XP", FloorToInt(xp)), _color);
}

}  // namespace UI::TextParticles
