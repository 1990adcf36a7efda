#pragma once
// Engine-internal: include only from engine/physics .cpp files.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Collider;
struct ColliderProxy;

/// The pairs that touch, step by step, and the contact callbacks that follow from them.
class ContactTracker {
public:
    /// Where two solids touch: on b's surface, normal out of b toward a.
    struct Contact {
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
        float separation = 0;
        Vector3 relativeVelocity{0.0f};  ///< a's velocity minus b's
    };

    /// Reports that the pair touches in the step being gathered (any number of times per step).
    void Touch(ColliderProxy& a, ColliderProxy& b, bool trigger, const Contact* contact);
    /// Ends a step's gathering: pairs touched for the first time enter, pairs no longer touched exit.
    void Finish();
    /// Calls the behaviours, dropping calls whose objects an earlier call deactivated or destroyed.
    void Deliver();
    /// A proxy leaves the world: its trigger pairs exit at once (delivered now), its pairs are gone.
    void Remove(ColliderProxy& proxy);
    size_t pairCount() const { return pairs_.size(); }

private:
    enum class Kind : uint8_t { Exit, Enter, Stay, CollisionEnter };
    struct Pair {
        ColliderProxy* a = nullptr;  // lower serial
        ColliderProxy* b = nullptr;
        bool trigger = false;
        // A side hears an exit only after it heard the enter.
        bool enteredA = false, enteredB = false;
        uint64_t seen = 0;
    };
    struct Side {
        ObjectId id;
        uint32_t serial = 0;
        Collider* collider = nullptr;
    };
    struct Event {
        Kind kind;
        uint64_t key;
        Side a, b;
        Contact contact;
        bool toA = true, toB = true;
    };
    struct Pending {
        uint64_t key;
        ColliderProxy* a;
        ColliderProxy* b;
        bool trigger;
        bool hasContact;
        Contact contact;
        uint32_t order;  // reports of one pair are taken in the order they came
    };

    static uint64_t Key(const ColliderProxy& a, const ColliderProxy& b);
    static Side SideOf(const ColliderProxy& p);
    static bool Registered(const Side& s);
    /// Calls one side's behaviours; `entered` is set once the side is found able to hear it.
    static void DeliverSide(const Event& e, bool toA, bool* entered = nullptr);
    static Contact Flip(const Contact& c);
    static void AddExit(std::vector<Event>& exits, uint64_t key, const Pair& p);
    /// The pair of a key; null when it is gone.
    Pair* FindPair(uint64_t key);

    std::vector<std::pair<uint64_t, Pair>> pairs_;      // sorted by key
    std::vector<std::pair<uint64_t, Pair>> nextPairs_;  // Finish builds the next step's pairs here
    std::vector<Pending> touched_;                      // every report of the step, merged per pair in Finish
    std::vector<Event> events_;
    // Buffers kept between steps so that a steady step allocates nothing; removeExits_ is borrowed
    // (swapped out) since a removal's callbacks may remove again.
    std::vector<Event> exits_, enters_, stays_, delivering_, removeExits_;
    uint64_t step_ = 0;
};

}  // namespace Engine
