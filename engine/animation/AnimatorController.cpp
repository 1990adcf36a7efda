/*
 * Turns a controller's authored parameters, states and transitions, which refer to each other by
 * name, into the index-based form that an Animator plays from. Compile works in a fixed order:
 * parameters and states first, because transitions are resolved against both, then the slots that
 * merge what the clips drive. Validate runs it with the caller's checker and stores the result;
 * compiled() returns that result, or builds it on first use with a checker of its own.
 */
#include "engine/animation/AnimatorController.h"

#include <set>

#include "engine/animation/Animator.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_ASSET(AnimatorController)

int AnimatorController::Compiled::FindParameter(int hash) const {
    // Gives the first match, or -1 when no parameter has the hash; test the result before indexing
    // with it.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return int(i);
    return -1;
}

int AnimatorController::Compiled::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return int(i);
    return -1;
}

namespace {

// A trigger can only be tested for being set, so it takes If but not IfNot. A float takes no
// equality test; Equals and NotEqual are for an int.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    switch (type) {
        case T::Trigger:
            return mode == M::If;
        case T::Bool:
            return mode == M::If || mode == M::IfNot;
        case T::Float:
            return mode == M::Greater || mode == M::Less;
        case T::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    // Reached only when the type holds a number outside the enum; no mode fits it.
    return false;
}

std::shared_ptr<const AnimatorController::Compiled> Compile(const AnimatorController& c,
                                                            const AssetValidation& v) {
    auto out = std::make_shared<AnimatorController::Compiled>();
    // Uniqueness is checked on the hash, not the text, because lookups compare hashes alone: two
    // different names that hash alike also count as listed twice.
    std::set<int> hashes;
    for (size_t i = 0; i < c.Parameters().size(); ++i) {
        const AnimatorParameter& p = c.Parameters()[i];
        std::string where = "Parameters/" + std::to_string(i) + "/Name";
        v.Require(!p.Name.empty(), where, "a parameter needs a name");
        int hash = Animator::StringToHash(p.Name);
        v.Require(hashes.insert(hash).second, where, "'" + p.Name + "' is listed twice");
        out->parameters.push_back({hash, p.Name, p.Type, p.Default.value});
    }

    // Emptied so that a state may share its name with a parameter; the two are looked up in
    // separate lists.
    hashes.clear();
    for (size_t i = 0; i < c.States().size(); ++i) {
        const AnimatorState& s = c.States()[i];
        std::string where = "States/" + std::to_string(i);
        // 'Any' is reserved because a transition's From uses it to mean no particular source
        // state.
        v.Require(!s.Name.empty() && s.Name != "Any", where + "/Name",
                  "a state needs a name other than 'Any'");
        int hash = Animator::StringToHash(s.Name);
        v.Require(hashes.insert(hash).second, where + "/Name", "'" + s.Name + "' is listed twice");
        v.Require(s.Speed >= 0, where + "/Speed", "must not be negative");
        // The clip is a bare pointer here; the shared pointer in the controller's States is what
        // keeps it alive. Without a clip, normalised time is measured against one second and does
        // not loop.
        AnimatorController::Compiled::State state{
            hash, s.Name, s.Clip.get(), s.Speed, s.Clip ? s.Clip->Duration() : 1.0f, s.Clip && s.Clip->Loop(),
            {},   {}};
        out->states.push_back(std::move(state));
    }
    v.Require(!out->states.empty(), "States", "a controller needs at least one state");

    auto stateIndex = [&](const std::string& name) { return out->FindState(Animator::StringToHash(name)); };
    // An empty name selects the first listed state.
    if (c.DefaultState().empty()) {
        out->defaultState = 0;
    } else {
        out->defaultState = stateIndex(c.DefaultState());
        v.Require(out->defaultState >= 0, "DefaultState", "no state is named '" + c.DefaultState() + "'");
    }

    for (size_t i = 0; i < c.Transitions().size(); ++i) {
        const AnimatorTransition& t = c.Transitions()[i];
        std::string where = "Transitions/" + std::to_string(i);
        // -1 marks an 'Any' source and later routes the transition to anyTransitions instead of
        // one state's own list.
        int from = t.From == "Any" ? -1 : stateIndex(t.From);
        v.Require(t.From == "Any" || from >= 0, where + "/From", "no state is named '" + t.From + "'");
        int to = stateIndex(t.To);
        v.Require(to >= 0, where + "/To", "no state is named '" + t.To + "'");
        // With neither, nothing would hold the transition back.
        v.Require(t.HasExitTime || !t.Conditions.empty(), where,
                  "a transition needs conditions or an exit time");
        v.Require(t.ExitTime >= 0, where + "/ExitTime", "must not be negative");
        v.Require(t.Duration >= 0, where + "/Duration", "must not be negative");
        AnimatorController::Compiled::Transition ct{to,         {},         t.HasExitTime,
                                                    t.ExitTime, t.Duration, t.CanTransitionToSelf};
        for (size_t k = 0; k < t.Conditions.size(); ++k) {
            const AnimatorCondition& cond = t.Conditions[k];
            std::string at = where + "/Conditions/" + std::to_string(k);
            int p = out->FindParameter(Animator::StringToHash(cond.Parameter));
            v.Require(p >= 0, at + "/Parameter", "no parameter is named '" + cond.Parameter + "'");
            // The message is built even when the mode fits, and it indexes the parameters with p,
            // so p must be valid by this line.
            v.Require(ModeFits(out->parameters[size_t(p)].type, cond.Mode), at + "/Mode",
                      EnumInfo<AnimatorConditionMode>::ToString(cond.Mode) + " does not apply to a " +
                          EnumInfo<AnimatorParameterType>::ToString(out->parameters[size_t(p)].type) +
                          " parameter");
            ct.conditions.push_back({p, cond.Mode, cond.Threshold});
        }
        // Taken before the push, so it is the position the new transition will have.
        int index = int(out->transitions.size());
        out->transitions.push_back(std::move(ct));
        if (from < 0)
            out->anyTransitions.push_back(index);
        else
            out->states[size_t(from)].transitions.push_back(index);
    }

    // Slots: one per (path, property kind), with the union of the components any state drives.
    for (size_t si = 0; si < c.States().size(); ++si) {
        const AnimationClip* clip = c.States()[si].Clip.get();
        if (!clip) continue;
        for (const AnimationChannel& ch : clip->Channels()) {
            int slot = -1;
            for (size_t k = 0; k < out->slots.size(); ++k)
                if (out->slots[k].path == ch.Path && out->slots[k].kind == ch.Property.kind) slot = int(k);
            if (slot < 0) {
                slot = int(out->slots.size());
                out->slots.push_back({ch.Path, ch.Property.kind, 0});
            }
            // The mask gathers components across states: if one state drives component 0 (mask 1)
            // and another drives 1 and 2 (mask 6), the slot ends with mask 7, while each state's
            // tracks list only its own.
            out->slots[size_t(slot)].mask |= ch.Property.mask;
            // Counts driven components only: a channel with mask 6 gives component 1 the index 0
            // and component 2 the index 1.
            int own = 0;
            for (int comp = 0; comp < 4; ++comp) {
                if (!(ch.Property.mask & (1u << comp))) continue;
                out->states[si].tracks.push_back({slot, comp, &ch, own++});
            }
        }
    }
    return out;
}

}  // namespace

void AnimatorController::Validate(const AssetValidation& v) const {
    // Replaces an earlier result, so a reference taken from compiled() before this call must not
    // be used after it.
    compiled_ = Compile(*this, v);
}

const AnimatorController::Compiled& AnimatorController::compiled() const {
    if (!compiled_) compiled_ = Compile(*this, AssetValidation(Describe()));
    return *compiled_;
}

}  // namespace Engine
