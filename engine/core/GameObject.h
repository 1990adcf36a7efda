#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cast.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

/// A named node of a scene: a transform, components and children.
class GameObject final : public Object {
public:
    /// A new active object, a root of the active scene or a child of `parent`.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    /// Same, with a transform of the given subclass (RectTransform for UI).
    template <class TTransform>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr);

    /// Engine-internal: a new object with the given transform, child of `parent` or else a root of
    /// `scene` (the active scene when null).
    static GameObject* CreateWithTransform(const std::string& name, Transform* parent, Scene* scene,
                                           std::unique_ptr<Transform> transform);
    /// Engine-internal: after the serializer built this tree with the lifecycle suspended, wake it if
    /// its parent (or scene) is active.
    void ActivateAfterBuild();

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool isStatic() const { return static_; }
    void SetStatic(bool value) { static_ = value; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform* transform() const { return transform_.get(); }
    Scene* scene() const { return scene_; }
    std::string DebugName() const override { return "'" + name_ + "'"; }

    /// Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    /// Adds a component made elsewhere (the serializer); lifecycle as AddComponent.
    Component* AddComponentInstance(std::unique_ptr<Component> component, uint8_t callbacks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First active object with this name in any loaded scene; nullptr when none.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    /// Counts the changes that can change where objects stand in a walk of the hierarchy, or which
    /// components their ancestors hold: reparenting, sibling and root order, scenes loaded, unloaded or
    /// kept, components added or destroyed, objects marked for destruction. Systems that keep a list
    /// in hierarchy order (the UI's root canvases) rebuild it only when this moved.
    static uint64_t HierarchyChanges() { return hierarchyChanges_; }
    static void NoteHierarchyChange() { ++hierarchyChanges_; }

private:
    static inline uint64_t hierarchyChanges_ = 0;
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    GameObject(std::string name, std::unique_ptr<Transform> transform);

    void Reparent(GameObject* newParent);
    void SetSceneRecursive(Scene* scene);
    int RootIndex() const;
    void SetRootIndex(int index);
    bool ParentActive() const;
    void Activate();    // lifecycle of becoming active in the hierarchy
    void Deactivate();  // lifecycle of leaving it
    /// Where a walk over the children goes on after visiting `child` at `visited`.
    size_t NextChild(size_t visited, const Transform* child) const;
    void RunComponentAwake(Component* c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool static_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    int32_t storeIndex_ = -1;
};

// ---- templates -------------------------------------------------------------------------------------

template <class TTransform>
GameObject* GameObject::CreateWith(const std::string& name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWithTransform(name, parent, nullptr, std::make_unique<TTransform>());
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    uint8_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) mask = detail::CallbackMask<T>();
    AddComponentInstance(std::move(c), mask);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* t = FastCast<T>(transform_.get())) return t;
    }
    for (const auto& c : components_)
        if (auto* t = FastCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* t = FastCast<T>(transform_.get())) out.push_back(t);
    }
    for (const auto& c : components_)
        if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) {
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_.get(); t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
