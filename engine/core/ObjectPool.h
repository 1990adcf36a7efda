#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

/// How a pool makes, hands out, takes back and throws away its items.
template <class T>
struct ObjectPoolDef {
    std::function<T*()> create;         ///< makes a new item (required)
    std::function<void(T*)> onGet;      ///< runs on every item handed out; may be empty
    std::function<void(T*)> onRelease;  ///< runs on every item taken back; may be empty
    /// Runs on items the pool drops (beyond maxSize, or on Clear). Empty: a component's object is
    /// destroyed, anything else is left alone.
    std::function<void(T*)> onDestroy;
    bool collectionCheck = true;  ///< refuse to take back an item that is already in the pool
    int defaultCapacity = 10;     ///< room reserved up front. [Limit: >= 0]
    int maxSize = 10000;          ///< most idle items kept; more are dropped. [Limit: >= 1]
};

/// A stack of idle items made on demand. `Get` hands an idle item out (or makes one) and does not
/// activate it; `Release` takes it back, or drops it when `maxSize` idle items are already kept.
/// Items that are engine objects destroyed elsewhere (a scene unload) are skipped, never handed out.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(ObjectPoolDef<T> def) : def_(std::move(def)) {
        if (def_.maxSize < 1) def_.maxSize = 1;
        if (def_.defaultCapacity > 0) {
            idle_.reserve(size_t(def_.defaultCapacity));
            inPool_.reserve(size_t(def_.defaultCapacity));
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// An idle item, or a new one when none is idle; nullptr only when `create` fails.
    T* Get() {
        T* item = nullptr;
        while (!idle_.empty() && !item) {
            Entry e = idle_.back();
            idle_.pop_back();
            Forget(e.key);  // by the key kept at release: a dead item is not touched
            if (IsAlive(e))
                item = e.item;
            else
                --countAll_;
        }
        if (!item) {
            item = def_.create ? def_.create() : nullptr;
            if (!item) {
                Log::Error("The object pool's create action returned nothing");
                return nullptr;
            }
            ++countAll_;
        }
        if (def_.onGet) def_.onGet(item);
        return item;
    }

    /// Takes an item back. A second release of an idle item is refused with an error and changes
    /// nothing (with the collection check on); false when refused.
    bool Release(T* item) {
        if (!item) {
            Log::Error("Trying to release nothing to an object pool");
            return false;
        }
        if (def_.collectionCheck && std::binary_search(inPool_.begin(), inPool_.end(), KeyOf(item))) {
            Log::Error("Trying to release an object that has already been released to the pool: {0}",
                       Describe(item));
            return false;
        }
        if (def_.onRelease) def_.onRelease(item);
        if (int(idle_.size()) < def_.maxSize) {
            idle_.push_back(MakeEntry(item));
            const uint64_t key = KeyOf(item);
            inPool_.insert(std::lower_bound(inPool_.begin(), inPool_.end(), key), key);
        } else {
            --countAll_;
            Drop(item);
        }
        return true;
    }

    /// Takes `count` items one after another (making them), then gives each back through `giveBack`
    /// (the owner's own return path; Release when empty), so that they wait idle in the pool.
    void Prefill(int count, const std::function<void(T*)>& giveBack = {}) {
        std::vector<T*> taken;
        taken.reserve(size_t(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i)
            if (T* t = Get()) taken.push_back(t);
        for (T* t : taken) {
            if (giveBack)
                giveBack(t);
            else
                Release(t);
        }
    }

    /// Drops every idle item.
    void Clear() {
        std::vector<Entry> idle;
        idle.swap(idle_);
        inPool_.clear();
        for (Entry& e : idle) {
            --countAll_;
            if (IsAlive(e)) Drop(e.item);
        }
    }

    /// Items made and not dropped by the pool.
    int CountAll() const { return countAll_; }
    int CountInactive() const { return int(idle_.size()); }
    int CountActive() const { return countAll_ - int(idle_.size()); }

private:
    struct Entry {
        T* item;
        ObjectId id;
        uint64_t key;
    };
    static Entry MakeEntry(T* item) {
        if constexpr (std::is_base_of_v<Object, T>)
            return {item, static_cast<const Object*>(item)->GetInstanceId(), KeyOf(item)};
        else
            return {item, {}, KeyOf(item)};
    }
    // Engine objects are known by id, so a new object at a freed address is not mistaken for an idle one.
    static uint64_t KeyOf(T* item) {
        if constexpr (std::is_base_of_v<Object, T>) {
            ObjectId id = static_cast<const Object*>(item)->GetInstanceId();
            return (uint64_t(id.generation) << 32) | id.index;
        } else {
            return uint64_t(reinterpret_cast<uintptr_t>(item));
        }
    }
    static bool IsAlive(const Entry& e) {
        if constexpr (std::is_base_of_v<Object, T>)
            return ObjectTable::IsAlive(e.id) && !e.item->IsDestroying();
        else
            return true;
    }
    static std::string Describe(T* item) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(item)->DebugName();
        else
            return "item";
    }
    void Forget(uint64_t key) {
        auto it = std::lower_bound(inPool_.begin(), inPool_.end(), key);
        if (it != inPool_.end() && *it == key) inPool_.erase(it);
    }
    void Drop(T* item) {
        if (def_.onDestroy)
            def_.onDestroy(item);
        else if constexpr (std::is_base_of_v<Component, T>)
            Object::Destroy(item->gameObject());
    }

    ObjectPoolDef<T> def_;
    std::vector<Entry> idle_;
    std::vector<uint64_t> inPool_;  // keys of the idle items, sorted: a release allocates nothing once warm
    int countAll_ = 0;
};

}  // namespace Engine
