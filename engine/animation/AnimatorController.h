#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Enum.h"

namespace Engine {

AQ_ENUM(AnimatorParameterType, int, Float = 1, Int = 3, Bool = 4, Trigger = 9)
AQ_ENUM(AnimatorConditionMode, int, If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7)

/// A parameter's starting value: a number, or true/false (read as 1/0).
struct AnimatorValue {
    float value = 0;
};

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    AnimatorValue Default;
    AQ_RECORD(AnimatorParameter, Name, Type, Default)
};

/// If/IfNot test a bool or a trigger; Greater/Less a float or an int against `Threshold`;
/// Equals/NotEqual an int.
struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0;
    AQ_RECORD(AnimatorCondition, Parameter, Mode, Threshold)
};

/// From a state (or from "Any" state) to a state, when every condition holds and, with an exit time,
/// once the source state's normalised time reaches `ExitTime`. The triggers it tests are consumed when
/// it fires. `Duration` seconds of cross-fade.
struct AnimatorTransition {
    std::string From = "Any";
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1;               ///< normalised time of the source state. [Limit: >= 0]
    float Duration = 0;               ///< seconds. [Limit: >= 0]
    bool CanTransitionToSelf = true;  ///< for "Any" transitions: may restart the state it leads to
    AQ_RECORD(AnimatorTransition, From, To, Conditions, HasExitTime, ExitTime, Duration, CanTransitionToSelf)
};

/// A state plays one clip (none: a still state one second long) at `Speed`.
struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1;  ///< [Limit: >= 0]
    AQ_RECORD(AnimatorState, Name, Clip, Speed)
};

/// An animation state machine as content (content/animations/*.json, "$type": "AnimatorController"):
/// parameters, states with clips, the state it starts in and the transitions between them.
class AnimatorController : public DataAsset {
    AQ_ASSET(AnimatorController, DataAsset)
    std::vector<AnimatorParameter> Parameters_;
    std::vector<AnimatorState> States_;
    std::string DefaultState_;
    std::vector<AnimatorTransition> Transitions_;
    AQ_FIELDS(AQ_OPTIONAL(Parameters_), States_, DefaultState_, AQ_OPTIONAL(Transitions_))
public:
    /// The controller resolved for playing: indices instead of names, channels grouped by the
    /// property they drive.
    struct Compiled {
        struct Parameter {
            int hash;
            std::string name;
            AnimatorParameterType type;
            float defaultValue;
        };
        struct Condition {
            int parameter;
            AnimatorConditionMode mode;
            float threshold;
        };
        struct Transition {
            int to;
            std::vector<Condition> conditions;
            bool hasExitTime;
            float exitTime, duration;
            bool canTransitionToSelf;
        };
        /// One property of one object that some state drives, with the components any state drives.
        struct Slot {
            std::string path;
            AnimatedProperty::Kind kind;
            uint8_t mask;
        };
        /// One driven component of a slot in one state.
        struct Track {
            int slot;
            int component;  ///< 0..3 within the slot's value
            const AnimationChannel* channel;
            int channelComponent;  ///< index among the channel's own values
        };
        struct State {
            int hash;
            std::string name;
            const AnimationClip* clip;
            float speed, duration;
            bool loop;
            std::vector<int> transitions;
            std::vector<Track> tracks;
        };
        std::vector<Parameter> parameters;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<int> anyTransitions;
        std::vector<Slot> slots;
        int defaultState = 0;

        int FindParameter(int hash) const;
        int FindState(int hash) const;
    };

    const std::vector<AnimatorParameter>& Parameters() const { return Parameters_; }
    const std::vector<AnimatorState>& States() const { return States_; }
    const std::string& DefaultState() const { return DefaultState_; }
    const std::vector<AnimatorTransition>& Transitions() const { return Transitions_; }

    /// Checks names, references and condition modes, and compiles.
    void Validate(const AssetValidation& v) const override;
    /// The compiled form (compiled on first use when Validate has not run).
    const Compiled& compiled() const;
    /// "<file>" of the asset, for messages.
    std::string Describe() const {
        return assetPath().empty() ? std::string("an inline AnimatorController") : assetPath();
    }

private:
    mutable std::shared_ptr<const Compiled> compiled_;
};

namespace Serial {
template <>
struct Codec<AnimatorValue> {
    static void Read(const Json& j, AnimatorValue& out, ReadContext& ctx) {
        if (j.is_boolean())
            out.value = j.get<bool>() ? 1.0f : 0.0f;
        else
            Codec<float>::Read(j, out.value, ctx);
    }
    static Json Write(const AnimatorValue& v, WriteContext&) { return v.value; }
};
}  // namespace Serial

}  // namespace Engine
