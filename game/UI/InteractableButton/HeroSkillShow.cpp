/*
 * Drives a roulette card through its two looks. Initialize stores the skill and shows the random
 * image; StopAnimator then writes the stored skill into the widgets and swaps in the final image.
 * HideText takes the texts and shadow away again but leaves the image.
 */
#include "UI/InteractableButton/HeroSkillShow.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::HeroSkillShow)

namespace UI::InteractableButton {

namespace {
// A GameObject is switched directly, a component through the object it sits on, so one call serves
// both kinds of reference. An unset reference is skipped.
template <class T>
void Show(const Engine::Ref<T>& r, bool on) {
    if (auto* c = r.Get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            c->SetActive(on);
        else
            c->gameObject()->SetActive(on);
    }
}
}  // namespace

void HeroSkillShow::Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData) {
    // A null skill keeps the name, description and sprite of the last one, while the images are
    // still reset.
    if (skillData) {
        _name = skillData->Name();
        _description = skillData->Description();
        _sprite = skillData->Sprite();
    }
    Show(_skillImageRandom, true);
    Show(_skillImageFinal, false);
    Show(_shadow, false);
}

void HeroSkillShow::StopAnimator() {
    if (auto* a = _animator.Get()) a->SetTrigger(Stop);
    // The widgets are filled before they are switched on below, so they never appear with the
    // previous skill's content.
    if (auto* t = _skillName.Get()) t->SetText(_name);
    if (auto* t = _skillDescription.Get()) t->SetText(_description);
    if (auto* i = _skillImageFinal.Get()) i->SetSprite(_sprite);
    Show(_skillImageRandom, false);
    Show(_skillImageFinal, true);
    Show(_skillName, true);
    Show(_skillDescription, true);
    Show(_shadow, true);
}

void HeroSkillShow::HideText() {
    Show(_skillName, false);
    Show(_skillDescription, false);
    Show(_shadow, false);
}

}  // namespace UI::InteractableButton
