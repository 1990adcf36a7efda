/*
 * Turns clip content into keyed data and samples it. A property name in JSON becomes a kind plus a
 * bit mask of driven components, and a key becomes a time with one value for each of those bits.
 * Validate checks the key order and value counts that Evaluate takes for granted. Key times are in
 * seconds, while event times are fractions of the clip.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <bit>

#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_ASSET(AnimationClip)

namespace {
struct PropertyName {
    const char* name;
    AnimatedProperty::Kind kind;
    const char* components;
};
// Rows must stay in the order of Kind, as ToString indexes the table by the enum's value. A
// letter's position in components is its bit in the mask.
constexpr PropertyName PropertyNames[] = {
    {"LocalPosition", AnimatedProperty::Kind::LocalPosition, "xyz"},
    {"LocalRotation", AnimatedProperty::Kind::LocalRotation, "xyz"},
    {"LocalScale", AnimatedProperty::Kind::LocalScale, "xyz"},
    {"Color", AnimatedProperty::Kind::Color, "rgba"},
};
}  // namespace

int AnimatedProperty::ComponentCount() const {
    return std::popcount(unsigned(mask));
}

// Splits the text at its first dot and looks the front part up in PropertyNames; out is written
// only on success. "LocalPosition.y" finds y at index 1 and gives mask 0x2, while a bare "Color"
// gives (1 << 4) - 1 = 0xF.
bool AnimatedProperty::Parse(const std::string& text, AnimatedProperty& out) {
    if (text == "Opacity") {
        out = {Kind::Color, 0x8};
        return true;
    }
    std::string base = text, part;
    if (auto dot = text.find('.'); dot != std::string::npos) {
        base = text.substr(0, dot);
        part = text.substr(dot + 1);
    }
    for (const PropertyName& p : PropertyNames) {
        if (base != p.name) continue;
        std::string comps = p.components;
        if (part.empty()) {
            out = {p.kind, uint8_t((1u << comps.size()) - 1)};
            return true;
        }
        if (part.size() != 1) return false;
        auto at = comps.find(part[0]);
        if (at == std::string::npos) return false;
        out = {p.kind, uint8_t(1u << at)};
        return true;
    }
    return false;
}

// A mask made by Parse is either full or a single bit, so the first set bit is enough to name the
// component.
std::string AnimatedProperty::ToString() const {
    if (kind == Kind::Color && mask == 0x8) return "Opacity";
    const PropertyName& p = PropertyNames[int(kind)];
    std::string comps = p.components;
    if (mask == (1u << comps.size()) - 1) return p.name;
    std::string out = p.name;
    for (size_t i = 0; i < comps.size(); ++i)
        if (mask & (1u << i)) return out + "." + comps[i];
    return out;
}

float AnimationChannel::Evaluate(int component, float seconds) const {
    if (Keys.empty()) return 0.0f;
    if (seconds <= Keys.front().time) return Keys.front().value[component];
    if (seconds >= Keys.back().time) return Keys.back().value[component];
    // Finds the first key later than seconds. The two end checks above ensure that another key
    // comes before it, so it - 1 is valid.
    auto it = std::upper_bound(Keys.begin(), Keys.end(), seconds,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *it;
    const AnimationKey& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (seconds - a.time) / span : 1.0f;
    // With keys of 10 at 1 s and 20 at 3 s, 1.5 s gives u = 0.25: Linear returns 12.5, Smooth
    // eases u to 0.15625 and returns 11.5625, Step stays at 10.
    switch (Interpolation) {
        case KeyInterpolation::Step:
            return a.value[component];
        case KeyInterpolation::Smooth:
            u = u * u * (3.0f - 2.0f * u);
            break;
        case KeyInterpolation::Linear:
            break;
    }
    return a.value[component] + (b.value[component] - a.value[component]) * u;
}

void AnimationClip::Validate(const AssetValidation& v) const {
    v.Require(Duration_ > 0, "Duration", "must be above 0");
    for (size_t c = 0; c < Channels_.size(); ++c) {
        const AnimationChannel& ch = Channels_[c];
        std::string where = "Channels/" + std::to_string(c);
        v.Require(!ch.Keys.empty(), where + "/Keys", "needs at least one key");
        for (size_t k = 0; k < ch.Keys.size(); ++k) {
            const AnimationKey& key = ch.Keys[k];
            std::string at = where + "/Keys/" + std::to_string(k);
            v.Require(key.count == ch.Property.ComponentCount(), at,
                      "needs " + std::to_string(ch.Property.ComponentCount()) + " value(s) for " +
                          ch.Property.ToString());
            // The 1e-6 leaves room for float rounding in a last key placed at the clip's end.
            v.Require(key.time >= 0 && key.time <= Duration_ + 1e-6f, at,
                      "time must lie within the clip's Duration");
            // Strictly increasing, as the binary search in Evaluate needs sorted keys.
            if (k > 0) v.Require(key.time > ch.Keys[k - 1].time, at, "times must increase");
        }
    }
    for (size_t e = 0; e < Events_.size(); ++e) {
        std::string where = "Events/" + std::to_string(e);
        v.Require(Events_[e].Time >= 0 && Events_[e].Time <= 1, where + "/Time",
                  "must lie in 0..1 (normalised)");
        v.Require(!Events_[e].Function.empty(), where + "/Function", "names no method");
        // Equal times pass here; such events fire in list order.
        if (e > 0)
            v.Require(Events_[e].Time >= Events_[e - 1].Time, where + "/Time",
                      "events must be in time order");
    }
}

namespace Serial {

void Codec<AnimatedProperty>::Read(const Json& j, AnimatedProperty& out, ReadContext& ctx) {
    if (!j.is_string() || !AnimatedProperty::Parse(j.get<std::string>(), out))
        ctx.Fail(
            "expected a property: LocalPosition, LocalRotation, LocalScale or Color, optionally with one "
            "component (\"LocalPosition.y\", \"Color.a\"), or Opacity; found " +
            (j.is_string() ? "'" + j.get<std::string>() + "'" : ReadContext::Describe(j)));
}

void Codec<AnimationKey>::Read(const Json& j, AnimationKey& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number())
        ctx.Fail("expected a key [time, value], found " + ReadContext::Describe(j));
    Codec<float>::Read(j[0], out.time, ctx);
    ReadContext::Scope scope(ctx, 1);
    // A bare number and a list of one both give count 1, so [0.5, 2] and [0.5, [2]] read the same,
    // and Write uses the shorter form for both.
    if (j[1].is_number()) {
        Codec<float>::Read(j[1], out.value[0], ctx);
        out.count = 1;
    } else {
        size_t n = 0;
        ReadFloats(j[1], out.value, 1, 4, n, ctx);
        out.count = int(n);
    }
}

Json Codec<AnimationKey>::Write(const AnimationKey& k, WriteContext&) {
    if (k.count == 1) return Json::array({k.time, k.value[0]});
    Json v = Json::array();
    for (int i = 0; i < k.count; ++i) v.push_back(k.value[i]);
    return Json::array({k.time, v});
}

}  // namespace Serial
}  // namespace Engine
