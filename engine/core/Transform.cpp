/*
 * Stores each pose as local values and derives the world pose on demand. A setter writes the local
 * value and marks the transform and its subtree dirty; a getter recomputes the cached matrix and
 * rotation, cleaning the ancestors first. World setters convert into the parent's space and then
 * use the local setters, so both share one set of checks. The caches change inside const getters,
 * so even reading a pose writes to the object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
bool Finite(const Vector3& v) {
    return Math::IsFinite(v);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

// Always processes this transform, even when it is already dirty, so its own version rises on
// every call. worldChanges_ rises once per call, however many transforms lie below.
void Transform::MarkDirty() {
    ++worldChanges_;
    // Iterative walk: hierarchies can be deep and this runs on every move. One stack serves every call
    // (main thread only) so that a move allocates nothing; a nested call from OnTransformChanged works
    // above this call's part of it.
    static std::vector<Transform*> stack;
    // If a nested call finds three entries waiting, base is 3 and its loop ends at 3 again,
    // leaving them for the outer call.
    const size_t base = stack.size();
    stack.push_back(this);
    // A dirty child is left out with its subtree: everything below a dirty transform is dirty, and its
    // version has moved since its pose was last read (reading a child's pose cleans it and its parents).
    while (stack.size() > base) {
        Transform* t = stack.back();
        stack.pop_back();
        t->dirty_ = true;
        t->inverseDirty_ = true;
        ++t->version_;
        // The flags are set before the hook so that a pose read inside it is recomputed. The
        // pointer was popped first because a nested call may reallocate the stack.
        if (t->notifiesChanges_) t->OnTransformChanged();
        for (Transform* c : t->children_)
            if (!c->dirty_) stack.push_back(c);
    }
}

// Asking the parent for its matrix recurses up to the nearest clean ancestor. A clean transform
// therefore has no dirty ancestor, which MarkDirty relies on when it skips dirty children.
void Transform::Recompute() const {
    if (!dirty_) return;
    // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0), the
    // local point (1,0,0) lands on (7,0,0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Rotation is chained separately because the matrix also carries scale. Normalizing keeps
        // rounding errors from growing down a deep chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    // A NaN or infinity would reach every descendant through the matrices, so the old value stays.
    if (!Finite(p)) {
        Log::Error("Ignored a non-finite position for '{0}'", gameObject() ? gameObject()->name() : "");
        return;
    }
    if (p == localPosition_) return;  // nothing moves: nothing downstream is told
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (!Finite(q)) {
        Log::Error("Ignored a non-finite rotation for '{0}'", gameObject() ? gameObject()->name() : "");
        return;
    }
    float len = glm::length(q);
    // A quaternion too short to normalize becomes the identity. One with w = 2 and zeros elsewhere
    // is divided by 2 and stored as the identity too.
    const Quaternion rotation = len > 1e-6f ? q / len : Quaternion(1, 0, 0, 0);
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (!Finite(s)) {
        Log::Error("Ignored a non-finite scale for '{0}'", gameObject() ? gameObject()->name() : "");
        return;
    }
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}

// Refreshes the world matrix before testing the inverse's own flag. That flag is separate so that
// transforms nobody converts into never pay for an inversion.
const Matrix4& Transform::worldInverse() const {
    const Matrix4& world = localToWorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world);
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return worldInverse();
}

// A root's local position is its world position, so no matrix is needed; otherwise the fourth
// column holds the translation.
Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(localToWorldMatrix()[3]);
}

// Under an unrotated, unscaled parent at (10,0,0), the world position (12,0,0) is stored as
// (2,0,0).
void Transform::SetPosition(const Vector3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(parent_->InverseTransformPoint(p));
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    Recompute();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    if (!parent_) {
        SetLocalRotation(q);
        return;
    }
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies per axis and ignores rotation. A child turned 90 degrees about z under a parent
// scaled (2,1,1) reports 2 for x, although its x axis keeps length 1.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetForward(const Vector3& direction) {
    // The limit is on the squared length, so directions shorter than 1e-6 are ignored. NaN passes
    // that comparison and needs the second test.
    if (Math::SqrMagnitude(direction) < 1e-12f || !Finite(direction)) return;
    SetRotation(Math::LookRotation(direction, Math::Up()));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldInverse() * Vector4(p, 1.0f));
}

// The zero w leaves out translation. Scale still applies, unlike in TransformDirection.
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

// A local delta is rotated but not scaled, so its length is in world units whatever the object's
// scale.
void Transform::Translate(const Vector3& delta, bool worldSpace) {
    if (worldSpace)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// The side of the product picks the axes: on the left q turns about world axes, on the right about
// the object's own.
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = Math::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

// Swings the position about the point and turns the object by the same angle. From (1,0,0), 180
// degrees about y through the origin leads to (-1,0,0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Math::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    if (Math::SqrMagnitude(d) < 1e-12f || !Finite(d)) return;
    SetRotation(Math::LookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// For "Arm/Hand" it takes the first child named "Arm", then looks for "Hand" among that child's
// children. It does not go back to try a second "Arm".
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as its own child here, which lets SetParent refuse parenting to itself. A
// null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->RootIndex();
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject()->SetRootIndex(index);
        return;
    }
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    GameObject::NoteHierarchyChange();
    list.erase(it);
    // Clamped after the erase, so the index counts the list without this transform: moving A to 2
    // in A, B, C gives B, C, A.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
    if (!parent_) {
        gameObject()->SetRootIndex(1 << 30);
        return;
    }
    SetSiblingIndex(int(parent_->children_.size()));
}

// Leaves the child's parent_ untouched and notifies even when the child was not in the list.
void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    OnChildrenChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent '{0}' under its own descendant", gameObject()->name());
        return;
    }
    // The world pose must be read before Reparent, since afterwards the getters would work through
    // the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    gameObject()->Reparent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            Vector3 ps = parent_->lossyScale();
            // World scale 4 under a parent scale of 2 becomes 2. An axis the parent scales to zero
            // gets 0 instead of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // The fields were written directly, so one walk covers all three. It is needed even when they
    // did not change, because the new parent alone moves the world pose.
    MarkDirty();
}

}  // namespace Engine
