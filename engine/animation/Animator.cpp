/*
 * Plays the states of an AnimatorController on an object and its descendants. Binding resolves the
 * controller's slots to transforms or coloured components and records their rest pose; Advance
 * then moves the state's normalised time, fires the events passed, tries transitions and writes
 * the pose. Callers steer it through hashed parameters and Play, which bind first if needed. Event
 * handlers run in the middle of Advance and may destroy the animator or change its state, so the
 * event loop watches liveness and a generation counter that state entries and resets raise.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColored.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(Animator)

using Compiled = AnimatorController::Compiled;

// Frame times summed in floats land a hair off round numbers; events and exit times within this
// much (normalised) of the current time count as reached, and each window starts where the last
// ended, so nothing fires twice.
constexpr float TimeSlack = 1e-4f;

namespace {
const char* KindName(AnimatedProperty::Kind k) {
    switch (k) {
        case AnimatedProperty::Kind::LocalPosition:
            return "LocalPosition";
        case AnimatedProperty::Kind::LocalRotation:
            return "LocalRotation";
        case AnimatedProperty::Kind::LocalScale:
            return "LocalScale";
        case AnimatedProperty::Kind::Color:
            return "Color";
    }
    return "?";
}
}  // namespace

Animator::~Animator() {
    // The system holds a raw pointer to this animator, so it has to be cleared here, unless the
    // runtime has gone first.
    if (auto* s = AnimationSystem::Find()) s->Unregister(this);
}

void Animator::Awake() {
    EnsureBound();
}

void Animator::OnEnable() {
    EnsureBound();
    if (auto* s = AnimationSystem::Find()) s->Register(this);
}

void Animator::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(this);
    // Switched off with its object: it starts over in its default state when the object is back.
    if (!gameObject()->activeInHierarchy()) ResetState();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The rest pose has to be written back while slots_ still describes the old controller's
    // targets; after the clear there is nothing to restore from.
    if (bound_) RestoreRestPose();
    _controller = std::move(controller);
    bound_ = false;
    slots_.clear();
    EnsureBound();
}

// Binds once per controller, on first need. The reset has to follow, as it sizes values_ for the
// controller's parameters and picks the default state.
void Animator::EnsureBound() {
    if (bound_ || !_controller) return;
    Bind();
    ResetState();
}

// slots_[i] stands for compiled slot i, and tracks refer to slots by that index. A slot whose
// target is missing therefore stays in the list unbound instead of being dropped.
void Animator::Bind() {
    const Compiled& c = _controller->compiled();
    slots_.assign(c.slots.size(), Slot{});
    for (size_t i = 0; i < c.slots.size(); ++i) {
        const Compiled::Slot& def = c.slots[i];
        Slot& s = slots_[i];
        s.kind = def.kind;
        s.mask = def.mask;
        Transform* t = def.path.empty() ? transform() : transform()->Find(def.path);
        if (!t) {
            Log::Warning("{0}: {1} has no child '{2}' for its {3} channel", _controller->Describe(),
                         gameObject()->DebugName(), def.path, KindName(def.kind));
            continue;
        }
        s.transform = t;
        if (def.kind == AnimatedProperty::Kind::Color) {
            // The first coloured component wins. Its component handle is stored beside the
            // interface pointer, because the handle is what ReadSlot and WriteSlot test before
            // they use colored.
            for (const auto& comp : t->gameObject()->components()) {
                if (auto* colored = FastCast<IColored>(comp.get())) {
                    s.colored = colored;
                    s.coloredComponent = comp.get();
                    break;
                }
            }
            if (!s.colored) {
                Log::Warning("{0}: {1} has no coloured component for its Color channel",
                             _controller->Describe(), t->gameObject()->DebugName());
                continue;
            }
        }
        s.bound = true;
        // Rest is whatever the target shows at this moment, which is why SetController and Rebind
        // put the old rest pose back before they bind again.
        ReadSlot(s, s.rest);
        for (int k = 0; k < 4; ++k) s.out[k] = s.rest[k];
    }
    // Set even when some slots found no target, so that their warnings are not repeated on every
    // call; Rebind tries them again.
    bound_ = true;
}

void Animator::RestoreRestPose() {
    for (Slot& s : slots_)
        if (s.bound) WriteSlot(s, s.rest);
}

void Animator::ResetState() {
    const Compiled* c = compiled();
    if (!c) return;
    values_.assign(c->parameters.size(), Value{});
    // Each default fills all three forms: 2.6 becomes f = 2.6, i = 3 and b = true. A trigger
    // starts unset whatever its default is.
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const auto& p = c->parameters[i];
        float d = p.defaultValue;
        values_[i] = Value{d, int(std::lround(d)), d != 0.0f && p.type != AnimatorParameterType::Trigger};
    }
    state_ = c->defaultState;
    time_ = 0;
    freshState_ = true;
    blending_ = false;
    // Stops a FireEvents loop that is under way, since its time window belongs to the state before
    // the reset.
    ++generation_;
}

// Looks up all targets again, which picks up children and components added since the last bind.
// Parameters and the current state go back to their defaults too.
void Animator::Rebind() {
    if (!_controller) return;
    if (bound_) RestoreRestPose();
    bound_ = false;
    EnsureBound();
}

// Gate for the setters and Play. Calls on an inactive object are dropped, as OnDisable has put the
// animator back in its default state.
bool Animator::AcceptsCalls(const char* call) const {
    if (!gameObject()->activeInHierarchy()) {
        Log::Debug("{0}.{1} ignored: the object is not active", gameObject()->DebugName(), call);
        return false;
    }
    if (!_controller) {
        Log::Warning("{0}.{1}: the animator has no controller", gameObject()->DebugName(), call);
        return false;
    }
    return true;
}

// Turns a hash into an index into values_. An unknown hash or a parameter of another type gives a
// warning and -1, which the setters take as nothing to do.
int Animator::ParameterFor(int hash, AnimatorParameterType type, const char* call) const {
    const Compiled* c = compiled();
    if (!c) return -1;
    int p = c->FindParameter(hash);
    if (p < 0) {
        Log::Warning("{0}.{1}: {2} has no parameter with hash {3}", gameObject()->DebugName(), call,
                     _controller->Describe(), hash);
        return -1;
    }
    if (c->parameters[size_t(p)].type != type) {
        Log::Warning("{0}.{1}: parameter '{2}' of {3} is a {4}", gameObject()->DebugName(), call,
                     c->parameters[size_t(p)].name, _controller->Describe(),
                     EnumInfo<AnimatorParameterType>::ToString(c->parameters[size_t(p)].type));
        return -1;
    }
    return p;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or the
// state is reset.
void Animator::SetTrigger(int hash) {
    if (!AcceptsCalls("SetTrigger")) return;
    EnsureBound();
    if (int p = ParameterFor(hash, AnimatorParameterType::Trigger, "SetTrigger"); p >= 0)
        values_[size_t(p)].b = true;
}

void Animator::ResetTrigger(int hash) {
    if (!gameObject()->activeInHierarchy() || !_controller) return;  // inactive: reset already
    EnsureBound();
    if (int p = ParameterFor(hash, AnimatorParameterType::Trigger, "ResetTrigger"); p >= 0)
        values_[size_t(p)].b = false;
}

void Animator::SetBool(int hash, bool value) {
    if (!AcceptsCalls("SetBool")) return;
    EnsureBound();
    if (int p = ParameterFor(hash, AnimatorParameterType::Bool, "SetBool"); p >= 0)
        values_[size_t(p)].b = value;
}

void Animator::SetFloat(int hash, float value) {
    if (!AcceptsCalls("SetFloat")) return;
    EnsureBound();
    if (int p = ParameterFor(hash, AnimatorParameterType::Float, "SetFloat"); p >= 0)
        values_[size_t(p)].f = value;
}

void Animator::SetInteger(int hash, int value) {
    if (!AcceptsCalls("SetInteger")) return;
    EnsureBound();
    if (int p = ParameterFor(hash, AnimatorParameterType::Int, "SetInteger"); p >= 0)
        values_[size_t(p)].i = value;
}

// Unlike the setters, the getters neither bind nor warn, and they don't check the parameter's
// type. The size check covers a call before values_ has been filled; the answer is then false or
// 0.
bool Animator::GetBool(int hash) const {
    const Compiled* c = compiled();
    int p = c ? c->FindParameter(hash) : -1;
    return p >= 0 && size_t(p) < values_.size() && values_[size_t(p)].b;
}

float Animator::GetFloat(int hash) const {
    const Compiled* c = compiled();
    int p = c ? c->FindParameter(hash) : -1;
    return p >= 0 && size_t(p) < values_.size() ? values_[size_t(p)].f : 0.0f;
}

int Animator::GetInteger(int hash) const {
    const Compiled* c = compiled();
    int p = c ? c->FindParameter(hash) : -1;
    return p >= 0 && size_t(p) < values_.size() ? values_[size_t(p)].i : 0;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!AcceptsCalls("Play")) return;
    EnsureBound();
    if (layer != -1 && layer != 0)
        Log::Warning("{0}.Play: there is one layer, not layer {1}", gameObject()->DebugName(), layer);
    int s = compiled()->FindState(stateHash);
    if (s < 0) {
        Log::Warning("{0}.Play: {1} has no state with hash {2}", gameObject()->DebugName(),
                     _controller->Describe(), stateHash);
        return;
    }
    // Play switches at once, without a blend. A negative, infinite or NaN start time becomes 0.
    EnterState(s, 0, std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    const Compiled* c = compiled();
    if (!c) return {};
    const Compiled::State& s = c->states[size_t(state_)];
    return {s.hash, time_, s.duration, s.loop};
}

bool Animator::IsInTransition(int) const {
    return blending_;
}

// A blend starts from out, the pose last written, and not from the old state's clip. A transition
// that interrupts another one therefore goes on from the mixture on show, without a jump.
void Animator::EnterState(int state, float duration, float normalizedTime) {
    if (duration > 0 && !slots_.empty()) {
        fromPose_.resize(slots_.size() * 4);
        for (size_t i = 0; i < slots_.size(); ++i)
            for (int k = 0; k < 4; ++k) fromPose_[i * 4 + size_t(k)] = slots_[i].out[k];
        blending_ = true;
        blendElapsed_ = 0;
        blendDuration_ = duration;
    } else {
        blending_ = false;
    }
    state_ = state;
    time_ = normalizedTime;
    // Lets the first window include its own start; otherwise an event at time 0 would be left out.
    freshState_ = true;
    ++generation_;
}

// Every condition must hold, so an empty list passes and leaves the decision to the exit time, if
// there is one.
bool Animator::ConditionsHold(const Compiled::Transition& t) const {
    const Compiled* c = compiled();
    for (const Compiled::Condition& cond : t.conditions) {
        const Value& v = values_[size_t(cond.parameter)];
        bool ok = false;
        switch (c->parameters[size_t(cond.parameter)].type) {
            case AnimatorParameterType::Trigger:
            case AnimatorParameterType::Bool:
                ok = cond.mode == AnimatorConditionMode::If ? v.b : !v.b;
                break;
            case AnimatorParameterType::Float:
                ok =
                    cond.mode == AnimatorConditionMode::Greater ? v.f > cond.threshold : v.f < cond.threshold;
                break;
            case AnimatorParameterType::Int:
                switch (cond.mode) {
                    case AnimatorConditionMode::Greater:
                        ok = float(v.i) > cond.threshold;
                        break;
                    case AnimatorConditionMode::Less:
                        ok = float(v.i) < cond.threshold;
                        break;
                    case AnimatorConditionMode::Equals:
                        // The threshold is a float, so it is rounded to the nearest integer before
                        // the comparison.
                        ok = v.i == int(std::lround(cond.threshold));
                        break;
                    default:
                        ok = v.i != int(std::lround(cond.threshold));
                        break;
                }
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const Compiled::Transition& t, float previous) const {
    const Compiled::State& s = compiled()->states[size_t(state_)];
    // Here the exit time is compared with the total time, so it stays reached: an exit time of 2
    // in a looping state holds from the end of the second loop onwards.
    if (!s.loop || t.exitTime >= 1.0f) return time_ + TimeSlack >= t.exitTime;
    // A looping state reaches a fractional exit time once per loop.
    float k = std::floor(time_ + TimeSlack - t.exitTime);
    // k is the latest loop whose exit point has been reached, and that point must lie in this
    // step. With exit time 0.75, a step from 1.70 to 1.80 gives k = 1 and 1.75 > 1.70, so it
    // counts; the next step, from 1.80 to 1.90, finds 1.75 behind it and does not.
    return k >= 0 && k + t.exitTime > previous + TimeSlack;
}

// Takes at most one transition a call. Those from any state come before the current state's own,
// and within each list the first that passes wins.
bool Animator::TryTransitions(float previous) {
    const Compiled* c = compiled();
    auto tryOne = [&](int index, bool fromAny) {
        const Compiled::Transition& t = c->transitions[size_t(index)];
        // Without this, a transition from any state whose conditions stay true would restart its
        // own target every frame.
        if (fromAny && t.to == state_ && !t.canTransitionToSelf) return false;
        if (!ConditionsHold(t)) return false;
        if (t.hasExitTime && !ExitTimeReached(t, previous)) return false;
        // Triggers are used up only when the transition is certain. One that fails on another
        // condition or on its exit time leaves them set for a later frame.
        for (const Compiled::Condition& cond : t.conditions)
            if (c->parameters[size_t(cond.parameter)].type == AnimatorParameterType::Trigger)
                values_[size_t(cond.parameter)].b = false;
        EnterState(t.to, t.duration, 0);
        return true;
    };
    for (int index : c->anyTransitions)
        if (tryOne(index, true)) return true;
    for (int index : c->states[size_t(state_)].transitions)
        if (tryOne(index, false)) return true;
    return false;
}

void Animator::CallEvent(const AnimationEvent& e) {
    // The receivers as they are now (a handler may add or remove components), in a buffer borrowed
    // from the animator so that events allocate nothing; a nested call finds it taken and makes its own.
    std::vector<std::pair<Component*, ObjectId>> receivers;
    receivers.swap(receivers_);
    receivers.clear();
    for (const auto& comp : gameObject()->components())
        receivers.emplace_back(comp.get(), comp->GetInstanceId());
    const ObjectId self = GetInstanceId();
    int called = 0;
    for (auto& [comp, id] : receivers) {
        // An earlier handler may have destroyed this component, so its id is checked before the
        // pointer is used.
        if (!ObjectTable::IsAlive(id)) continue;
        const TypeInfo* info = TypeRegistry::Find(comp->TypeName());
        const auto* method = info ? info->FindMethod(e.Function) : nullptr;
        if (!method) continue;
        ++called;
        Runtime::Current().Guard(comp, e.Function.c_str(), [&] { (*method)(*comp); });
    }
    if (!ObjectTable::IsAlive(self)) return;  // a handler destroyed the animator at once
    receivers_.swap(receivers);
    if (called == 0) {
        const Compiled::State& s = compiled()->states[size_t(state_)];
        Log::Error("{0}: animation event '{1}' of state '{2}' has no receiver on {3}",
                   _controller->Describe(), e.Function, s.name, gameObject()->DebugName());
    }
}

// Calls the events between two normalised times of the current state. Returns false as soon as a
// handler has destroyed or disabled the animator, entered a state or reset it, because the rest of
// the window then no longer applies.
bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const Compiled::State& s = compiled()->states[size_t(state_)];
    if (!s.clip || s.clip->Events().empty()) return true;
    const auto& events = s.clip->Events();
    const uint64_t generation = generation_;
    const ObjectId self = GetInstanceId();
    const int firstLoop = s.loop ? int(std::floor(from)) : 0;
    // A huge step fires each event at most once per loop, and no more than a few loops' worth.
    const int lastLoop = s.loop ? std::min(int(std::floor(to + TimeSlack)), firstLoop + 8) : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& e : events) {
            // Places the event on the unwrapped time line. A step from 1.9 to 2.1 scans loops 1
            // and 2, so an event at 0.95 fires as 1.95 and one at 0.05 as 2.05.
            float at = float(loop) + e.Time;
            // A window ending at 0.49995 already fires an event at 0.5, and the next one starts
            // beyond 0.50005 and leaves it out.
            bool after = includeFrom ? at >= from - TimeSlack : at > from + TimeSlack;
            if (!after || at > to + TimeSlack) continue;
            CallEvent(e);
            if (!ObjectTable::IsAlive(self) || !isActiveAndEnabled() || generation_ != generation)
                return false;
        }
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    EnsureBound();
    const Compiled* c = compiled();
    if (!c) return;
    const Compiled::State& s = c->states[size_t(state_)];
    const float previous = time_;
    const float step = deltaTime * _speed * s.speed;
    if (step > 0) {
        // A step of 0.1 s in a 2 s state adds 0.05. The sum is not wrapped: 2.25 in a looping
        // state is a quarter into its third loop.
        time_ += step / s.duration;
        bool fresh = freshState_;
        freshState_ = false;
        // After a false result previous may belong to a state that has been left, so transitions
        // are not tried in this step.
        if (!FireEvents(previous, time_, fresh)) {
            if (ObjectTable::IsAlive(GetInstanceId()) && isActiveAndEnabled()) WritePose();
            return;
        }
    }
    if (blending_) {
        // Uses the animator's speed but not the state's, so a slow or fast state does not stretch
        // or shorten the blend into it.
        blendElapsed_ += deltaTime * _speed;
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    // Also runs when step is 0, so a state with speed 0 can still be left through its conditions.
    TryTransitions(previous);
    WritePose();
}

// Leaves v as it was when the transform or the coloured component is gone.
void Animator::ReadSlot(const Slot& s, float* v) const {
    Transform* t = s.transform.Get();
    if (!t) return;
    Vector3 vec{0.0f};
    switch (s.kind) {
        case AnimatedProperty::Kind::LocalPosition:
            vec = t->localPosition();
            break;
        case AnimatedProperty::Kind::LocalRotation:
            vec = t->localEulerAngles();
            break;
        case AnimatedProperty::Kind::LocalScale:
            vec = t->localScale();
            break;
        case AnimatedProperty::Kind::Color: {
            if (!s.coloredComponent.Get()) return;
            Color col = s.colored->GetColor();
            v[0] = col.r, v[1] = col.g, v[2] = col.b, v[3] = col.a;
            return;
        }
    }
    v[0] = vec.x, v[1] = vec.y, v[2] = vec.z, v[3] = 0;
}

void Animator::WriteSlot(Slot& s, const float* value) {
    Transform* t = s.transform.Get();
    if (!t) return;
    float current[4] = {0, 0, 0, 0};
    // Starts from the live value so that components outside the mask keep what other code has set:
    // with mask 0x2 on a position, only y is replaced.
    ReadSlot(s, current);
    bool changed = false;
    for (int k = 0; k < 4; ++k) {
        if (!(s.mask & (1u << k))) continue;
        changed |= current[k] != value[k];
        current[k] = value[k];
    }
    // Remembers the whole value, changed or not, as the start of a later blend.
    for (int k = 0; k < 4; ++k) s.out[k] = current[k];
    // A pose that holds still causes no setter calls.
    if (!changed) return;
    Vector3 vec(current[0], current[1], current[2]);
    switch (s.kind) {
        case AnimatedProperty::Kind::LocalPosition:
            t->SetLocalPosition(vec);
            break;
        case AnimatedProperty::Kind::LocalRotation:
            t->SetLocalEulerAngles(vec);
            break;
        case AnimatedProperty::Kind::LocalScale:
            t->SetLocalScale(vec);
            break;
        case AnimatedProperty::Kind::Color:
            if (s.coloredComponent.Get())
                s.colored->SetColor(Color(current[0], current[1], current[2], current[3]));
            break;
    }
}

void Animator::WritePose() {
    const Compiled* c = compiled();
    if (!c || slots_.empty()) return;
    const Compiled::State& s = c->states[size_t(state_)];
    // A looping state samples the fraction of its time, so 2.25 reads a quarter in; any other
    // state stops at 1 and holds its last pose.
    const float seconds = (s.loop ? time_ - std::floor(time_) : std::min(time_, 1.0f)) * s.duration;
    // A member, not a thread_local: from a shared library every use of one is a call.
    std::vector<float>& target = target_;
    // Slots begin at rest and tracks then overwrite their components. A slot that this state has
    // no track for thus returns to rest instead of keeping the last state's value.
    target.resize(slots_.size() * 4);
    for (size_t i = 0; i < slots_.size(); ++i)
        for (int k = 0; k < 4; ++k) target[i * 4 + size_t(k)] = slots_[i].rest[k];
    for (const Compiled::Track& tr : s.tracks)
        target[size_t(tr.slot) * 4 + size_t(tr.component)] =
            tr.channel->Evaluate(tr.channelComponent, seconds);
    // 0.1 s into a 0.4 s blend, w is 0.25 and the pose is a quarter of the way to the new state.
    // Without a blend w is 1 and fromPose_, which may be empty, is not read.
    const float w = blending_ && blendDuration_ > 0 ? std::min(blendElapsed_ / blendDuration_, 1.0f) : 1.0f;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.bound) continue;
        float v[4];
        for (int k = 0; k < 4; ++k) {
            float to = target[i * 4 + size_t(k)];
            v[k] = w >= 1.0f ? to : fromPose_[i * 4 + size_t(k)] + (to - fromPose_[i * 4 + size_t(k)]) * w;
        }
        WriteSlot(slot, v);
    }
}

}  // namespace Engine
