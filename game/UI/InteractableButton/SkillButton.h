/*
 * Declares the common part of skill cards. Initialize fills and enables the card, pointer events
 * report selection, and a click runs the base lock alongside WaitAndRegisterClick, in which the
 * subclass decides when and how the press is reported.
 */
#pragma once
#include <memory>

#include "Application/Data/Skill/SkillData.h"
#include "UI/InteractableButton/InteractableButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::InteractableButton {

/// A skill card that can be pressed: shows a skill and reports selection and the press.
class SkillButton : public InteractableButton {
    AQ_COMPONENT(SkillButton, InteractableButton)
protected:
    Engine::Ref<Engine::Text> _skillName;
    Engine::Ref<Engine::Text> _skillDescription;
    Engine::Ref<Engine::Image> _skillImage;
    AQ_FIELDS(_skillName, _skillDescription, _skillImage)

public:
    Engine::Event<SkillButton*> OnSkillButtonSelected;
    Engine::Event<SkillButton*> OnSkillButtonUnSelected;

    virtual void Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData);
    // Runs as a routine on this button, so an override may wait before it reports.
    virtual Engine::Routine WaitAndRegisterClick() = 0;
    void OnButtonDown() override;
    void OnButtonUp() override;
    void OnClick() override;
    // Reports a press without a click: no sound, animation, lock or OnClicked.
    void PressSkill() { StartRoutine(WaitAndRegisterClick()); }
};

}  // namespace UI::InteractableButton
