#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace Engine {

/// First component of type T on an active object (or any object with `includeInactive`), searching
/// every loaded scene in the order of SceneManager::Visit.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Runtime::Current().scenes().Visit(
        [&](GameObject* g) {
            for (const auto& c : g->components()) {
                if (c->IsDestroying()) continue;
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    return true;
                }
            }
            return false;
        },
        includeInactive);
    return found;
}

/// Every component of type T, in the same order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Runtime::Current().scenes().Visit(
        [&](GameObject* g) {
            for (const auto& c : g->components()) {
                if (c->IsDestroying()) continue;
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
            return false;
        },
        includeInactive);
    return out;
}

inline void DontDestroyOnLoad(GameObject* object) {
    Runtime::Current().scenes().DontDestroyOnLoad(object);
}

}  // namespace Engine
