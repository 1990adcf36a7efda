#pragma once
#include "engine/core/GameObject.h"
#include "engine/serialize/Template.h"

namespace Engine {

/// A new copy of a template, child of `parent` (keeping the template's local pose) or a root of the
/// active scene. An active copy has woken (Awake, OnEnable) before this returns.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// A copy of a live object and its children; references inside the copy point into the copy, others
/// stay as they are.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// The component of type T on a new copy's root.
template <class T>
T* Instantiate(const TemplateRef& original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* g = Instantiate(*original, parent);
    return g ? g->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const TemplateRef& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* g = Instantiate(*original, position, rotation, parent);
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace Engine
