#include "UI/InteractableButton/SkillButton.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::HeroSkillButton)

namespace UI::InteractableButton {

void SkillButton::Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData) {
    if (skillData) {
        if (auto* t = _skillName.Get()) t->SetText(skillData->Name());
        if (auto* t = _skillDescription.Get()) t->SetText(skillData->Description());
        if (auto* i = _skillImage.Get()) i->SetSprite(skillData->Sprite());
    }
    Enable();
}

void SkillButton::OnButtonDown() {
    InteractableButton::OnButtonDown();
    OnSkillButtonSelected.Invoke(this);
}

void SkillButton::OnButtonUp() {
    InteractableButton::OnButtonUp();
    OnSkillButtonUnSelected.Invoke(this);
}

void SkillButton::OnClick() {
    InteractableButton::OnClick();
    StartRoutine(WaitAndRegisterClick());
}

void HeroSkillButton::Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData) {
    SkillButton::Initialize(skillData);
    _heroSkillData = std::dynamic_pointer_cast<const Application::Data::Skill::HeroSkillData>(skillData);
}

Engine::Routine HeroSkillButton::WaitAndRegisterClick() {
    co_await Engine::WaitForSeconds(PressedButtonAnimationDuration);
    OnHeroSkillButtonPressed.Invoke(_heroSkillData);
}

}  // namespace UI::InteractableButton
