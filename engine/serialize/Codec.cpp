/*
 * Reads and writes rotations, colours, curves, layer masks and object references as JSON, and
 * builds the error text that the templates in the header share. A reader checks the shape of the
 * JSON, passes numbers through ReadFloats and CheckedNumber, and reports a problem through
 * ReadContext::Fail, which throws with the file and current path. That path is kept by Scope
 * objects, which push a segment and pop it when they end. For clones, RefTo and ReadExternal are
 * the two ends of one list of outside objects.
 */
#include "engine/serialize/Codec.h"

#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

namespace Engine::Serial {

// Joins the open scopes: "layers", "2", "size" give "/layers/2/size". The document's root is "/".
std::string ReadContext::Path() const {
    std::string p;
    for (auto& s : path) p += "/" + s;
    return p.empty() ? "/" : p;
}

void ReadContext::Fail(const std::string& message) const {
    FailAt(Path(), message);
}

void ReadContext::FailAt(const std::string& where, const std::string& message) const {
    throw ContentError(file + ": " + where + ": " + message);
}

void ReadContext::Repair(const std::string& message) {
    // Fail does not return, so repairs is set on the next line.
    if (!repairs) Fail(message);
    repairs->push_back(file + ": " + Path() + ": " + message);
}

std::string ReadContext::Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// "speed_" becomes "speed", while "_sprite" keeps its leading underscore and a lone "_" is left as
// it is.
std::string FieldKey(const char* memberName) {
    std::string k(memberName);
    if (k.size() > 1 && k.back() == '_') k.pop_back();
    return k;
}

bool IsCommentKey(const std::string& key) {
    return key.starts_with("//") || key == "$comment";
}

double CheckedNumber(double d, double max, ReadContext& ctx) {
    // The finite test is needed beside the range test, because a comparison with NaN is false and
    // would let it through.
    if (!std::isfinite(d) || std::fabs(d) > max) {
        char text[96];
        std::snprintf(text, sizeof text, "expected a number from %g to %g, found %g", -max, max, d);
        ctx.Fail(text);
    }
    return d;
}

// `out` must have room for maxCount floats. Entries past `count` are not touched, so defaults the
// caller put there survive.
void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t& count,
                ReadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        std::string want = minCount == maxCount
                               ? std::to_string(minCount)
                               : std::to_string(minCount) + " to " + std::to_string(maxCount);
        ctx.Fail("expected an array of " + want + " numbers, found " + ReadContext::Describe(j));
    }
    count = j.size();
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers in the array");
        // Opened after the type test: a non-number is reported at the array's path, a number out
        // of range at its own index.
        ReadContext::Scope scope(ctx, i);
        out[i] = float(CheckedNumber(j[i].get<double>(), double(std::numeric_limits<float>::max()), ctx));
    }
}

// Three numbers are angles for Math::Euler; four are a quaternion as x, y, z, w.
void Codec<Quaternion>::Read(const Json& j, Quaternion& out, ReadContext& ctx) {
    float f[4];
    size_t n = 0;
    ReadFloats(j, f, 3, 4, n, ctx);
    if (n == 3)
        out = Math::Euler(f[0], f[1], f[2]);
    else {
        // The constructor takes w first while the file has it last, so [0, 0, 0, 2] has w = 2 and
        // length 2, and is stored as the identity with w = 1.
        Quaternion q(f[3], f[0], f[1], f[2]);
        float len = glm::length(q);
        if (len < 1e-6f) ctx.Fail("a zero quaternion is not a rotation");
        out = q / len;
    }
}

Json Codec<Quaternion>::Write(const Quaternion& q, WriteContext&) {
    return Json::array({q.x, q.y, q.z, q.w});
}

void Codec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        if (!Color::TryParseHex(j.get<std::string>(), out))
            ctx.Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    // Alpha starts at 1, so a colour of three numbers is opaque.
    float f[4] = {0, 0, 0, 1};
    size_t n = 0;
    ReadFloats(j, f, 3, 4, n, ctx);
    out = Color(f[0], f[1], f[2], f[3]);
}

Json Codec<Color>::Write(const Color& c, WriteContext&) {
    return Json::array({c.r, c.g, c.b, c.a});
}

void Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, ReadContext& ctx) {
    const Json* keys = &j;
    if (j.is_object()) {
        if (!j.contains("keys")) ctx.Fail("expected {\"keys\": [[time, value, inTangent, outTangent], ...]}");
        keys = &j["keys"];
    }
    if (!keys->is_array()) ctx.Fail("expected an array of keys, found " + ReadContext::Describe(*keys));
    std::vector<AnimationCurve::Key> list;
    // Remembers which keys gave tangents, since tangents written as zero must be kept and cannot
    // be told from omitted ones by value.
    std::vector<bool> hasTangents;
    for (size_t i = 0; i < keys->size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        float f[4] = {0, 0, 0, 0};
        size_t n = 0;
        ReadFloats((*keys)[i], f, 2, 4, n, ctx);
        // ReadFloats accepts any count from 2 to 4, so three numbers have to be refused here.
        if (n == 3) ctx.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        list.push_back({f[0], f[1], f[2], f[3]});
        hasTangents.push_back(n == 4);
    }
    // Equal times are allowed, which makes a step. The check runs outside the key scopes, so the
    // error names the curve and not a key.
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].time < list[i - 1].time) ctx.Fail("keys must be in time order");
    // Keys written as [time, value] get straight-line tangents.
    for (size_t i = 0; i < list.size(); ++i) {
        if (hasTangents[i]) continue;
        // Two keys at the same time give slope 0 instead of a division by zero.
        auto slope = [&](size_t a, size_t b) {
            float dt = list[b].time - list[a].time;
            return dt > 0 ? (list[b].value - list[a].value) / dt : 0.0f;
        };
        // For keys [0, 0], [2, 4], [3, 4] the middle one gets inTangent 4 / 2 = 2 and outTangent 0
        // / 1 = 0. The outer side of the first and last key has no neighbour and gets 0.
        list[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        list[i].outTangent = i + 1 < list.size() ? slope(i, i + 1) : 0.0f;
    }
    out = AnimationCurve(std::move(list));
}

Json Codec<AnimationCurve>::Write(const AnimationCurve& c, WriteContext&) {
    Json a = Json::array();
    // Four numbers per key, so reading them back keeps the tangents instead of deriving them
    // again.
    for (auto& k : c.keys()) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return a;
}

void Codec<LayerMask>::Read(const Json& j, LayerMask& out, ReadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // -1 is every layer, as 0xFFFFFFFF.
        long long bits = -2;
        // The starting -2 marks a value out of range: an unsigned number above 0xFFFFFFFF leaves
        // it in place and fails below. Cast directly, 18446744073709551615 would become -1 and
        // pass as every layer.
        if (!j.is_number_unsigned())
            bits = j.get<long long>();
        else if (j.get<unsigned long long>() <= 0xFFFFFFFFull)
            bits = (long long)j.get<unsigned long long>();
        if (bits < -1 || bits > 0xFFFFFFFFll) ctx.Fail("expected a layer mask from 0 to 4294967295 (or -1)");
        out = LayerMask(uint32_t(bits));
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a layer mask as an integer or a list of layer names");
    uint32_t bits = 0;
    for (auto& e : j) {
        if (!e.is_string()) ctx.Fail("expected layer names");
        int layer = Layers::NameToLayer(e.get<std::string>());
        if (layer < 0) ctx.Fail("no layer is named '" + e.get<std::string>() + "'");
        // Layer 3 sets the value 8. A name listed twice changes nothing, and an empty list gives
        // an empty mask.
        bits |= 1u << layer;
    }
    out = LayerMask(bits);
}

Json Codec<LayerMask>::Write(const LayerMask& m, WriteContext&) {
    // No layers and every layer are written as numbers, which do not depend on how many layers
    // have names.
    if (m.value == 0xFFFFFFFFu || m.value == 0) return m.value;
    Json a = Json::array();
    for (int i = 0; i < 32; ++i) {
        if (!m.Contains(i)) continue;
        const std::string& name = Layers::LayerToName(i);
        // A name list could not carry a layer without a name, so the whole mask is written as a
        // number instead.
        if (name.empty()) return m.value;
        a.push_back(name);
    }
    return a;
}

// The caller must have checked that "$ext" is present. Codec<Ref<T>> accepts a null result and
// makes no type error of it.
Object* ReadExternal(const Json& j, ReadContext& ctx) {
    if (!ctx.external || !j["$ext"].is_number_integer())
        ctx.Fail("an outside reference is only valid in a clone");
    long long i = j["$ext"].get<long long>();
    if (i < 0 || size_t(i) >= ctx.external->size()) ctx.Fail("outside reference out of range");
    return ObjectTable::Find((*ctx.external)[size_t(i)]);
}

// Pass a null component to refer to the GameObject itself. An object without an entry in `ids` is
// outside the document.
Json WriteContext::RefTo(const GameObject* target, const Component* component) {
    auto it = ids.find(target);
    if (it == ids.end()) {
        if (external) {
            Json j;
            const Object* o = component ? static_cast<const Object*>(component) : target;
            // Taken before the push, so it is the index the new entry is about to get. An object
            // referred to twice is listed twice.
            j["$ext"] = external->size();
            external->push_back(o->GetInstanceId());
            return j;
        }
        Log::Warning("A reference to {0} outside the saved objects was written as null", target->DebugName());
        return Json();
    }
    Json j;
    j["$ref"] = it->second;
    // The transform needs no "component": PickOn tries it before the other components.
    if (component && component != target->transform()) {
        j["component"] = component->TypeName();
        // Counts the components of the same type ahead of this one, as PickOn does when reading:
        // the second of two gets 1. Index 0 is left out because the reader assumes it.
        int index = 0;
        for (auto& c : target->components()) {
            if (c.get() == component) break;
            if (std::string(c->TypeName()) == component->TypeName()) ++index;
        }
        if (index > 0) j["index"] = index;
    }
    return j;
}

}  // namespace Engine::Serial
