#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

/// Handle of one subscription, for removal.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

/// Multicast callback list. Raising runs over a snapshot of the listeners in subscription order, so a
/// handler may add or remove handlers (itself included) while it runs; a handler removed during a raise
/// is still called by that raise. A handler bound to an engine object is skipped once the object is gone.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) { return Push(Entry{NextId(), std::move(handler), {}, {}}); }

    /// Binds a member function; removal by the same object and method finds it again. A virtual method
    /// binds to the object's most derived override, whichever class's pointer names it.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> EventToken Add(C* object, M method) {
        Entry e{NextId(),
                [object, method](Args... args) { (object->*method)(args...); },
                KeyOf(object, method),
                {}};
        if constexpr (std::is_base_of_v<Object, C>)
            e.owner = static_cast<const Object*>(object)->GetInstanceId();
        return Push(std::move(e));
    }

    /// Removes one subscription; false when it was not there.
    bool Remove(EventToken token) {
        if (!list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].id == token.id) {
                Mutable().erase(Mutable().begin() + long(i));
                return true;
            }
        }
        return false;
    }

    /// Removes the most recent subscription of this object and method; false when there is none.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool Remove(C* object, M method) {
        if (!list_) return false;
        Key key = KeyOf(object, method);
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key.bound && (*list_)[i].key == key) {
                Mutable().erase(Mutable().begin() + long(i));
                return true;
            }
        }
        return false;
    }

    bool HasListeners() const { return list_ && !list_->empty(); }
    size_t ListenerCount() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

    /// Calls every listener of the snapshot taken now.
    void Invoke(Args... args) const {
        if (!list_ || list_->empty()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = list_;
        for (const Entry& e : *snapshot) {
            if (e.owner && !ObjectTable::IsAlive(e.owner)) continue;
            e.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

private:
    struct Key {
        const void* object = nullptr;
        unsigned char method[16] = {};
        bool bound = false;
        bool operator==(const Key& o) const {
            return object == o.object && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Entry {
        uint64_t id;
        Handler handler;
        Key key;
        ObjectId owner;
    };

    template <class C, class M>
    static Key KeyOf(C* object, M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        Key k;
        if constexpr (std::is_polymorphic_v<C>)
            k.object = dynamic_cast<const void*>(object);
        else
            k.object = object;
        std::memcpy(k.method, &method, sizeof(M));
        k.bound = true;
        return k;
    }
    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
    std::vector<Entry>& Mutable() {
        if (!list_)
            list_ = std::make_shared<std::vector<Entry>>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<std::vector<Entry>>(*list_);
        return *std::const_pointer_cast<std::vector<Entry>>(list_);
    }
    EventToken Push(Entry e) {
        EventToken t{e.id};
        Mutable().push_back(std::move(e));
        return t;
    }

    std::shared_ptr<const std::vector<Entry>> list_;
};

}  // namespace Engine
