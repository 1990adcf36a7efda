#pragma once
#include <memory>

#include "Application/Data/Skill/HeroSkillData.h"
#include "UI/InteractableButton/SkillButton.h"

namespace UI::InteractableButton {

/// A hero skill card: 0.2 s after its press it raises OnHeroSkillButtonPressed with its skill.
class HeroSkillButton : public SkillButton {
    AQ_COMPONENT(HeroSkillButton, SkillButton)
public:
    static constexpr float PressedButtonAnimationDuration = 0.2f;
    Engine::Event<std::shared_ptr<const Application::Data::Skill::HeroSkillData>> OnHeroSkillButtonPressed;
    void Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData) override;
    Engine::Routine WaitAndRegisterClick() override;

private:
    std::shared_ptr<const Application::Data::Skill::HeroSkillData> _heroSkillData;
};

}  // namespace UI::InteractableButton
