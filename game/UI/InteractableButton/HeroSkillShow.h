/*
 * Declares a card that hides its result until the roulette stops. The skill given to Initialize is
 * kept as plain values, and StopAnimator reveals them, so Initialize has to come first.
 */
#pragma once
#include <memory>

#include "Application/Data/Skill/SkillData.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::InteractableButton {

/// One card of the skill roulette at match start.
class HeroSkillShow : public Engine::Behaviour {
    AQ_COMPONENT(HeroSkillShow, Engine::Behaviour)
    Engine::Ref<Engine::Text> _skillName;
    Engine::Ref<Engine::Text> _skillDescription;
    // Shown while the card spins; StopAnimator swaps it for _skillImageFinal.
    Engine::Ref<Engine::Image> _skillImageRandom;
    Engine::Ref<Engine::Image> _skillImageFinal;
    Engine::Ref<Engine::GameObject> _shadow;
    Engine::Ref<Engine::Animator> _animator;
    AQ_FIELDS(_skillName, _skillDescription, _skillImageRandom, _skillImageFinal, _shadow, _animator)

public:
    // Hashed at compile time, so setting the trigger needs no string lookup.
    static constexpr int Stop = Engine::Animator::StringToHash("Stop");
    void Initialize(std::shared_ptr<const Application::Data::Skill::SkillData> skillData);
    void StopAnimator();
    void HideText();

private:
    // Holds the result between Initialize and StopAnimator; the skill object itself is not
    // retained.
    std::string _name, _description;
    Engine::SpriteRef _sprite;
};

}  // namespace UI::InteractableButton
