#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// Position, rotation and scale of a game object, relative to its parent.
class Transform : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    // Local (relative to the parent).
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    // World.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    /// Approximate world scale (exact without rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Math::Forward(); }
    Vector3 right() const { return rotation() * Math::Right(); }
    Vector3 up() const { return rotation() * Math::Up(); }
    /// Turns the object so its +z faces `direction` (ignored when the direction is zero).
    void SetForward(const Vector3& direction);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns +z toward the target point; does nothing when the target is at the object's position.
    void LookAt(const Vector3& target, const Vector3& worldUp = Math::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Math::Up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Reparents; `worldPositionStays` keeps the world pose. A null parent makes it a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Child by name, or by a path of names separated by '/'; nullptr when absent.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Increases when the world pose of this transform changes (own or an ancestor's change): at least
    /// once between two reads of the pose, not once per write (a subtree already waiting to be read
    /// again is not walked again).
    uint64_t changeVersion() const { return version_; }
    /// Increases whenever any transform's world pose changes: a cheap "did anything move" test.
    static uint64_t worldChangeCount() { return worldChanges_; }

protected:
    /// Called after the world pose changed, on transforms that set `notifiesChanges_`; RectTransform
    /// hooks in here.
    virtual void OnTransformChanged() {}
    bool notifiesChanges_ = false;
    /// Extra children bookkeeping for subclasses (layout); called after the children list changed.
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void Recompute() const;
    /// The inverse of the world matrix, kept until the pose changes (children placed in world space
    /// under a parent that stands still reuse it).
    const Matrix4& worldInverse() const;
    void RemoveChild(Transform* child);

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable Matrix4 worldInverse_{1.0f};
    uint64_t version_ = 1;
    static inline uint64_t worldChanges_ = 0;
};

}  // namespace Engine
