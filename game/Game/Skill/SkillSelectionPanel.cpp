/*
 * Offers up to three skills on buttons and reports the one chosen. Initialize fills the buttons,
 * subscribes to them and shows the panel. Selecting a button disables the others until it is
 * unselected, and a press leads to SelectSkill, which closes the panel and passes the skill on.
 */
#include "Game/Skill/SkillSelectionPanel.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Skill::SkillSelectionPanel)

namespace Game::Skill {

using UI::InteractableButton::HeroSkillButton;
using UI::InteractableButton::SkillButton;

// Gives null both for an index outside 0 to 2 and for a slot with no button, so callers need one
// check.
HeroSkillButton* SkillSelectionPanel::Button(int index) const {
    const Engine::Ref<HeroSkillButton>* slots[] = {&_skill1, &_skill2, &_skill3};
    return index >= 0 && index < 3 ? slots[index]->Get() : nullptr;
}

void SkillSelectionPanel::Initialize(const std::vector<Skill>& skills) {
    _skillPanels.clear();
    // With nothing to offer, the panel is not shown and no handler is added.
    if (skills.empty()) return;
    for (int i = 0; i < 3; ++i) {
        HeroSkillButton* button = Button(i);
        if (!button) continue;
        // With two skills, buttons 0 and 1 are filled and button 2 is switched off.
        if (i >= int(skills.size())) {
            button->gameObject()->SetActive(false);
            continue;
        }
        button->Initialize(skills[size_t(i)]);
        button->OnSkillButtonSelected.Add(this, &SkillSelectionPanel::OnSkillButtonSelected);
        button->OnSkillButtonUnSelected.Add(this, &SkillSelectionPanel::OnSkillButtonUnSelected);
        button->OnHeroSkillButtonPressed.Add(this, &SkillSelectionPanel::OnSkillButtonPressed);
        _skillPanels.emplace_back(button);
    }
    ShowPanel();
}

void SkillSelectionPanel::OnSkillButtonSelected(SkillButton* selectedSkillButton) {
    for (const auto& button : _skillPanels)
        if (button.Get() && button.Get() != selectedSkillButton) button->Disable();
}

void SkillSelectionPanel::OnSkillButtonUnSelected(SkillButton*) {
    for (const auto& button : _skillPanels)
        if (button.Get()) button->Enable();
}

void SkillSelectionPanel::OnSkillButtonPressed(Skill skillData) {
    SelectSkill(std::move(skillData));
}

// Closes the panel before telling the listeners, so one that sets the panel up again for another
// choice does not have its work undone here.
void SkillSelectionPanel::SelectSkill(Skill skillData) {
    DeactivatePanel();
    if (OnSkillSelected.HasListeners()) OnSkillSelected(skillData);
}

// Takes off the handlers that Initialize added, so the next Initialize does not double them.
void SkillSelectionPanel::DeactivatePanel() {
    for (int i = 0; i < 3; ++i) {
        HeroSkillButton* button = Button(i);
        if (!button) continue;
        button->OnSkillButtonSelected.Remove(this, &SkillSelectionPanel::OnSkillButtonSelected);
        button->OnSkillButtonUnSelected.Remove(this, &SkillSelectionPanel::OnSkillButtonUnSelected);
        button->OnHeroSkillButtonPressed.Remove(this, &SkillSelectionPanel::OnSkillButtonPressed);
    }
    if (_autoSelectCoroutine) {
        StopRoutine(_autoSelectCoroutine);
        // Clearing the handle keeps a later call from stopping the same routine again.
        _autoSelectCoroutine = {};
    }
    HidePanel();
}

}  // namespace Game::Skill
