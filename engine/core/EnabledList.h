#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

/// The enabled, active instances of one engine component type, in the order they were enabled, for
/// systems that visit them every frame (cameras, canvases) without walking every scene. A component
/// joins in OnEnable and leaves in OnDisable; a subclass that overrides those calls the base.
template <class T>
class EnabledList {
public:
    static void Add(T* item) {
        Items().push_back(item);
        ++version_;
    }
    static void Remove(T* item) {
        auto& v = Items();
        auto it = std::find(v.begin(), v.end(), item);
        if (it != v.end()) v.erase(it);
        ++version_;
    }
    /// Counts the joins and leaves, for systems that keep something worked out from the list.
    static uint64_t Version() { return version_; }
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }

private:
    static inline uint64_t version_ = 0;
};

}  // namespace Engine
