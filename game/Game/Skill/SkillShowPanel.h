#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"
#include "UI/InteractableButton/HeroSkillShow.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Game::Skill {

/// The three skill cards of the match start sequence: they spin, stop one after another on the
/// player's skills, and move up out of the way.
class SkillShowPanel : public Engine::Behaviour {
    AQ_COMPONENT(SkillShowPanel, Engine::Behaviour)
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<UI::InteractableButton::HeroSkillShow> _skill1;
    Engine::Ref<UI::InteractableButton::HeroSkillShow> _skill2;
    Engine::Ref<UI::InteractableButton::HeroSkillShow> _skill3;
    AQ_FIELDS(_animator, _skill1, _skill2, _skill3)

public:
    using Skill = std::shared_ptr<const Application::Data::Skill::HeroSkillData>;
    static constexpr int MoveToTop = Engine::Animator::StringToHash("MoveToTop");
    static constexpr float CardStopInterval = 0.2f;

    /// Card i takes skill i; cards without a skill are switched off. No skills: the cards stay as
    /// they were.
    void Initialize(const std::vector<Skill>& skills);
    void Show();
    void Hide();
    /// "MoveToTop", then the cards' texts hide.
    void MoveToFinalPlace();
    /// Stops card 1, 2 and 3, 0.2 s apart (each reveals its skill). A routine for its caller to run.
    Engine::Routine StopAnimator();

    UI::InteractableButton::HeroSkillShow* Card(int index) const;
};

}  // namespace Game::Skill
