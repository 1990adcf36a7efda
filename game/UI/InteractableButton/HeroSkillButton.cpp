/*
 * Adds the hero-specific part of a skill card: it keeps the skill as HeroSkillData and, once the
 * press has had its 0.2 s, hands it to the listeners. SkillButton starts that routine from OnClick
 * or PressSkill.
 */
#include "UI/InteractableButton/HeroSkillButton.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::HeroSkillButton)

namespace UI::InteractableButton {

void HeroSkillButton::Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData) {
    SkillButton::Initialize(skillData);
    // The cast shares ownership with the caller's pointer. It gives null for a null skill or one
    // that is not a HeroSkillData, and the event then carries null.
    _heroSkillData = std::dynamic_pointer_cast<const Application::Data::Skill::HeroSkillData>(skillData);
}

Engine::Routine HeroSkillButton::WaitAndRegisterClick() {
    co_await Engine::WaitForSeconds(PressedButtonAnimationDuration);
    OnHeroSkillButtonPressed.Invoke(_heroSkillData);
}

}  // namespace UI::InteractableButton
