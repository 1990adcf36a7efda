#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

class IColored;

/// What a layer of an animator plays now.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0;  ///< 0 at the start; past 1 after the first loop or the end of a clip
    float length = 0;          ///< seconds of the clip
    bool loop = false;
    bool IsName(int hash) const { return hash == shortNameHash; }
};

/// Plays an AnimatorController on its object: advances once a frame in the animation phase (after
/// the routines), fires the animation events of the state it plays, takes the transitions whose
/// conditions hold and writes the pose of every property the controller's states drive (a property
/// that the current state does not drive returns to the value it had when the animator bound).
///
/// - SetTrigger latches until a transition that tests it fires; ResetTrigger clears it.
/// - speed 0 freezes the clip and fires no events; the enabled flag off freezes the pose entirely.
/// - On an object that is not active, SetTrigger/SetBool/SetFloat/SetInteger/Play are ignored; when
///   the object is deactivated the animator returns to its default state with its parameters reset,
///   so it starts there when the object is active again.
/// - An animation event calls the named method (AQ_METHODS) on every component of the object that
///   lists it; a handler may deactivate the object or change the state: the rest of the frame's
///   events of the old state are then dropped.
class Animator final : public Behaviour {
    AQ_COMPONENT(Animator, Behaviour)
    std::shared_ptr<const AnimatorController> _controller;  ///< {"$asset": "animations/X.json"}
    float _speed = 1;                                       ///< playback speed factor. [Limit: >= 0]
    AQ_FIELDS(_controller, _speed)
public:
    /// Hash of a parameter or state name (32-bit FNV-1a); the same at compile time and run time.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= uint8_t(c);
            h *= 16777619u;
        }
        return int(h);
    }

    ~Animator() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    /// Plays another controller from its default state (the old one's pose is restored first).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    bool GetBool(int hash) const;
    float GetFloat(int hash) const;
    int GetInteger(int hash) const;

    /// Jumps to a state at a normalised time (0 = its start), without a cross-fade; its events from
    /// that time on fire as it plays. Layer -1 or 0 (there is one layer).
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    /// Restores the bound pose, binds the controller's paths anew and returns to the default state with
    /// the parameters reset.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    /// The animation phase: advances by `deltaTime` seconds (times the speeds). Engine-internal.
    void Advance(float deltaTime);

private:
    struct Slot {
        Ref<Transform> transform;
        Ref<Component> coloredComponent;
        IColored* colored = nullptr;
        AnimatedProperty::Kind kind{};
        uint8_t mask = 0;
        bool bound = false;
        float rest[4] = {0, 0, 0, 0};
        float out[4] = {0, 0, 0, 0};
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    const AnimatorController::Compiled* compiled() const {
        return _controller ? &_controller->compiled() : nullptr;
    }
    void EnsureBound();
    void Bind();
    void RestoreRestPose();
    void ResetState();
    void EnterState(int state, float duration, float normalizedTime);
    int ParameterFor(int hash, AnimatorParameterType type, const char* call) const;
    bool AcceptsCalls(const char* call) const;
    bool ConditionsHold(const AnimatorController::Compiled::Transition& t) const;
    bool ExitTimeReached(const AnimatorController::Compiled::Transition& t, float previous) const;
    bool TryTransitions(float previous);
    /// Fires the events of the current state between two normalised times; false when a handler
    /// changed the state or switched the animator off.
    bool FireEvents(float from, float to, bool includeFrom);
    void CallEvent(const AnimationEvent& e);
    void WritePose();
    void ReadSlot(const Slot& s, float* value) const;
    void WriteSlot(Slot& s, const float* value);

    bool bound_ = false;
    std::vector<Slot> slots_;
    std::vector<Value> values_;
    int state_ = 0;
    float time_ = 0;          // normalised, unclamped
    bool freshState_ = true;  // events at the entry time still due
    uint64_t generation_ = 0;
    bool blending_ = false;
    float blendElapsed_ = 0, blendDuration_ = 0;
    std::vector<float> fromPose_;                             // 4 per slot
    std::vector<float> target_;                               // WritePose's buffer, 4 per slot
    std::vector<std::pair<Component*, ObjectId>> receivers_;  // CallEvent's buffer
};

}  // namespace Engine
