#pragma once
#include "UI/Panel.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Match {

/// The short banner with the portrait and name of a hero that has died. Its hide only plays the hide
/// animation; the animation's end switches the banner off, unless the banner was shown again meanwhile.
class HeroDisqualifiedPanel : public UI::Panel {
    AQ_COMPONENT(HeroDisqualifiedPanel, UI::Panel)
    /// Its default state is the show animation: the banner is switched on after "Show" is set.
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Text> _name;
    AQ_FIELDS(_animator, _icon, _name)
    AQ_METHODS(OnHeroDisqualifiedAnimationEnded)

public:
    static constexpr int ShowTrigger = Engine::Animator::StringToHash("Show");
    static constexpr int HideTrigger = Engine::Animator::StringToHash("Hide");

    /// The portrait and player name of roster hero `heroIndex`, "Show", then switched on.
    void Show(int heroIndex);
    /// Plays the hide animation; the banner stays on until it ends.
    void Hide() override;
    /// The hide animation's end event.
    void OnHeroDisqualifiedAnimationEnded();

    bool IsHiding() const { return _isHiding; }
    const Engine::Text* nameText() const { return _name.Get(); }
    const Engine::Image* icon() const { return _icon.Get(); }

private:
    // A banner shown again while its hide animation plays must not be switched off by that
    // animation's end.
    bool _isHiding = false;
};

}  // namespace Game::Match
