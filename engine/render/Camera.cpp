/*
 * Turns the camera's fields and transform into matrices and converts points between world,
 * viewport and screen. World to screen applies the view matrix, the projection and the divide by
 * w, then scales by the screen size; the way back undoes these in reverse. z stays the view depth
 * in metres throughout, not the clip depth. Enabled cameras sit in a shared list from which main()
 * picks.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EnabledList.h"
#include "engine/core/Find.h"
#include "engine/platform/Screen.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(Camera)

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}
void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

Camera* Camera::main() {
    if (!Runtime::Exists()) return nullptr;
    Camera* fallback = nullptr;
    for (Camera* c : EnabledList<Camera>::Items()) {
        if (c->IsDestroying()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Remembers the first live camera but keeps looking, since a tagged one may come later in
        // the list.
        if (!fallback) fallback = c;
    }
    return fallback;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The far plane is limited against the near plane just stored, so near must be set first: (5,
    // 2) becomes 5 and 5.001.
    _nearClipPlane = std::max(nearPlane, 0.001f);
    _farClipPlane = std::max(farPlane, _nearClipPlane + 0.001f);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return float(pixelWidth()) / float(std::max(pixelHeight(), 1));
}

Matrix4 Camera::worldToCameraMatrix() const {
    Vector3 p = transform()->position();
    Quaternion q = transform()->rotation();
    // The inverse of the camera's placement: move by -p, then turn back. For a unit quaternion the
    // conjugate is the inverse. Scale is left out, so a scaled object does not distort the view.
    return glm::mat4_cast(glm::conjugate(q)) * glm::translate(Matrix4(1.0f), -p);
}

Matrix4 Camera::projectionMatrix() const {
    // The same limits as in SetClipPlanes, applied again because the raw fields need not have come
    // through it.
    float n = std::max(_nearClipPlane, 0.001f), f = std::max(_farClipPlane, n + 0.001f);
    if (_orthographic) {
        float h = _orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(Math::Clamp(_fieldOfView, 1.0f, 179.0f) * Math::Deg2Rad, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    float w = clip.w;
    // A point level with the camera has w near 0; this avoids the division by zero and keeps the
    // sign.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    Matrix4 inv = glm::inverse(projectionMatrix());
    // A point on the ray through the viewport point, then scaled to the asked depth.
    Vector4 near = inv * Vector4(ndc, -1.0f, 1.0f);
    Vector4 far = inv * Vector4(ndc, 1.0f, 1.0f);
    Vector3 a = Vector3(near) / near.w, b = Vector3(far) / far.w;
    Vector3 dir = b - a;
    // Walks from the near-plane point a towards the far-plane point b until z is the asked depth,
    // which works for both projections. With planes at 0.3 and 1000 and depth 10, the step is 9.7
    // / 999.7, about 0.0097 of the way.
    Vector3 view = std::fabs(dir.z) < 1e-9f ? a : a + dir * ((viewport.z - a.z) / dir.z);
    Matrix4 toWorld = glm::inverse(worldToCameraMatrix());
    return Vector3(toWorld * Vector4(view, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / float(std::max(pixelWidth(), 1)), s.y / float(std::max(pixelHeight(), 1)), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

}  // namespace Engine
