/*
 * Hands out table slots to engine objects, taking the most recently freed slot first, and passes
 * destroy requests to the current Runtime; slot 0 exists from the start and is never handed out.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace Engine {

std::vector<ObjectTable::Slot> ObjectTable::slots_(1);
std::vector<uint32_t> ObjectTable::free_;
size_t ObjectTable::live_ = 0;

ObjectId ObjectTable::Register(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    ++live_;
    return ObjectId{index, slots_[index].generation};
}

void ObjectTable::Release(ObjectId id) {
    if (!IsAlive(id)) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Makes old ids fail IsAlive: after slot 3 is released at generation 1, its next object gets
    // {3, 2} while {3, 1} stays dead.
    ++slot.generation;
    free_.push_back(id.index);
    --live_;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Runtime::Current().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Runtime::Current().DestroyNow(object);
}

}  // namespace Engine
