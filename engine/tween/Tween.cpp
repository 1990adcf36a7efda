/*
 * Builds the ready-made tweens out of getter and setter pairs and forwards control calls to the
 * current TweenSystem. Each factory rejects an unusable target with an empty handle, then passes
 * the target to To as the owner. The lambdas hold raw pointers, which is sound only because the
 * system checks the owner before it reads or writes through them.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/IColored.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenHandle Tween::Start(Object* owner, std::unique_ptr<Motion> motion, TweenDef def) {
    return TweenSystem::Current().Add(owner, std::move(motion), std::move(def));
}

TweenHandle Tween::Move(Transform* target, const Vector3& to, TweenDef def) {
    if (!target) return {};
    return To<Vector3>(
        target, [target] { return target->position(); },
        [target](const Vector3& v) { target->SetPosition(v); }, to, std::move(def));
}

TweenHandle Tween::MoveLocal(Transform* target, const Vector3& to, TweenDef def) {
    if (!target) return {};
    return To<Vector3>(
        target, [target] { return target->localPosition(); },
        [target](const Vector3& v) { target->SetLocalPosition(v); }, to, std::move(def));
}

TweenHandle Tween::Scale(Transform* target, const Vector3& to, TweenDef def) {
    if (!target) return {};
    return To<Vector3>(
        target, [target] { return target->localScale(); },
        [target](const Vector3& v) { target->SetLocalScale(v); }, to, std::move(def));
}

// A null component yields null without a log line; only a live component lacking IColored is
// reported. The cast must be dynamic, since IColored is not a base of Component.
static IColored* AsColored(Component* c, const char* what) {
    auto* colored = dynamic_cast<IColored*>(c);
    if (c && !colored) Log::Error("Tween::{0}: {1} has no colour", what, c->DebugName());
    return colored;
}

TweenHandle Tween::ColorTo(Component* target, const Color& to, TweenDef def) {
    IColored* colored = AsColored(target, "ColorTo");
    if (!colored) return {};
    // The owner is the component itself, not the interface pointer, so the tween's lifetime check
    // covers what the lambdas captured.
    return To<Color>(
        target, [colored] { return colored->GetColor(); },
        [colored](const Color& c) { colored->SetColor(c); }, to, std::move(def));
}

TweenHandle Tween::Fade(Component* target, float alpha, TweenDef def) {
    IColored* colored = AsColored(target, "Fade");
    if (!colored) return {};
    return To<float>(
        target, [colored] { return colored->GetColor().a; },
        [colored](const float& a) {
            // The colour is read again on every step so that only alpha changes; red, green and
            // blue set by other code during the fade are kept.
            Color c = colored->GetColor();
            c.a = a;
            colored->SetColor(c);
        },
        alpha, std::move(def));
}

bool Tween::Kill(TweenHandle handle, bool complete) {
    return TweenSystem::Current().Kill(handle, complete);
}
bool Tween::IsActive(TweenHandle handle) {
    return TweenSystem::Current().IsActive(handle);
}
int Tween::ActiveCount() {
    return TweenSystem::Current().ActiveCount();
}

}  // namespace Engine
