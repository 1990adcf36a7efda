#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// The transform of UI objects: a rectangle placed inside its parent's rectangle by anchors (fractions
/// of the parent's rectangle), a pivot (the point of its own rectangle that sits at its position),
/// an anchored position (the pivot's offset from the anchor point) and a size delta (its size minus
/// the anchors' span). In a screen canvas world units are pixels.
///
/// Create UI objects with `GameObject::CreateWith<RectTransform>(name, parent)`; in content:
/// `"transform": {"$type": "RectTransform", "_anchorMin": [0, 1], "_sizeDelta": [200, 80]}`. Moving the
/// object (SetLocalPosition, tweens) moves its anchored position with it; a parent that changes size
/// re-places its children from their anchors.
class RectTransform : public Transform {
    AQ_COMPONENT(RectTransform, Transform)
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
    AQ_FIELDS(_anchorMin, _anchorMax, _anchoredPosition, _sizeDelta, _pivot)

public:
    RectTransform() {
        notifiesChanges_ = true;
        ++structureChanges_;
    }
    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& anchoredPosition() const { return _anchoredPosition; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    const Vector2& pivot() const { return _pivot; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetPivot(const Vector2& v);
    /// Sets the size along x (0) or y (1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Its rectangle in its own space: (-pivot * size, size).
    Rect rect() const;
    Vector2 size() const { return size_; }
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Whether a world point (a screen pixel for screen canvases) falls inside, seen along z.
    bool ContainsWorldPoint(const Vector2& point) const;

    /// Engine-internal: a canvas sets its root rectangle's size directly.
    void SetRootSize(const Vector2& size);
    /// Places it from its anchors again and passes that down to its child rectangles (the UI does
    /// this every frame before layout, hit-testing and drawing).
    void Refresh() { Apply(); }
    /// Places again only what may have changed since it was last placed: rectangles moved from outside
    /// (their anchored position was read back) or reparented, and everything below them. A whole
    /// refresh of a tree that nothing touched leaves it as it was, so the UI walks only these paths
    /// while no rectangle was made (StructureChanges) and its canvas was not switched on.
    void RefreshChanged();
    /// Counts the rectangles made (a parent given at the making does not tell the rectangle).
    static uint64_t StructureChanges() { return structureChanges_; }

    void OnAfterDeserialize() override;

protected:
    void OnTransformChanged() override;

private:
    Rect ParentRect() const;
    /// Places it from the anchors and passes the change down to child rectangles.
    void Apply();
    /// Marks it for placing and its ancestors as leading to it (up to one already marked).
    void MarkForPlacing();
    Vector2 size_{100.0f, 100.0f};
    Vector3 lastLocal_{0.0f};
    const Transform* lastParent_ = nullptr;
    bool applying_ = false;
    bool rootSized_ = false;
    bool placed_ = false;       ///< placed from its anchors at least once
    bool needsPlacing_ = true;  ///< its own placement may be out of date
    bool changedBelow_ = true;  ///< it or a rectangle below it needs placing
    static inline uint64_t structureChanges_ = 0;
};

}  // namespace Engine
