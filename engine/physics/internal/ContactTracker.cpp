#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

uint64_t ContactTracker::Key(const ColliderProxy& a, const ColliderProxy& b) {
    uint32_t lo = std::min(a.serial, b.serial), hi = std::max(a.serial, b.serial);
    return (uint64_t(lo) << 32) | hi;
}

ContactTracker::Contact ContactTracker::Flip(const Contact& c) {
    return {c.point + c.normal * c.separation, -c.normal, c.separation, -c.relativeVelocity};
}

ContactTracker::Side ContactTracker::SideOf(const ColliderProxy& p) {
    return {p.colliderId, p.serial, p.collider};
}

bool ContactTracker::Registered(const Side& s) {
    return ObjectTable::IsAlive(s.id) && s.collider->proxy_ && s.collider->proxy_->serial == s.serial;
}

void ContactTracker::AddExit(std::vector<Event>& exits, uint64_t key, const Pair& p) {
    // Only the sides that heard the enter hear the exit.
    if (p.trigger && (p.enteredA || p.enteredB))
        exits.push_back({Kind::Exit, key, SideOf(*p.a), SideOf(*p.b), {}, p.enteredA, p.enteredB});
}

ContactTracker::Pair* ContactTracker::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const auto& p, uint64_t k) { return p.first < k; });
    return it != pairs_.end() && it->first == key ? &it->second : nullptr;
}

void ContactTracker::Touch(ColliderProxy& a, ColliderProxy& b, bool trigger, const Contact* contact) {
    Pending p{Key(a, b),
              &a,
              &b,
              trigger,
              contact != nullptr && !trigger,
              contact ? *contact : Contact{},
              uint32_t(touched_.size())};
    if (a.serial > b.serial) {
        // Order the pair by serial; the contact then belongs to the other side.
        std::swap(p.a, p.b);
        if (contact) p.contact = Flip(*contact);
    }
    touched_.push_back(p);
}

void ContactTracker::Finish() {
    ++step_;
    // The reports by pair, each pair's in the order they came: the first one holds, and a later one
    // only fills a contact that the first lacked.
    std::sort(touched_.begin(), touched_.end(), [](const Pending& x, const Pending& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    size_t merged = 0;
    for (size_t i = 0; i < touched_.size(); ++i) {
        const Pending& r = touched_[i];
        if (merged > 0 && touched_[merged - 1].key == r.key) {
            Pending& first = touched_[merged - 1];
            if (!first.hasContact && r.hasContact) {
                first.hasContact = true;
                first.contact = r.contact;
            }
            continue;
        }
        touched_[merged++] = r;
    }
    touched_.resize(merged);
    std::vector<Event>& exits = exits_;
    std::vector<Event>& enters = enters_;
    std::vector<Event>& stays = stays_;
    exits.clear();
    enters.clear();
    stays.clear();
    // Both lists are in key order: one merge finds the pairs that stay, enter and exit, each in key order.
    nextPairs_.clear();
    auto old = pairs_.begin();
    for (const Pending& t : touched_) {
        for (; old != pairs_.end() && old->first < t.key; ++old) AddExit(exits, old->first, old->second);
        if (old != pairs_.end() && old->first == t.key) {
            Pair p = old->second;
            ++old;
            p.seen = step_;
            if (t.trigger && (p.enteredA || p.enteredB))
                stays.push_back({Kind::Stay, t.key, SideOf(*t.a), SideOf(*t.b), {}, p.enteredA, p.enteredB});
            nextPairs_.emplace_back(t.key, p);
        } else {
            nextPairs_.emplace_back(t.key, Pair{t.a, t.b, t.trigger, false, false, step_});
            enters.push_back({t.trigger ? Kind::Enter : Kind::CollisionEnter, t.key, SideOf(*t.a),
                              SideOf(*t.b), t.contact});
        }
    }
    for (; old != pairs_.end(); ++old) AddExit(exits, old->first, old->second);
    pairs_.swap(nextPairs_);
    events_.assign(exits.begin(), exits.end());
    events_.insert(events_.end(), enters.begin(), enters.end());
    events_.insert(events_.end(), stays.begin(), stays.end());
    touched_.clear();
}

void ContactTracker::Deliver() {
    std::vector<Event> events;
    events.swap(delivering_);
    events.clear();
    events.swap(events_);  // events_ keeps the emptied buffer of the last delivery
    for (const Event& e : events) {
        if (e.kind == Kind::Enter) {
            // The pair (keyed by serials, never reused) is gone if a side left since the step.
            // (DeliverSide sets the flag before it calls anything that could change the pairs.)
            Pair* pair = FindPair(e.key);
            if (!pair) continue;
            DeliverSide(e, true, &pair->enteredA);
            if (Pair* again = FindPair(e.key)) DeliverSide(e, false, &again->enteredB);
            continue;
        }
        if (e.toA) DeliverSide(e, true);
        if (e.toB) DeliverSide(e, false);
    }
    events.clear();
    delivering_.swap(events);
}

void ContactTracker::Remove(ColliderProxy& proxy) {
    std::vector<Event> exits;
    exits.swap(removeExits_);
    exits.clear();
    auto kept = pairs_.begin();
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        if (it->second.a != &proxy && it->second.b != &proxy) {
            if (kept != it) *kept = *it;
            ++kept;
            continue;
        }
        AddExit(exits, it->first, it->second);
    }
    pairs_.erase(kept, pairs_.end());
    std::sort(exits.begin(), exits.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    for (const Event& e : exits) {
        if (e.toA) DeliverSide(e, true);
        if (e.toB) DeliverSide(e, false);
    }
    exits.clear();
    removeExits_.swap(exits);
}

void ContactTracker::DeliverSide(const Event& e, bool toA, bool* entered) {
    const Side& self = toA ? e.a : e.b;
    const Side& other = toA ? e.b : e.a;
    // An exit still reaches a side whose partner left; every other call needs both sides in the world.
    auto valid = [&] {
        if (!Registered(self)) return false;
        return e.kind == Kind::Exit ? ObjectTable::IsAlive(other.id) : Registered(other);
    };
    if (!valid()) return;
    GameObject* g = self.collider->gameObject();
    if (!g->activeInHierarchy()) return;
    if (entered) *entered = true;
    Collision collision;
    // The contact list's buffer is kept between deliveries (borrowed: a nested delivery makes its own).
    thread_local std::vector<ContactPoint> spareContacts;
    if (e.kind == Kind::CollisionEnter) {
        collision.contacts.swap(spareContacts);
        collision.contacts.clear();
        collision.collider = other.collider;
        collision.relativeVelocity = toA ? e.contact.relativeVelocity : -e.contact.relativeVelocity;
        ContactPoint cp;
        cp.point = toA ? e.contact.point : e.contact.point + e.contact.normal * e.contact.separation;
        cp.normal = toA ? e.contact.normal : -e.contact.normal;
        cp.separation = e.contact.separation;
        cp.thisCollider = self.collider;
        cp.otherCollider = other.collider;
        collision.contacts.push_back(cp);
    }
    Runtime& rt = Runtime::Current();
    for (size_t i = 0; i < g->components().size(); ++i) {
        if (!g->activeInHierarchy() || !valid()) break;
        auto* b = FastCast<Behaviour>(g->components()[i].get());
        if (!b || b->IsDestroying()) continue;
        switch (e.kind) {
            case Kind::Enter:
                rt.Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other.collider); });
                break;
            case Kind::Stay:
                rt.Guard(b, "OnTriggerStay", [&] { b->OnTriggerStay(other.collider); });
                break;
            case Kind::Exit:
                rt.Guard(b, "OnTriggerExit", [&] { b->OnTriggerExit(other.collider); });
                break;
            case Kind::CollisionEnter:
                rt.Guard(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); });
                break;
        }
    }
    if (e.kind == Kind::CollisionEnter) spareContacts.swap(collision.contacts);
}

}  // namespace Engine
