#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Camera {

/// Holds the virtual camera that follows the player's hero and eases its framing distance to a
/// multiple of the distance set in the editor, so that the view widens as the hero levels up.
class CameraManager : public Engine::Behaviour {
    AQ_COMPONENT(CameraManager, Engine::Behaviour)
    Engine::Ref<Engine::VirtualCamera> _heroCamera;  ///< follows the player's hero; carries the distance
    AQ_FIELDS(_heroCamera)
public:
    static constexpr float ZoomOutTime = 1.5f;  ///< seconds of each distance change

    static CameraManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void Start() override;

    /// The virtual camera; the match controller sets its follow target to the player's hero.
    Engine::VirtualCamera* HeroCamera() const { return _heroCamera.Get(); }
    /// Eases the distance from where it is now to the editor distance times `cameraDistanceMultiplier`
    /// over ZoomOutTime. A change started while another runs does not stop it: both write every frame
    /// in the order they started, so the later one's value is the one that shows and the one left.
    void ChangeCameraDistance(float cameraDistanceMultiplier);

    float originalCameraDistance() const { return _originalCameraDistance; }
    float targetCameraDistance() const { return _targetCameraDistance; }

private:
    Engine::Routine EaseCameraDistance(float oldDistance, float newDistance, float duration);

    float _originalCameraDistance = 0;  // the editor's distance, read when the manager starts
    float _targetCameraDistance = 0;    // the distance of the latest change
    static inline Engine::Ref<CameraManager> instance_;
};

}  // namespace Game::Camera
