#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/Reflection.h"

namespace Game::Map::OldMap::Vfx {

/// Scrolls the main texture of the renderer on its object: the offset is the time since the game
/// started times `uvSpeed` (absolute, so scrollers with equal speeds stay in step whenever they wake).
class UVAnimator : public Engine::Behaviour {
    AQ_COMPONENT(UVAnimator, Engine::Behaviour)
    Engine::Vector2 uvSpeed{0.1f, 0.1f};  ///< texture units per second
    AQ_FIELDS(uvSpeed)
public:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::MeshRenderer> rend;
};

}  // namespace Game::Map::OldMap::Vfx
