#pragma once
#include <memory>

#include "UI/TextParticles/LevelUpText.h"

namespace UI::TextParticles {

/// Shows "+ATK UP" and "+SPD UP" over the player's hero.
class LevelUpTextManager : public Engine::Behaviour {
    AQ_COMPONENT(LevelUpTextManager, Engine::Behaviour)
    Engine::TemplateRef _levelUpTextPrefab;
    Engine::Ref<Engine::Transform> _levelUpTextsHolder;  ///< parent of every text
    AQ_FIELDS(_levelUpTextPrefab, _levelUpTextsHolder)
public:
    static constexpr int NumberOfLevelUpTexts = 10;  ///< made in advance
    static constexpr int MaxLevelUpTexts = 10000;

    static LevelUpTextManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }
    void Start() override;

    /// "+ATK UP" at `position` + (-0.5, 0, 1), left of the speed label.
    void ShowLevelUpTextAttack(const Engine::Vector3& position);
    /// "+SPD UP" at `position` + (0.5, 0, 1.5).
    void ShowLevelUpTextSpeed(const Engine::Vector3& position);
    Engine::ObjectPool<LevelUpText>& pool() { return *_levelUpTextPool; }

private:
    std::unique_ptr<Engine::ObjectPool<LevelUpText>> _levelUpTextPool;
    static inline Engine::Ref<LevelUpTextManager> instance_;
};

}  // namespace UI::TextParticles
