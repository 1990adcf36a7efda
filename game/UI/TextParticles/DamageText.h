#pragma once
#include "UI/TextParticles/FloatingText.h"

namespace UI::TextParticles {

/// The damage a unit takes, floating up from it.
class DamageText : public FloatingText<DamageText> {
    AQ_COMPONENT(DamageText, FloatingText<DamageText>)
    Engine::Color _regularHitColor = Engine::Color::White();
    Engine::Color _criticalHitColor = Engine::Color::Red();
    AQ_FIELDS(_regularHitColor, _criticalHitColor)
public:
    static constexpr int DamageTextAnimation = Engine::Animator::StringToHash("DamageText");
    static constexpr int AnimationHash() { return DamageTextAnimation; }

    /// At `position` + 0.8 up: `value` rounded down (a hit of 12 arrives as -12 and shows "-12"; -12.5
    /// shows "-13"), in the critical or the regular colour.
    void Initialize(const Engine::Vector3& position, float value, bool isCritical);
};

}  // namespace UI::TextParticles
