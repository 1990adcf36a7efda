/*
 * Copies the main camera's rotation in LateUpdate, after the frame's updates; without a main
 * camera the rotation stays unchanged.
 */
#include "Game/Unit/FaceCamera.h"

#include "engine/render/Camera.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::FaceCamera)

namespace Game::Unit {

void FaceCamera::LateUpdate() {
    if (Engine::Camera* camera = Engine::Camera::main())
        transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace Game::Unit
