#pragma once
#include "UI/TextParticles/FloatingText.h"

namespace UI::TextParticles {

/// Experience the player's hero gains, floating up from it ("+{0} XP").
class XpText : public FloatingText<XpText> {
    AQ_COMPONENT(XpText, FloatingText<XpText>)
    Engine::Color _color = Engine::Color::Yellow();
    AQ_FIELDS(_color)
public:
    /// The same state name as the damage text's.
    static constexpr int XpTextAnimation = Engine::Animator::StringToHash("DamageText");
    static constexpr int AnimationHash() { return XpTextAnimation; }

    /// At `position` + 0.8 up: "+{0} XP" with `xp` rounded down.
    void Initialize(const Engine::Vector3& position, float xp);
};

}  // namespace UI::TextParticles
