/*
 * Fills the card from a skill and adds skill events to the base button's handling. The base runs
 * first in each handler, so its animation trigger is set before listeners hear of the change.
 */
#include "UI/InteractableButton/SkillButton.h"

namespace UI::InteractableButton {

void SkillButton::Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData) {
    if (skillData) {
        if (auto* t = _skillName.Get()) t->SetText(skillData->Name());
        if (auto* t = _skillDescription.Get()) t->SetText(skillData->Description());
        if (auto* i = _skillImage.Get()) i->SetSprite(skillData->Sprite());
    }
    // Runs even for a null skill, which leaves the old content showing; a card that was disabled
    // can be pressed again.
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

}  // namespace UI::InteractableButton
