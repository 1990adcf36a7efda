/*
 * Creates scene nodes, places them in the hierarchy, switches them on and off, and finds them by
 * name or tag. The Runtime owns each object, while a parent's child list or a scene's root list
 * gives it its place. Creation, SetActive, Reparent and ActivateAfterBuild can all lead into
 * Activate or Deactivate, which walk the components first and then the children. Callbacks run
 * inside those walks and may change the object, so flags are set before each call and read again
 * after it. While the lifecycle is suspended, only stored state changes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), transform_(std::move(transform)) {
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, then the transform.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateWithTransform(name, parent, nullptr, std::make_unique<Transform>());
}

void GameObject::ActivateAfterBuild() {
    if (!Runtime::Current().lifecycleSuspended() && ParentActive()) Activate();
}

// With a parent, the scene argument is ignored and the parent's scene is taken. Activation comes
// last because ParentActive needs the parent or scene already set.
GameObject* GameObject::CreateWithTransform(const std::string& name, Transform* parent, Scene* scene,
                                            std::unique_ptr<Transform> t) {
    Runtime& rt = Runtime::Current();
    GameObject* g = rt.Adopt(std::unique_ptr<GameObject>(new GameObject(name, std::move(t))));
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_.get());
        g->scene_ = parent->gameObject()->scene_;
        parent->OnChildrenChanged();
    } else {
        Scene* s = scene ? scene : rt.scenes().GetActiveScene();
        g->scene_ = s;
        s->roots_.push_back(g);
    }
    if (!rt.lifecycleSuspended() && g->ParentActive()) g->Activate();
    return g;
}

bool GameObject::ParentActive() const {
    if (Transform* p = transform_->parent_) return p->gameObject()->activeInHierarchy_;
    // A root follows its scene: it stays inactive until the scene is activated, and without a
    // scene it cannot become active.
    return scene_ && scene_->activated_;
}

void GameObject::SetLayer(int layer) {
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // The flag is kept even while suspended; ActivateAfterBuild or a later activation of the
    // parent acts on it.
    if (Runtime::Current().lifecycleSuspended()) return;
    if (value) {
        if (ParentActive()) Activate();
    } else {
        Deactivate();
    }
}

void GameObject::RunComponentAwake(Component* c) {
    auto* b = FastCast<Behaviour>(c);
    if (!b || b->awoken_) return;
    // Set before the call, so an Awake that toggles its own object cannot run Awake a second time.
    b->awoken_ = true;
    Runtime::Current().Guard(b, "Awake", [&] { b->Awake(); });
}

void GameObject::Activate() {
    if (activeInHierarchy_ || !activeSelf_) return;
    activeInHierarchy_ = true;
    Runtime& rt = Runtime::Current();
    // Walks by index because a callback may add components and reallocate the vector. A behaviour
    // added that way has already had its Awake from AddComponentInstance.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = FastCast<Behaviour>(components_[i].get());
        if (!b || b->IsDestroying()) continue;
        if (!b->awoken_) {
            RunComponentAwake(b);
            if (!activeInHierarchy_) return;  // Awake switched the object off
        }
        // A disabled behaviour gets Awake above but not OnEnable. Deactivate calls OnDisable only
        // where live_ was set, which keeps the two callbacks paired.
        if (b->enabled_ && !b->live_ && !b->IsDestroying()) {
            b->live_ = true;
            rt.Guard(b, "OnEnable", [&] { b->OnEnable(); });
            rt.QueueStart(b);
            if (!activeInHierarchy_) return;
        }
    }
    auto& children = transform_->children_;
    for (size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        child->gameObject()->Activate();
        if (!activeInHierarchy_) return;  // a callback switched this object off again
        i = NextChild(i, child);
    }
}

size_t GameObject::NextChild(size_t visited, const Transform* child) const {
    // By index, without a copy: this runs for every pooled object taken out. A callback that reparented
    // or reordered children moved the rest of the list under the walk, so it starts over; the children
    // it meets again are already in their state and return at once.
    const auto& children = transform_->children_;
    // With children A, B, C, visiting B at 1 gives 2. If B left during its callback, slot 1 holds
    // C, so the walk restarts at 0.
    return visited < children.size() && children[visited] == child ? visited + 1 : 0;
}

void GameObject::Deactivate() {
    if (!activeInHierarchy_) return;
    activeInHierarchy_ = false;
    Runtime& rt = Runtime::Current();
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = FastCast<Behaviour>(components_[i].get());
        if (!b) continue;
        if (b->live_) {
            b->live_ = false;
            rt.Guard(b, "OnDisable", [&] { b->OnDisable(); });
        }
        // Done for behaviours that are not live too, and after OnDisable, so routines begun in
        // that callback are covered.
        rt.routines().StopAll(b);
    }
    auto& children = transform_->children_;
    for (size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        child->gameObject()->Deactivate();
        if (activeInHierarchy_) return;  // a callback switched this object on again
        i = NextChild(i, child);
    }
}

// Takes ownership and registers a behaviour even on an inactive object; its Awake then waits for
// Activate.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, uint8_t callbacks) {
    Runtime& rt = Runtime::Current();
    component->gameObject_ = this;
    NoteHierarchyChange();
    Component* raw = component.get();
    auto* b = FastCast<Behaviour>(raw);
    components_.push_back(std::move(component));
    if (!b) return raw;
    b->callbacks_ = callbacks;
    rt.RegisterBehaviour(b);
    if (rt.lifecycleSuspended() || !activeInHierarchy_) return raw;
    RunComponentAwake(b);
    // Checked again because Awake may have disabled the behaviour, switched the object off, or
    // already caused OnEnable through a nested Activate.
    if (b->enabled_ && activeInHierarchy_ && !b->live_ && !b->IsDestroying()) {
        b->live_ = true;
        rt.Guard(b, "OnEnable", [&] { b->OnEnable(); });
        rt.QueueStart(b);
    }
    return raw;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* c : transform_->children_) c->gameObject()->SetSceneRecursive(scene);
}

int GameObject::RootIndex() const {
    if (!scene_) return 0;
    auto& roots = scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? 0 : int(it - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    if (!scene_) return;
    NoteHierarchyChange();
    auto& roots = scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    if (it == roots.end()) return;
    roots.erase(it);
    // Clamped after the removal, so the index is a place in the final list: moving A to 2 in A, B,
    // C leaves B, C and inserts A at the end.
    index = std::clamp(index, 0, int(roots.size()));
    roots.insert(roots.begin() + index, this);
}

// Moves the subtree first and settles activity last, so a move between two active parents fires
// neither OnEnable nor OnDisable. With a null parent the object becomes the last root of its
// current scene.
void GameObject::Reparent(GameObject* newParent) {
    NoteHierarchyChange();
    Runtime& rt = Runtime::Current();
    bool wasActive = activeInHierarchy_;
    Transform* t = transform_.get();
    if (t->parent_) {
        t->parent_->RemoveChild(t);
    } else if (scene_) {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    if (newParent) {
        t->parent_ = newParent->transform_.get();
        t->parent_->children_.push_back(t);
        SetSceneRecursive(newParent->scene_);
        t->parent_->OnChildrenChanged();
    } else {
        t->parent_ = nullptr;
        if (scene_) scene_->roots_.push_back(this);
    }
    if (rt.lifecycleSuspended()) return;
    bool nowActive = activeSelf_ && ParentActive();
    if (wasActive && !nowActive)
        Deactivate();
    else if (!wasActive && nowActive)
        Activate();
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Runtime::Current().scenes().Visit(
        [&](GameObject* g) {
            if (g->name_ == name && !g->IsDestroying()) {
                found = g;
                return true;
            }
            return false;
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    Runtime::Current().scenes().Visit(
        [&](GameObject* g) {
            if (g->tag_ == tag && !g->IsDestroying()) {
                found = g;
                return true;
            }
            return false;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Runtime::Current().scenes().Visit(
        [&](GameObject* g) {
            if (g->tag_ == tag && !g->IsDestroying()) out.push_back(g);
            return false;
        },
        false);
    return out;
}

}  // namespace Engine
