/*
 * Declares the subsystem behind the Tween functions and the record it keeps for each tween. An
 * entry waits out its delay, takes its start value, moves, and is then marked dead until the next
 * sweep.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace Engine {

/// Runs every tween once a frame (the tween phase, after the animators).
class TweenSystem final : public Subsystem {
public:
    explicit TweenSystem(Runtime&) {}
    static TweenSystem& Current();

    TweenHandle Add(Object* owner, std::unique_ptr<Tween::Motion> motion, TweenDef def);
    bool Kill(TweenHandle handle, bool complete);
    bool IsActive(TweenHandle handle) const;
    int ActiveCount() const;

    void OnTween() override;

private:
    struct Entry {
        uint64_t id = 0;
        // An id rather than a pointer, so a destroyed owner can be detected by lookup.
        ObjectId owner;
        std::unique_ptr<Tween::Motion> motion;
        TweenDef def;
        uint64_t createdFrame = 0;
        float elapsed = 0;
        float delayLeft = 0;
        // Set once the start value has been taken.
        bool begun = false;
        bool dead = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool OwnerAlive(const Entry& e) const;
    void Complete(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 0;
};

}  // namespace Engine
