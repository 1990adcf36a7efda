#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/serialize/Codec.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Enum.h"

namespace Engine {

/// How a channel's value goes from one key to the next.
AQ_ENUM(KeyInterpolation, int, Linear = 0, Smooth = 1, Step = 2)

/// The value a channel drives: a property of an object's transform or its colour, all components
/// ("LocalScale") or one ("LocalPosition.y", "Color.a"). "Opacity" is "Color.a".
struct AnimatedProperty {
    enum class Kind : uint8_t { LocalPosition, LocalRotation, LocalScale, Color };
    Kind kind = Kind::LocalPosition;
    uint8_t mask = 0x7;  ///< components driven: bit 0 = x/r ... bit 3 = a
    int ComponentCount() const;
    /// "LocalPosition", "LocalRotation" (Euler degrees), "LocalScale", "Color", each optionally with
    /// ".x"/".y"/".z" (".r"/".g"/".b"/".a" for Color), or "Opacity"; false for anything else.
    static bool Parse(const std::string& text, AnimatedProperty& out);
    std::string ToString() const;
    bool operator==(const AnimatedProperty&) const = default;
};

/// One key: a time in seconds and one value per driven component. JSON: [time, value] where value is
/// a number for one component, else an array.
struct AnimationKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
    int count = 0;
};

/// Keys driving one property of the animated object or of a descendant named by `Path` ("" = itself,
/// "Model/Body" = a path of child names).
struct AnimationChannel {
    std::string Path;
    AnimatedProperty Property;
    std::vector<AnimationKey> Keys;
    KeyInterpolation Interpolation = KeyInterpolation::Linear;
    AQ_RECORD(AnimationChannel, Path, Property, Keys, Interpolation)

    /// Component `component` (0-based among the driven ones) at `seconds`; the end keys hold outside.
    float Evaluate(int component, float seconds) const;
};

/// Calls the method `Function` on the components of the animated object when the clip passes `Time`
/// (normalised: 0 = start, 1 = end).
struct AnimationEvent {
    float Time = 0;
    std::string Function;
    AQ_RECORD(AnimationEvent, Time, Function)
};

/// A clip: keyed channels over `Duration` seconds, played once (holding its last pose) or looped, with
/// events. Content: content/animations/**.json ("$type": "AnimationClip") or inline in a controller.
class AnimationClip : public DataAsset {
    AQ_ASSET(AnimationClip, DataAsset)
    float Duration_ = 1;  ///< seconds. [Limit: > 0]
    bool Loop_ = false;
    std::vector<AnimationChannel> Channels_;
    std::vector<AnimationEvent> Events_;
    // A clip without channels only times its events.
    AQ_FIELDS(Duration_, AQ_OPTIONAL(Loop_), AQ_OPTIONAL(Channels_), AQ_OPTIONAL(Events_))
public:
    float Duration() const { return Duration_; }
    bool Loop() const { return Loop_; }
    const std::vector<AnimationChannel>& Channels() const { return Channels_; }
    /// In ascending time.
    const std::vector<AnimationEvent>& Events() const { return Events_; }
    void Validate(const AssetValidation& v) const override;
};

namespace Serial {
template <>
struct Codec<AnimatedProperty> {
    static void Read(const Json& j, AnimatedProperty& out, ReadContext& ctx);
    static Json Write(const AnimatedProperty& p, WriteContext&) { return p.ToString(); }
};
template <>
struct Codec<AnimationKey> {
    static void Read(const Json& j, AnimationKey& out, ReadContext& ctx);
    static Json Write(const AnimationKey& k, WriteContext&);
};
}  // namespace Serial

}  // namespace Engine
