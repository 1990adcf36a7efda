#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Component;
class Transform;

/// Names a running tween, to stop it or ask whether it still runs.
struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

/// How a tween runs.
struct TweenDef {
    float duration = 0;  ///< seconds from start to end value. [Limit: >= 0]
    Ease ease = Ease::OutQuad;
    float delay = 0;                   ///< seconds before the start value is taken and motion begins
    bool unscaledTime = false;         ///< run on unscaled frame time (menus while the game is paused)
    std::function<void()> onComplete;  ///< runs once, after the end value is set
};

/// Tweens move a value of a target to an end value over time. They advance once a frame after the
/// animators; a tween never advances in the frame it was made, so its completion callback always runs on
/// a later frame (a zero-length tween completes on the next one). The start value is taken when the
/// motion begins. A tween whose target is destroyed ends quietly: no more writes, no callback. Tweens
/// belong to no scene: one on a kept object survives scene loads.
class Tween {
public:
    /// World position.
    static TweenHandle Move(Transform* target, const Vector3& to, TweenDef def);
    static TweenHandle MoveLocal(Transform* target, const Vector3& to, TweenDef def);
    static TweenHandle Scale(Transform* target, const Vector3& to, TweenDef def);
    /// Colour of a component that implements IColored (renderers, sprites, UI images and texts).
    static TweenHandle ColorTo(Component* colored, const Color& to, TweenDef def);
    /// Opacity only (a canvas group's alpha, or the alpha of any IColored).
    static TweenHandle Fade(Component* colored, float alpha, TweenDef def);
    /// Any value of an object: `get` is read when the motion begins, `set` every frame. The tween
    /// ends quietly with `owner`. V is float, Vector2, Vector3, Vector4 or Color.
    template <class V>
    static TweenHandle To(Object* owner, std::function<V()> get, std::function<void(const V&)> set,
                          const V& to, TweenDef def);

    /// Stops a tween; with `complete` its end value is set and its callback runs now. False when it
    /// was not running.
    static bool Kill(TweenHandle handle, bool complete = false);
    static bool IsActive(TweenHandle handle);
    static int ActiveCount();

    /// A tween's motion, type-erased; engine-internal.
    struct Motion {
        virtual ~Motion() = default;
        /// Takes the start value; false when the target is gone.
        virtual bool Begin() = 0;
        virtual void Apply(float eased) = 0;
    };

private:
    static TweenHandle Start(Object* owner, std::unique_ptr<Motion> motion, TweenDef def);
};

namespace detail {
template <class V>
V LerpUnclamped(const V& a, const V& b, float t) {
    if constexpr (std::is_same_v<V, Color>)
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t);
    else
        return a + (b - a) * t;
}

template <class V>
struct ValueMotion final : Tween::Motion {
    std::function<V()> get;
    std::function<void(const V&)> set;
    V from{}, to{};
    bool Begin() override {
        from = get();
        return true;
    }
    void Apply(float eased) override { set(eased >= 1.0f ? to : LerpUnclamped(from, to, eased)); }
};
}  // namespace detail

template <class V>
TweenHandle Tween::To(Object* owner, std::function<V()> get, std::function<void(const V&)> set, const V& to,
                      TweenDef def) {
    auto m = std::make_unique<detail::ValueMotion<V>>();
    m->get = std::move(get);
    m->set = std::move(set);
    m->to = to;
    return Start(owner, std::move(m), std::move(def));
}

}  // namespace Engine
