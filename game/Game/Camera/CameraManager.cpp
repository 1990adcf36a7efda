/*
 * Records the hero camera's starting distance once, then runs a linear per-frame ease to a
 * multiple of it for each requested change. Start must have run before the first change, because
 * the recorded distance is 0 until then.
 */
#include "Game/Camera/CameraManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Camera::CameraManager)

namespace Game::Camera {

void CameraManager::Awake() {
    instance_ = this;
}

void CameraManager::Start() {
    _originalCameraDistance = _heroCamera->cameraDistance();
}

void CameraManager::ChangeCameraDistance(float cameraDistanceMultiplier) {
    float oldDistance = _heroCamera->cameraDistance();
    // The multiplier applies to the recorded distance, so changes do not compound: from 10,
    // multipliers 1.2 and then 1.5 give 12 and 15, not 18.
    _targetCameraDistance = _originalCameraDistance * cameraDistanceMultiplier;
    StartRoutine(EaseCameraDistance(oldDistance, _targetCameraDistance, ZoomOutTime));
}

Engine::Routine CameraManager::EaseCameraDistance(float oldDistance, float newDistance, float duration) {
    float elapsed = 0;
    // The last pass steps past the duration and the clamp lands it exactly on newDistance: 1.49 +
    // 0.02 = 1.51 of 1.5 gives t = 1.
    while (elapsed <= duration) {
        elapsed += Engine::Time::deltaTime();
        float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        _heroCamera->SetCameraDistance(oldDistance + (newDistance - oldDistance) * t);
        co_await Engine::NextFrame();
    }
}

}  // namespace Game::Camera
