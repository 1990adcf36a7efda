#pragma once
#include "UI/TextParticles/FloatingText.h"

namespace UI::TextParticles {

/// "+ATK UP" or "+SPD UP" over the player's hero when a level-up raises its damage or speed factor.
class LevelUpText : public FloatingText<LevelUpText> {
    AQ_COMPONENT(LevelUpText, FloatingText<LevelUpText>)
    Engine::Color _color = Engine::Color::Green();
    AQ_FIELDS(_color)
public:
    static constexpr int LevelUpTextAnimation = Engine::Animator::StringToHash("LevelUpText");
    static constexpr int AnimationHash() { return LevelUpTextAnimation; }
    static constexpr const char* LevelUpTextAttack = "ATK UP";
    static constexpr const char* LevelUpTextSpeed = "SPD UP";

    /// At `position` + 1.5 up.
    void InitializeAttack(const Engine::Vector3& position);
    void InitializeSpeed(const Engine::Vector3& position);
};

}  // namespace UI::TextParticles
