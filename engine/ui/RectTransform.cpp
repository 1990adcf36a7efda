#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(RectTransform)

Rect RectTransform::ParentRect() const {
    if (auto* p = FastCast<const RectTransform>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    return {-_pivot.x * size_.x, -_pivot.y * size_.y, size_.x, size_.y};
}

void RectTransform::Apply() {
    applying_ = true;
    needsPlacing_ = changedBelow_ = false;
    if (!rootSized_) {
        Rect pr = ParentRect();
        Vector2 pmin(pr.x, pr.y), psize(pr.width, pr.height);
        Vector2 amin = pmin + psize * _anchorMin, amax = pmin + psize * _anchorMax;
        size_ = (amax - amin) + _sizeDelta;
        Vector2 anchorRef = amin + (amax - amin) * _pivot;
        Vector2 p = anchorRef + _anchoredPosition;
        Vector3 local = localPosition();
        if (local.x != p.x || local.y != p.y) SetLocalPosition({p.x, p.y, local.z});
    }
    lastLocal_ = localPosition();
    lastParent_ = parent();
    placed_ = true;
    applying_ = false;
    for (Transform* c : children())
        if (auto* r = FastCast<RectTransform>(c)) r->Apply();
}

void RectTransform::RefreshChanged() {
    if (needsPlacing_) {
        Apply();
        return;
    }
    if (!changedBelow_) return;
    changedBelow_ = false;
    for (Transform* c : children())
        if (auto* r = FastCast<RectTransform>(c)) r->RefreshChanged();
}

void RectTransform::MarkForPlacing() {
    needsPlacing_ = changedBelow_ = true;
    // Refreshes walk down rectangle children only, so the marks stop where the rectangles do.
    for (Transform* p = parent(); p; p = p->parent()) {
        auto* r = FastCast<RectTransform>(p);
        if (!r || r->changedBelow_) break;
        r->changedBelow_ = true;
    }
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    if (parent() != lastParent_) {
        lastParent_ = parent();
        // The marks lead from its new tree's root to it (pooled widgets come and go this way).
        MarkForPlacing();
        // Not placed yet (just made, or read from content with an ancestor moving before its own first
        // placement): its fields say where it goes; a pose read back now would overwrite them.
        if (!placed_) return;
        // Reparented: the world pose was kept; read the anchored position back in the new parent.
        Rect pr = ParentRect();
        Vector2 pmin(pr.x, pr.y), psize(pr.width, pr.height);
        Vector2 amin = pmin + psize * _anchorMin, amax = pmin + psize * _anchorMax;
        _anchoredPosition = Vector2(localPosition()) - (amin + (amax - amin) * _pivot);
        Apply();
        return;
    }
    Vector3 local = localPosition();
    if (local == lastLocal_) return;  // an ancestor moved
    lastLocal_ = local;
    // Placed again from the anchored position read back below, as a whole refresh would.
    MarkForPlacing();
    if (rootSized_) return;
    Rect pr = ParentRect();
    Vector2 pmin(pr.x, pr.y), psize(pr.width, pr.height);
    Vector2 amin = pmin + psize * _anchorMin, amax = pmin + psize * _anchorMax;
    _anchoredPosition = Vector2(local) - (amin + (amax - amin) * _pivot);
}

void RectTransform::OnAfterDeserialize() {
    Apply();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    _anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    _anchorMax = v;
    Apply();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    _anchoredPosition = v;
    Apply();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    _sizeDelta = v;
    Apply();
}
void RectTransform::SetPivot(const Vector2& v) {
    _pivot = v;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    float parentSize = axis == 0 ? pr.width : pr.height;
    float span = parentSize * ((axis == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y));
    Vector2 d = _sizeDelta;
    (axis == 0 ? d.x : d.y) = size - span;
    SetSizeDelta(d);
}

void RectTransform::SetRootSize(const Vector2& size) {
    rootSized_ = true;
    if (size_ == size) return;
    size_ = size;
    Apply();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Matrix4& m = localToWorldMatrix();
    auto w = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
    Matrix4 inv = glm::inverse(localToWorldMatrix());
    // The point on the rectangle's plane straight along world z.
    Vector4 a = inv * Vector4(point, 0.0f, 1.0f), b = inv * Vector4(point, 1.0f, 1.0f);
    Vector3 p(a), d = Vector3(b) - Vector3(a);
    if (std::fabs(d.z) > 1e-9f) p -= d * (p.z / d.z);
    return rect().Contains(Vector2(p));
}

}  // namespace Engine
