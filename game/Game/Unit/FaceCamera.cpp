#include "Game/Unit/FaceCamera.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::FaceCamera)

namespace Game::Unit {

namespace {
// Camera::main() searches every loaded scene; every bar and mark asks each frame, so the answer is kept
// for the frame.
Engine::Camera* MainCameraThisFrame() {
    static Engine::Ref<Engine::Camera> camera;
    static uint64_t frame = ~0ull;
    if (frame != Engine::Time::frameCount() || !camera) {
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
