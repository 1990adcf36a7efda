#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"
#include "UI/InteractableButton/HeroSkillButton.h"
#include "UI/Panel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::Skill {

/// A match panel that offers up to three skill buttons and reports the one chosen, once. While a
/// finger holds one button the others are disabled.
class SkillSelectionPanel : public UI::Panel {
    AQ_COMPONENT(SkillSelectionPanel, UI::Panel)
    Engine::Ref<UI::InteractableButton::HeroSkillButton> _skill1;
    Engine::Ref<UI::InteractableButton::HeroSkillButton> _skill2;
    Engine::Ref<UI::InteractableButton::HeroSkillButton> _skill3;
    AQ_FIELDS(_skill1, _skill2, _skill3)

public:
    using Skill = std::shared_ptr<const Application::Data::Skill::HeroSkillData>;

    /// Raised once with the chosen skill.
    Engine::Event<Skill> OnSkillSelected;

    /// Button i offers skill i (the others are switched off), then the panel shows. No skills: the
    /// panel is left as it was.
    void Initialize(const std::vector<Skill>& skills);
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }
    /// Chooses `skillData` as its button's press would.
    void SelectSkill(Skill skillData);
    /// Lets go of the buttons and hides the panel.
    void DeactivatePanel();

    const std::vector<Engine::Ref<UI::InteractableButton::SkillButton>>& SkillPanels() const {
        return _skillPanels;
    }
    UI::InteractableButton::HeroSkillButton* Button(int index) const;

private:
    void OnSkillButtonSelected(UI::InteractableButton::SkillButton* selectedSkillButton);
    void OnSkillButtonUnSelected(UI::InteractableButton::SkillButton* unselectedSkillButton);
    void OnSkillButtonPressed(Skill skillData);

    std::vector<Engine::Ref<UI::InteractableButton::SkillButton>> _skillPanels;  ///< in use, slot order
    Engine::Ref<UI::InteractableButton::SkillButton> _autoSelectedSkillButton;   ///< nothing sets it yet
    Engine::RoutineHandle _autoSelectCoroutine;
};

}  // namespace Game::Skill
