#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

/// `dynamic_cast<T*>(p)` for the per-frame look-ups (components by type, transforms as UI transforms):
/// the answer for each dynamic type is remembered. A failing dynamic_cast compares type names with
/// strcmp at every class it climbs, which made look-ups a tenth of a busy frame; this one costs a
/// table probe once a type has been seen. Main thread only (the table is shared, unguarded). The
/// answer is cached per most-derived type, whose T part always sits at the same offset from `From`.
template <class T, class From>
T* FastCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
        return p;
    } else {
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool matches = false;
        };
        static Slot slots[256];
        const std::type_info* type = &typeid(*p);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 255];
        const auto from = reinterpret_cast<std::uintptr_t>(p);
        if (slot.type != type) {
            T* t = dynamic_cast<T*>(p);  // also what keeps the cast const-correct
            slot.type = type;
            slot.matches = t != nullptr;
            slot.offset = t ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(t) - from) : 0;
            return t;
        }
        return slot.matches ? reinterpret_cast<T*>(from + std::uintptr_t(slot.offset)) : nullptr;
    }
}

}  // namespace Engine
