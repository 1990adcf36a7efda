#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

AQ_ENUM(CameraClearFlags, int, SolidColor = 0, Depth = 1, Nothing = 2)

/// A view of the world: looks along its object's +z with +y up, left-handed, perspective (or
/// orthographic) over the whole screen. Screen points are pixels with the origin at the bottom-left;
/// their z is the depth in metres along the view (negative behind the camera).
class Camera : public Behaviour {
    AQ_COMPONENT(Camera, Behaviour)
    float _fieldOfView = 60.0f;  ///< vertical, degrees
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;  ///< half the view's height in metres
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _backgroundColor{0.20f, 0.24f, 0.33f, 1.0f};
    float _depth = 0;  ///< cameras draw in increasing depth
    LayerMask _cullingMask = LayerMask::Everything();
    AQ_FIELDS(_fieldOfView, _nearClipPlane, _farClipPlane, _orthographic, _orthographicSize, _clearFlags,
              _backgroundColor, _depth, _cullingMask)

public:
    void OnEnable() override;
    void OnDisable() override;
    /// The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = Math::Clamp(degrees, 1.0f, 179.0f); }
    float nearClipPlane() const { return _nearClipPlane; }
    float farClipPlane() const { return _farClipPlane; }
    void SetClipPlanes(float nearPlane, float farPlane);
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    const Color& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    float depth() const { return _depth; }
    LayerMask cullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    /// (0..1 across the screen, 0..1 up the screen, depth in metres).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// (pixels from the left, pixels from the bottom, depth in metres).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The world point at a viewport point whose z is the depth in metres.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
};

}  // namespace Engine
