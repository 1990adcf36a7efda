#include "Game/Unit/FaceCamera.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::FaceCamera)

namespace Game::Unit {

namespace {
// Camera::main() searches every loaded scene and every bar asks each frame: the answer is kept while that
// camera lives and draws, and asked again once a frame otherwise.
Engine::Camera* MainCameraThisFrame() {
    static Engine::Ref<Engine::Camera> camera;
    static uint64_t frame = ~0ull;
    Engine::Camera* kept = camera.Get();
    if (kept && kept->isActiveAndEnabled()) return kept;
    if (frame != Engine::Time::frameCount()) {
        frame = Engine::Time::frameCount();
        camera = Engine::Camera::main();
    }
    return camera.Get();
}
}  // namespace

void FaceCamera::LateUpdate() {
    if (Engine::Camera* camera = MainCameraThisFrame()) transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace Game::Unit
