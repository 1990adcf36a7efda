/*
 * Works on the three skill cards through one index lookup, so filling them, hiding their texts and
 * stopping them all tolerate a card that is not there.
 */
#include "Game/Skill/SkillShowPanel.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Skill::SkillShowPanel)

namespace Game::Skill {

UI::InteractableButton::HeroSkillShow* SkillShowPanel::Card(int index) const {
    const Engine::Ref<UI::InteractableButton::HeroSkillShow>* slots[] = {&_skill1, &_skill2, &_skill3};
    // An index outside 0 to 2 gives null, the same answer as an empty slot, so callers need one
    // check.
    return index >= 0 && index < 3 ? slots[index]->Get() : nullptr;
}

void SkillShowPanel::Initialize(const std::vector<Skill>& skills) {
    if (skills.empty()) return;
    for (int i = 0; i < 3; ++i) {
        auto* card = Card(i);
        if (!card) continue;
        // With two skills, cards 0 and 1 are switched on and filled, and card 2 is switched off.
        if (i < int(skills.size())) {
            // The first card is always on; the others may have been switched off by a shorter list.
            card->gameObject()->SetActive(true);
            card->Initialize(skills[size_t(i)]);
        } else if (i > 0) {
            card->gameObject()->SetActive(false);
        }
    }
}

void SkillShowPanel::Show() {
    gameObject()->SetActive(true);
}

void SkillShowPanel::Hide() {
    gameObject()->SetActive(false);
}

void SkillShowPanel::MoveToFinalPlace() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(MoveToTop);
    for (int i = 0; i < 3; ++i)
        if (auto* card = Card(i)) card->HideText();
}

Engine::Routine SkillShowPanel::StopAnimator() {
    if (auto* card = Card(0)) card->StopAnimator();
    co_await Engine::WaitForSeconds(CardStopInterval);
    // Each card is looked up only after its wait, because it may have gone while the routine was
    // suspended.
    if (auto* card = Card(1)) card->StopAnimator();
    co_await Engine::WaitForSeconds(CardStopInterval);
    if (auto* card = Card(2)) card->StopAnimator();
}

}  // namespace Game::Skill
