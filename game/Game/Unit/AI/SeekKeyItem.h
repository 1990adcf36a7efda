#pragma once
#include <optional>

#include "Game/Unit/AI/ArrivalHandler.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Layers.h"

namespace Game::Unit::AI {

/// Walks the hero to its own key and, while it ranks above `_rankToStopToKillEnemiesThreshold` (rank 0
/// is first), stops whenever an enemy within its shooter's reach is in sight, so that its shooter fires.
/// Success once it stands where the key lay; at once when it has no key. Only an arrival at the key
/// counts: standing still for an enemy is not arriving.
class SeekKeyItem : public Engine::Action {
    AQ_TASK(SeekKeyItem, Engine::Action)
    int _rankToStopToKillEnemiesThreshold = 1;
    Engine::LayerMask _layers = Engine::LayerMask::Everything();
    AQ_FIELDS(_rankToStopToKillEnemiesThreshold, _layers)

public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

    const Engine::Vector3& TargetPosition() const { return _targetPosition; }

protected:
    /// Where the hero's item lies; none when the placeholder manager holds none for it.
    virtual std::optional<Engine::Vector3> FindTargetPosition() const;
    int _heroIndex = 0;

private:
    bool IsEnemyVisible() const;
    void OnArrival();

    Engine::Ref<Hero::Input::NpcInputMovement> _movement;
    Engine::Vector3 _targetPosition{0.0f};
    bool _reached = false;
    ArrivalHandler _arrival{[this] { OnArrival(); }};
};

}  // namespace Game::Unit::AI
