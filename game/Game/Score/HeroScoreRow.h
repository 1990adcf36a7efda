#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Text.h"

namespace Game::Score {

/// One hero's line on a score board: its name and score, or the death look once it is disqualified.
class HeroScoreRow : public Engine::Behaviour {
    AQ_COMPONENT(HeroScoreRow, Engine::Behaviour)
    Engine::Ref<Engine::GameObject> _deathOverlay;  ///< shown for a dead hero
    Engine::Ref<Engine::Text> _nameText;
    Engine::Ref<Engine::Text> _scoreText;
    AQ_FIELDS(_deathOverlay, _nameText, _scoreText)

public:
    static constexpr const char* InitialScore = "0";
    static constexpr const char* DisqualifiedScore = "";

    /// Not disqualified, the name, score "0", no death overlay.
    void Initialize(const std::string& heroName);
    void UpdateScore(int newScore);
    /// Empty score and the death overlay.
    void Disqualify();
    bool IsDisqualified() const { return _isDisqualified; }

    Engine::Text* nameText() const { return _nameText.Get(); }
    Engine::Text* scoreText() const { return _scoreText.Get(); }
    Engine::GameObject* deathOverlay() const { return _deathOverlay.Get(); }

private:
    bool _isDisqualified = false;
};

}  // namespace Game::Score
