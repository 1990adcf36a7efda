#pragma once
#include <algorithm>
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

/// Multicast callback list. Raising runs over the listeners as they were when it began, in subscription
/// order, so a handler may add or remove handlers (itself included) while it runs: one added meanwhile is
/// not called by that raise, one removed meanwhile still is. A handler bound to an engine object is
/// skipped once the object is gone.
///
/// Raising copies nothing: removals during a raise only mark their entry, and the list is compacted once
/// the outermost raise ends. A bound method is stored as object, method and a call thunk, so adding one
/// allocates nothing once the list has room; a lambda is kept in its own box, which stays where it is
/// while the list grows under a running handler.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            entries_.clear();
            CopyFrom(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Handler handler) {
        Entry e;
        e.id = NextId();
        e.handler = std::make_unique<Handler>(std::move(handler));
        return Push(std::move(e));
    }

    /// Binds a member function; removal by the same object and method finds it again. A virtual method
    /// binds to the object's most derived override, whichever class's pointer names it.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> EventToken Add(C* object, M method) {
        Entry e;
        e.id = NextId();
        e.key = KeyOf(object, method);
        e.target = const_cast<std::remove_const_t<C>*>(object);
        e.thunk = [](void* target, const unsigned char* bytes, Args... args) {
            M m;
            std::memcpy(&m, bytes, sizeof(M));
            (static_cast<std::remove_const_t<C>*>(target)->*m)(args...);
        };
        if constexpr (std::is_base_of_v<Object, C>)
            e.owner = static_cast<const Object*>(object)->GetInstanceId();
        return Push(std::move(e));
    }

    /// Removes one subscription; false when it was not there.
    bool Remove(EventToken token) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (!entries_[i].removed && entries_[i].id == token.id) return Drop(i);
        return false;
    }

    /// Removes the most recent subscription of this object and method; false when there is none.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool Remove(C* object, M method) {
        Key key = KeyOf(object, method);
        for (size_t i = entries_.size(); i-- > 0;)
            if (!entries_[i].removed && entries_[i].key.bound && entries_[i].key == key) return Drop(i);
        return false;
    }

    bool HasListeners() const { return live_ > 0; }
    size_t ListenerCount() const { return live_; }
    void Clear() {
        for (size_t i = entries_.size(); i-- > 0;)
            if (!entries_[i].removed) Drop(i);
    }

    /// Calls every listener there is now.
    void Invoke(Args... args) const {
        const size_t count = entries_.size();
        if (count == 0) return;
        const uint64_t begun = ++clock_;
        ++raising_;
        struct Done {
            const Event* event;
            ~Done() {
                if (--event->raising_ == 0 && event->dropped_) event->Compact();
            }
        } done{this};
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = entries_[i];
            // Removed after this raise began: still called. Removed before: gone for this raise too.
            if (e.removed && e.removedAt < begun) continue;
            if (e.owner && !ObjectTable::IsAlive(e.owner)) continue;
            if (e.thunk) {
                // Copied out first: the list may grow (and move) while the handler runs.
                void* target = e.target;
                auto* thunk = e.thunk;
                unsigned char method[sizeof e.key.method];
                std::memcpy(method, e.key.method, sizeof method);
                thunk(target, method, args...);
            } else {
                Handler* handler = e.handler.get();  // its box stays put
                (*handler)(args...);
            }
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
        uint64_t id = 0;
        std::unique_ptr<Handler> handler;  ///< a lambda; empty for a bound method
        Key key;
        void* target = nullptr;  ///< a bound method's object
        void (*thunk)(void*, const unsigned char*, Args...) = nullptr;
        ObjectId owner;
        bool removed = false;
        uint64_t removedAt = 0;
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
    EventToken Push(Entry e) {
        EventToken t{e.id};
        entries_.push_back(std::move(e));
        ++live_;
        return t;
    }
    bool Drop(size_t i) {
        --live_;
        if (raising_ == 0) {
            entries_.erase(entries_.begin() + long(i));
            return true;
        }
        entries_[i].removed = true;
        entries_[i].removedAt = ++clock_;
        dropped_ = true;
        return true;
    }
    void Compact() const {
        dropped_ = false;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
    void CopyFrom(const Event& other) {
        for (const Entry& e : other.entries_) {
            if (e.removed) continue;
            Entry copy;
            copy.id = e.id;
            if (e.handler) copy.handler = std::make_unique<Handler>(*e.handler);
            copy.key = e.key;
            copy.target = e.target;
            copy.thunk = e.thunk;
            copy.owner = e.owner;
            entries_.push_back(std::move(copy));
        }
        live_ = entries_.size();
    }

    // Mutable: a raise (const) compacts what handlers removed during it.
    mutable std::vector<Entry> entries_;
    size_t live_ = 0;
    mutable uint64_t clock_ = 0;  ///< orders raises and removals
    mutable int raising_ = 0;
    mutable bool dropped_ = false;
};

}  // namespace Engine
