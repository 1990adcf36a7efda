#pragma once
#include <memory>

#include "UI/TextParticles/DamageText.h"

namespace UI::TextParticles {

/// Shows the damage texts of every hero and enemy hit, from a pool of ready texts.
class DamageTextManager : public Engine::Behaviour {
    AQ_COMPONENT(DamageTextManager, Engine::Behaviour)
    Engine::TemplateRef _damageTextPrefab;
    Engine::Ref<Engine::Transform> _damageTextsHolder;  ///< parent of every text
    AQ_FIELDS(_damageTextPrefab, _damageTextsHolder)
public:
    static constexpr int NumberOfDamageTexts = 10;  ///< made in advance
    static constexpr int MaxDamageTexts = 20;       ///< kept idle; more are destroyed on return

    static DamageTextManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void Start() override;

    /// Shows -damage at `position`: 0.5 along z from it, or, when the last text of any unit started
    /// within 0.1 of `position`, at a random point within one unit around it.
    void ShowDamageText(const Engine::Vector3& position, float damage, bool isCritical);
    Engine::ObjectPool<DamageText>& pool() { return *_damageTextPool; }

private:
    std::unique_ptr<Engine::ObjectPool<DamageText>> _damageTextPool;
    Engine::Vector3 _lastPositionSpawned{0.0f};
    static inline Engine::Ref<DamageTextManager> instance_;
};

}  // namespace UI::TextParticles
