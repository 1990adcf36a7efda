#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Map {

/// The arena's map manager: the match controller's set-up starts with its Load, which has nothing to
/// do (the map scene arrives whole).
class MapManager : public Engine::Behaviour {
    AQ_COMPONENT(MapManager, Engine::Behaviour)

public:
    static MapManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }
    void Load() {}

private:
    static inline Engine::Ref<MapManager> instance_;
};

}  // namespace Game::Map
