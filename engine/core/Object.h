#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Identity of a live engine object. Index 0 is the null object; a destroyed object's generation is
/// never reused for its slot, so stale ids read as dead.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object;

/// Slot table behind ObjectId: lookups are an index and a generation compare.
class ObjectTable {
public:
    static bool IsAlive(ObjectId id) {
        return id.index != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation;
    }
    static Object* Find(ObjectId id) { return IsAlive(id) ? slots_[id.index].object : nullptr; }
    static size_t LiveCount() { return live_; }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    static std::vector<Slot> slots_;
    static std::vector<uint32_t> free_;
    static size_t live_;
};

/// Base of game objects and components.
class Object {
public:
    Object() : id_(ObjectTable::Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::Release(id_); }

    ObjectId GetInstanceId() const { return id_; }
    /// True once Destroy has been asked for; the object still answers until the end of the frame.
    bool IsDestroying() const { return destroying_; }
    virtual std::string DebugName() const = 0;

    /// Destroys at the end of the frame (or after `delaySeconds` of scaled time).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Destroys at once; for edit-time tools and tests.
    static void DestroyImmediate(Object* object);

private:
    friend class Runtime;
    friend class GameObject;
    ObjectId id_;

protected:
    bool destroying_ = false;
};

inline void Destroy(Object* object, float delaySeconds = 0.0f) {
    Object::Destroy(object, delaySeconds);
}
inline void DestroyImmediate(Object* object) {
    Object::DestroyImmediate(object);
}

}  // namespace Engine
