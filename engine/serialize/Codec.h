#pragma once
// Reading and writing field values as JSON. Codec<T> is specialised per kind of value; modules add
// their own (`template <> struct Engine::Serial::Codec<MyType>`).
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Reflection.h"
#include "engine/serialize/Template.h"

namespace Engine::Serial {

/// State of one document being read: the file and JSON path for errors, object ids for references,
/// and the reference fix-ups that run once every object exists.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file(std::move(file)) {}
    std::string file;
    std::vector<std::string> path;
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<std::function<void()>> fixups;
    std::vector<Component*> created;
    /// Every object built so far, to undo a build that fails halfway.
    std::vector<ObjectId> objects;
    /// Objects outside the document that a clone refers to ({"$ext": n}).
    const std::vector<ObjectId>* external = nullptr;
    /// Tolerant reading, for saved records that must be repaired rather than refused: when set, a value
    /// that cannot be read keeps what it held (an array entry is dropped), unknown and missing fields
    /// are skipped, and each problem is added here as "<file>: <json path>: <message>" instead of
    /// being thrown. Content is read strictly (null).
    std::vector<std::string>* repairs = nullptr;

    std::string Path() const;
    /// Throws ContentError "<file>: <json path>: <message>".
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(const std::string& where, const std::string& message) const;
    static std::string Describe(const Json& j);
    /// Runs `read`; in tolerant mode a ContentError it throws is noted as a repair and false returned.
    template <class F>
    bool Tolerate(F&& read) {
        if (!repairs) {
            read();
            return true;
        }
        try {
            read();
            return true;
        } catch (const ContentError& e) {
            repairs->push_back(e.what());
            return false;
        }
    }
    /// Notes a problem at the current path: a repair in tolerant mode, a ContentError otherwise.
    void Repair(const std::string& message);

    class Scope {
    public:
        Scope(ReadContext& c, std::string segment) : c_(c) { c_.path.push_back(std::move(segment)); }
        Scope(ReadContext& c, size_t index) : c_(c) { c_.path.push_back(std::to_string(index)); }
        ~Scope() { c_.path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& c_;
    };
};

/// State of one document being written: ids of the objects inside it and, for clones, the list of
/// outside objects referred to.
class WriteContext {
public:
    std::unordered_map<const GameObject*, std::string> ids;
    std::vector<ObjectId>* external = nullptr;
    /// {"$ref": id, "component": type, "index": n} inside the document, {"$ext": n} for a clone,
    /// null (with a warning) otherwise.
    Json RefTo(const GameObject* target, const Component* component);
};

template <class T, class Enable = void>
struct Codec;

template <class T>
void Read(const Json& j, T& out, ReadContext& ctx) {
    Codec<T>::Read(j, out, ctx);
}
template <class T>
Json Write(const T& value, WriteContext& ctx) {
    return Codec<T>::Write(value, ctx);
}

/// The serialized name of a member: its name without one trailing underscore.
std::string FieldKey(const char* memberName);
/// Keys that are comments ("//..." or "$comment") are skipped everywhere.
bool IsCommentKey(const std::string& key);

template <class T>
struct FieldInfo {
    std::string name;
    FieldUse use = FieldUse::Required;
    std::function<void(const Json&, T&, ReadContext&)> read;
    std::function<Json(const T&, WriteContext&)> write;
};

/// The reflected fields of T, built once from T::ReflectFields.
template <class T>
class FieldList {
public:
    static const FieldList& Get() {
        static const FieldList list = [] {
            FieldList l;
            T::template ReflectFields<FieldList>(l);
            return l;
        }();
        return list;
    }
    template <class C, class M>
    void Field(const char* memberName, M C::*member, FieldUse use = FieldUse::Required) {
        M T::*m = member;
        fields.push_back({FieldKey(memberName), use,
                          [m](const Json& j, T& o, ReadContext& c) { Read(j, o.*m, c); },
                          [m](const T& o, WriteContext& c) { return Write(o.*m, c); }});
    }
    const FieldInfo<T>* Find(const std::string& key) const {
        for (auto& f : fields)
            if (f.name == key) return &f;
        return nullptr;
    }
    std::vector<FieldInfo<T>> fields;
};

template <class T>
concept HasFields = requires(FieldList<T>& r) {
    T::template ReflectFields<FieldList<T>>(r);
};

template <class T>
constexpr const char* TypeNameOf() {
    if constexpr (requires { T::StaticTypeName; })
        return T::StaticTypeName;
    else
        return "record";
}

/// Reads every key of `j` into the fields of `obj`; unknown keys are errors. Keys that `reserved`
/// accepts (like "$type") are skipped. In tolerant mode each field is read on its own (one that fails
/// keeps its value) and a missing field is noted.
template <class T>
void ReadFields(const Json& j, T& obj, ReadContext& ctx, bool (*reserved)(const std::string&) = nullptr) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + ReadContext::Describe(j));
    const auto& list = FieldList<T>::Get();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (IsCommentKey(key) || (reserved && reserved(key))) continue;
        const FieldInfo<T>* f = list.Find(key);
        if (!f) {
            ctx.Repair("unknown field '" + key + "' for " + std::string(TypeNameOf<T>()));
            continue;
        }
        ReadContext::Scope scope(ctx, key);
        ctx.Tolerate([&] { f->read(*it, obj, ctx); });
    }
    if (ctx.repairs)
        for (auto& f : list.fields)
            if (!j.contains(f.name)) ctx.Repair("missing field '" + f.name + "'");
}

/// A data asset must name every field of its class that is not AQ_OPTIONAL (null counts as named: an
/// explicit empty value); the first one missing fails at its own path.
template <class T>
void RequireFields(const Json& j, ReadContext& ctx) {
    if constexpr (HasFields<T>) {
        for (const auto& f : FieldList<T>::Get().fields) {
            if (f.use == FieldUse::Optional || j.contains(f.name)) continue;
            ReadContext::Scope scope(ctx, f.name);
            ctx.Fail(std::string("missing: every ") + TypeNameOf<T>() + " names it");
        }
    }
}

template <class T>
void WriteFields(const T& obj, Json& out, WriteContext& ctx) {
    for (auto& f : FieldList<T>::Get().fields) out[f.name] = f.write(obj, ctx);
}

// ---- scalars -------------------------------------------------------------------------------------

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, found " + ReadContext::Describe(j));
        out = j.get<bool>();
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if (j.is_number_unsigned()) {
                auto v = j.get<unsigned long long>();
                if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                    ctx.Fail("integer out of range");
                out = static_cast<T>(v);
            } else {
                auto v = j.get<long long>();
                if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                    (v > 0 && static_cast<unsigned long long>(v) >
                                  static_cast<unsigned long long>(std::numeric_limits<T>::max())))
                    ctx.Fail("integer out of range");
                out = static_cast<T>(v);
            }
            return;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::floor(d) == d && std::isfinite(d)) {
                // 2^63 and beyond do not fit the conversion, let alone T.
                if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
                    ctx.Fail("integer out of range");
                Json as = static_cast<long long>(d);
                Read(as, out, ctx);
                return;
            }
        }
        ctx.Fail("expected an integer, found " + ReadContext::Describe(j));
    }
    static Json Write(T v, WriteContext&) { return v; }
};

/// `d` when it is finite and within ±`max`, the largest value of the type that stores it (checked before
/// narrowing: a float field given 1e300 would become infinity); otherwise fails naming the value.
double CheckedNumber(double d, double max, ReadContext& ctx);

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number, found " + ReadContext::Describe(j));
        out = static_cast<T>(CheckedNumber(j.get<double>(), double(std::numeric_limits<T>::max()), ctx));
    }
    static Json Write(T v, WriteContext&) { return v; }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, found " + ReadContext::Describe(j));
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& out, ReadContext& ctx) {
        using U = std::underlying_type_t<E>;
        if constexpr (ReflectedEnum<E>) {
            if (j.is_string()) {
                auto v = EnumInfo<E>::Parse(j.get<std::string>());
                if (!v)
                    ctx.Fail("'" + j.get<std::string>() + "' is not a " + EnumInfo<E>::TypeName() + " (" +
                             Known() + ")");
                out = *v;
                return;
            }
            if (j.is_number_integer()) {
                E v = static_cast<E>(j.get<long long>());
                if (!EnumInfo<E>::IsDefined(v))
                    ctx.Fail(std::to_string(j.get<long long>()) + " is not a " + EnumInfo<E>::TypeName() +
                             " (" + Known() + ")");
                out = v;
                return;
            }
            ctx.Fail(std::string("expected a ") + EnumInfo<E>::TypeName() + " name, found " +
                     ReadContext::Describe(j));
        } else {
            U raw{};
            Codec<U>::Read(j, raw, ctx);
            out = static_cast<E>(raw);
        }
    }
    static Json Write(E v, WriteContext&) {
        if constexpr (ReflectedEnum<E>) {
            if (EnumInfo<E>::IsDefined(v)) return EnumInfo<E>::ToString(v);
        }
        return static_cast<long long>(static_cast<std::underlying_type_t<E>>(v));
    }

private:
    static std::string Known() {
        std::string s;
        if constexpr (ReflectedEnum<E>) {
            for (auto& n : EnumInfo<E>::Names()) s += (s.empty() ? "" : ", ") + n;
        }
        return s;
    }
};

// ---- maths ---------------------------------------------------------------------------------------

void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t& count, ReadContext& ctx);

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& out, ReadContext& ctx) {
        float f[4] = {0, 0, 0, 0};
        size_t count = 0;
        ReadFloats(j, f, N, N, count, ctx);
        for (int i = 0; i < N; ++i) out[i] = f[i];
    }
    static Json Write(const V& v, WriteContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

template <>
struct Codec<Quaternion> {
    static void Read(const Json& j, Quaternion& out, ReadContext& ctx);
    static Json Write(const Quaternion& q, WriteContext&);
};

template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& out, ReadContext& ctx);
    static Json Write(const Color& c, WriteContext&);
};

template <>
struct Codec<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& out, ReadContext& ctx);
    static Json Write(const AnimationCurve& c, WriteContext&);
};

template <>
struct Codec<LayerMask> {
    static void Read(const Json& j, LayerMask& out, ReadContext& ctx);
    static Json Write(const LayerMask& m, WriteContext&);
};

template <>
struct Codec<SpriteRef> {
    static void Read(const Json& j, SpriteRef& out, ReadContext& ctx) {
        if (j.is_null())
            out.name.clear();
        else
            Codec<std::string>::Read(j, out.name, ctx);
    }
    static Json Write(const SpriteRef& v, WriteContext&) { return v.name.empty() ? Json() : Json(v.name); }
};

template <>
struct Codec<AudioClipRef> {
    static void Read(const Json& j, AudioClipRef& out, ReadContext& ctx) {
        if (j.is_null())
            out.name.clear();
        else
            Codec<std::string>::Read(j, out.name, ctx);
    }
    static Json Write(const AudioClipRef& v, WriteContext&) { return v.name.empty() ? Json() : Json(v.name); }
};

// ---- containers ----------------------------------------------------------------------------------

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_array()) ctx.Fail("expected an array, found " + ReadContext::Describe(j));
        out.clear();
        out.resize(j.size());  // sized first: reference fix-ups keep element addresses
        std::vector<size_t> dropped;
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            bool read = ctx.Tolerate([&] {
                if constexpr (std::is_same_v<T, bool>) {
                    bool b = false;
                    Codec<bool>::Read(j[i], b, ctx);
                    out[i] = b;
                } else {
                    Serial::Read(j[i], out[i], ctx);
                }
            });
            if (!read) dropped.push_back(i);
        }
        // Only a tolerant read gets here with entries it could not read.
        for (auto i = dropped.rbegin(); i != dropped.rend(); ++i) out.erase(out.begin() + std::ptrdiff_t(*i));
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) {
            if constexpr (std::is_same_v<T, bool>)
                a.push_back(bool(e));
            else
                a.push_back(Serial::Write(e, ctx));
        }
        return a;
    }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
    static void Read(const Json& j, std::array<T, N>& out, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N) {
            std::string found =
                j.is_array() ? "an array of " + std::to_string(j.size()) : ReadContext::Describe(j);
            ctx.Repair("expected an array of " + std::to_string(N) + ", found " + found);
            if (!j.is_array()) return;
        }
        // Tolerant: the entries there are, each on its own; the others keep their values.
        for (size_t i = 0; i < N && i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            ctx.Tolerate([&] { Serial::Read(j[i], out[i], ctx); });
        }
    }
    static Json Write(const std::array<T, N>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Serial::Write(e, ctx));
        return a;
    }
};

// ---- references ----------------------------------------------------------------------------------

/// The object or component a {"$ref"} names on `target`: with `component`, the index-th one of that
/// registry type; without, the first that is a T. nullptr when there is none.
template <class T>
T* PickOn(GameObject* target, const std::string& component, int index) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return component.empty() ? target : nullptr;
    } else {
        int seen = 0;
        auto consider = [&](Component* c) -> T* {
            if (!component.empty() && component != c->TypeName()) return nullptr;
            T* t = dynamic_cast<T*>(c);
            if (!t) return nullptr;
            return seen++ == index ? t : nullptr;
        };
        if (T* t = consider(target->transform())) return t;
        for (auto& c : target->components())
            if (T* t = consider(c.get())) return t;
        return nullptr;
    }
}

Object* ReadExternal(const Json& j, ReadContext& ctx);

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        out = Ref<T>();
        if (j.is_null()) return;
        if (!j.is_object()) ctx.Fail("expected null or {\"$ref\": id}, found " + ReadContext::Describe(j));
        if (j.contains("$ext")) {
            Object* o = ReadExternal(j, ctx);
            T* t = dynamic_cast<T*>(o);
            if (o && !t) ctx.Fail("the referenced object is not a " + std::string(TypeNameOfRef()));
            out = Ref<T>(t);
            return;
        }
        if (!j.contains("$ref") || !j["$ref"].is_string()) ctx.Fail("expected {\"$ref\": id}");
        std::string id = j["$ref"].get<std::string>();
        std::string component =
            j.contains("component") && j["component"].is_string() ? j["component"].get<std::string>() : "";
        int index = 0;
        if (j.contains("index")) {
            ReadContext::Scope scope(ctx, "index");
            Serial::Read(j["index"], index, ctx);
            if (index < 0) ctx.Fail("expected an index of 0 or more");
        }
        std::string where = ctx.Path();
        Ref<T>* slot = &out;
        ReadContext* c = &ctx;
        ctx.fixups.push_back([slot, c, id, component, index, where] {
            auto it = c->ids.find(id);
            if (it == c->ids.end()) c->FailAt(where, "no object with id '" + id + "'");
            T* t = PickOn<T>(it->second, component, index);
            if (!t)
                c->FailAt(where, "object '" + id + "' has no " +
                                     (component.empty() ? std::string(TypeNameOfRef()) : component));
            *slot = Ref<T>(t);
        });
    }
    static Json Write(const Ref<T>& r, WriteContext& ctx) {
        T* t = r.Get();
        if (!t) return Json();
        if constexpr (std::is_same_v<T, GameObject>)
            return ctx.RefTo(t, nullptr);
        else
            return ctx.RefTo(t->gameObject(), t);
    }

private:
    static const char* TypeNameOfRef() {
        if constexpr (requires { T::StaticTypeName; })
            return T::StaticTypeName;
        else if constexpr (std::is_same_v<T, GameObject>)
            return "GameObject";
        else if constexpr (std::is_same_v<T, Transform>)
            return "Transform";
        else
            return "component of the expected type";
    }
};

/// Loads the asset at a content path for a field (errors name the referring field).
std::shared_ptr<const DataAsset> LoadAssetForField(const std::string& path, ReadContext& ctx);
/// Builds an inline asset {"$type": ..., fields...}.
std::shared_ptr<DataAsset> ReadInlineAsset(const Json& j, ReadContext& ctx);
Json WriteAsset(const DataAsset& asset, WriteContext& ctx);

template <class T>
struct Codec<std::shared_ptr<const T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static void Read(const Json& j, std::shared_ptr<const T>& out, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        std::shared_ptr<const DataAsset> asset;
        if (j.is_object() && j.contains("$asset")) {
            if (!j["$asset"].is_string()) ctx.Fail("expected {\"$asset\": path}");
            asset = LoadAssetForField(j["$asset"].get<std::string>(), ctx);
        } else if (j.is_object() && j.contains("$type")) {
            asset = ReadInlineAsset(j, ctx);
        } else {
            ctx.Fail("expected null, {\"$asset\": path} or an inline {\"$type\": ...}, found " +
                     ReadContext::Describe(j));
        }
        out = std::dynamic_pointer_cast<const T>(asset);
        if (!out) ctx.Fail(std::string("expected a ") + T::StaticTypeName + ", found a " + asset->TypeName());
    }
    static Json Write(const std::shared_ptr<const T>& v, WriteContext& ctx) {
        if (!v) return Json();
        if (!v->assetPath().empty()) return Json{{"$asset", v->assetPath()}};
        return WriteAsset(*v, ctx);
    }
};

// ---- records -------------------------------------------------------------------------------------

template <class T>
concept PlainRecord = HasFields<T> && !std::is_base_of_v<Object, T> && !std::is_base_of_v<DataAsset, T>;

template <class T>
struct Codec<T, std::enable_if_t<PlainRecord<T>>> {
    static void Read(const Json& j, T& out, ReadContext& ctx) { ReadFields(j, out, ctx); }
    static Json Write(const T& v, WriteContext& ctx) {
        Json o = Json::object();
        WriteFields(v, o, ctx);
        return o;
    }
};

/// A record held by identity (its owner shares the object): null for none.
template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<PlainRecord<T> && !std::is_const_v<T>>> {
    static void Read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        auto value = std::make_shared<T>();
        Serial::Read(j, *value, ctx);
        out = std::move(value);
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext& ctx) {
        return v ? Serial::Write(*v, ctx) : Json();
    }
};

}  // namespace Engine::Serial
