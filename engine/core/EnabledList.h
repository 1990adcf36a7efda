#pragma once
#include <algorithm>
#include <vector>

namespace Engine {

/// The enabled, active instances of one engine component type, in the order they were enabled, for
/// systems that visit them every frame (cameras, canvases) without walking every scene. A component
/// joins in OnEnable and leaves in OnDisable; a subclass that overrides those calls the base.
template <class T>
class EnabledList {
public:
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& v = Items();
        auto it = std::find(v.begin(), v.end(), item);
        if (it != v.end()) v.erase(it);
    }
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace Engine
