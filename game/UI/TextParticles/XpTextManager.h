#pragma once
#include <memory>

#include "UI/TextParticles/XpText.h"

namespace UI::TextParticles {

/// Shows the experience the player's hero gains from coins and quest steps.
class XpTextManager : public Engine::Behaviour {
    AQ_COMPONENT(XpTextManager, Engine::Behaviour)
    Engine::TemplateRef _xpTextPrefab;
    Engine::Ref<Engine::Transform> _xpTextsHolder;  ///< parent of every text
    AQ_FIELDS(_xpTextPrefab, _xpTextsHolder)
public:
    static constexpr int NumberOfXpTexts = 10;  ///< made in advance
    static constexpr int MaxXpTexts = 10000;

    static XpTextManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }
    void Start() override;

    /// "+{xp} XP" at `position` + (0, 0, 0.5).
    void ShowXpText(const Engine::Vector3& position, float xp);
    Engine::ObjectPool<XpText>& pool() { return *_xpTextPool; }

private:
    std::unique_ptr<Engine::ObjectPool<XpText>> _xpTextPool;
    static inline Engine::Ref<XpTextManager> instance_;
};

}  // namespace UI::TextParticles
