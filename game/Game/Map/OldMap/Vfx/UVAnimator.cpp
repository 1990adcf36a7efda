/*
 * Looks up the renderer once in Start, then sets its material's main texture offset from the game
 * clock on each Update, keeping no offset of its own.
 */
#include "Game/Map/OldMap/Vfx/UVAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::OldMap::Vfx::UVAnimator)

namespace Game::Map::OldMap::Vfx {

void UVAnimator::Start() {
    rend = GetComponent<Engine::MeshRenderer>();
    if (!rend)
        Engine::Log::Error("{0}: UVAnimator needs a renderer on the same object", gameObject()->DebugName());
}

void UVAnimator::Update() {
    Engine::MeshRenderer* r = rend.Get();
    if (!r) return;
    const float t = Engine::Time::time();
    // At t = 15 the default speed of 0.1 gives an offset of 1.5 on both axes.
    r->material()->SetMainTextureOffset({t * uvSpeed.x, t * uvSpeed.y});
}

}  // namespace Game::Map::OldMap::Vfx
