/*
 * Owns the running tweens and advances them in the frame's tween phase. Add appends an entry,
 * OnTween steps it through delay, start value and motion, and Complete retires it and runs its
 * callback. Ending a tween only marks it dead; the sweep at the end of OnTween is what erases
 * entries, so indices stay valid while callbacks add or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

static SubsystemRegistrar<TweenSystem> registrar(FrameOrder::Tween);

TweenSystem& TweenSystem::Current() {
    auto* s = Runtime::Current().Get<TweenSystem>();
    if (!s) throw std::logic_error("no TweenSystem");
    return *s;
}

TweenHandle TweenSystem::Add(Object* owner, std::unique_ptr<Tween::Motion> motion, TweenDef def) {
    // A refused tween gets the empty handle, id 0. Real ids start at 1, so the two can't be
    // confused.
    if (!owner || !motion || !ObjectTable::IsAlive(owner->GetInstanceId()) || owner->IsDestroying())
        return {};
    auto e = std::make_unique<Entry>();
    e->id = ++nextId_;
    e->owner = owner->GetInstanceId();
    e->motion = std::move(motion);
    // Written as a negated comparison so that NaN becomes 0 as well as negative values.
    if (!(def.duration >= 0)) def.duration = 0;
    if (!(def.delay >= 0)) def.delay = 0;
    e->delayLeft = def.delay;
    e->def = std::move(def);
    e->createdFrame = Time::frameCount();
    TweenHandle h{e->id};
    entries_.push_back(std::move(e));
    return h;
}

TweenSystem::Entry* TweenSystem::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

const TweenSystem::Entry* TweenSystem::Find(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

bool TweenSystem::OwnerAlive(const Entry& e) const {
    Object* o = ObjectTable::Find(e.owner);
    return o && !o->IsDestroying();
}

bool TweenSystem::Kill(TweenHandle handle, bool complete) {
    Entry* e = Find(handle.id);
    if (!e) return false;
    if (complete && OwnerAlive(*e)) {
        // A tween killed during its delay has no start value yet, so its motion is begun before
        // the end value is applied.
        if (!e->begun) e->begun = e->motion->Begin();
        if (e->begun) e->motion->Apply(1.0f);
        Complete(*e);
    } else {
        e->dead = true;
    }
    return true;
}

bool TweenSystem::IsActive(TweenHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && OwnerAlive(*e);
}

int TweenSystem::ActiveCount() const {
    return int(
        std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return !e->dead && OwnerAlive(*e); }));
}

void TweenSystem::Complete(Entry& e) {
    // Marked dead before the callback runs, so a Kill of the same handle from inside it finds
    // nothing and returns false.
    e.dead = true;
    if (!e.def.onComplete) return;
    auto callback = std::move(e.def.onComplete);
    try {
        callback();
    } catch (const std::exception& ex) {
        Log::Error("Exception in a tween's completion callback: {0}", ex.what());
        Runtime::KeepContentError(ex);
    }
}

void TweenSystem::OnTween() {
    const uint64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Callbacks may add tweens (they wait for the next frame) or kill others; index, don't iterate.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference points at the heap entry, not the vector slot, so it survives a callback
        // that makes the vector grow.
        Entry& e = *entries_[i];
        if (e.dead || e.createdFrame == frame) continue;
        if (!OwnerAlive(e)) {
            e.dead = true;
            continue;
        }
        float dt = e.def.unscaledTime ? unscaled : scaled;
        if (e.delayLeft > 0) {
            e.delayLeft -= dt;
            if (e.delayLeft > 0) continue;
            // The time left over after the delay goes into the motion: with 0.01 s of delay left
            // and a 0.016 s frame, the motion advances 0.006 s.
            dt = -e.delayLeft;
            e.delayLeft = 0;
        }
        try {
            if (!e.begun) {
                e.begun = true;
                if (!e.motion->Begin()) {
                    e.dead = true;
                    continue;
                }
            }
            e.elapsed += dt;
            // A zero duration counts as finished at once, which also avoids dividing by zero. With
            // duration 2 and elapsed 0.5, t is 0.25 and OutQuad gives 0.4375.
            float t = e.def.duration > 0 ? std::min(e.elapsed / e.def.duration, 1.0f) : 1.0f;
            e.motion->Apply(t >= 1.0f ? 1.0f : Evaluate(e.def.ease, t));
            if (t >= 1.0f) Complete(e);
        } catch (const std::exception& ex) {
            // A getter or setter that throws ends its own tween; the loop goes on with the others.
            Log::Error("Exception in a tween: {0}", ex.what());
            Runtime::KeepContentError(ex);
            e.dead = true;
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->dead; }),
                   entries_.end());
}

}  // namespace Engine
