#pragma once
// Field reflection: a class lists its serialized fields once, next to their declarations:
//
//     class Health : public Engine::Behaviour {
//         AQ_COMPONENT(Health, Engine::Behaviour)
//         float _maxHealth = 100;  ///< hit points
//         Engine::Ref<Engine::Transform> _bar;
//         AQ_FIELDS(_maxHealth, _bar)
//     public:
//         ...
//
// The list is a member template, so headers need no JSON; the serializer instantiates it where the
// class is registered (AQ_REGISTER_COMPONENT in the .cpp). Base-class fields come first. The JSON key
// is the member's name without a trailing underscore. AQ_FIELDS leaves the section private.
//
// A data asset names every field of its class: loading one that leaves a field out is a content error.
// Fields that may be left out, keeping their default, say so in the list: `AQ_FIELDS(Name_,
// AQ_OPTIONAL(Loop_))`. Components (templates and scenes) and records read every field as optional.
//
// Methods that content may call by name (animation events) are listed the same way, next to the
// fields: `AQ_METHODS(OnAppeared, OnHidden)`. Each must be a member taking no arguments; a name that
// is no such member fails to compile. Base-class methods are inherited.
#include <type_traits>

#define AQ_PARENS ()
#define AQ_EXPAND(...) AQ_EXPAND4(AQ_EXPAND4(AQ_EXPAND4(AQ_EXPAND4(__VA_ARGS__))))
#define AQ_EXPAND4(...) AQ_EXPAND3(AQ_EXPAND3(AQ_EXPAND3(AQ_EXPAND3(__VA_ARGS__))))
#define AQ_EXPAND3(...) AQ_EXPAND2(AQ_EXPAND2(AQ_EXPAND2(AQ_EXPAND2(__VA_ARGS__))))
#define AQ_EXPAND2(...) AQ_EXPAND1(AQ_EXPAND1(AQ_EXPAND1(AQ_EXPAND1(__VA_ARGS__))))
#define AQ_EXPAND1(...) __VA_ARGS__
#define AQ_FOR_EACH(macro, ...) __VA_OPT__(AQ_EXPAND(AQ_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define AQ_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(AQ_FOR_EACH_AGAIN AQ_PARENS(macro, __VA_ARGS__))
#define AQ_FOR_EACH_AGAIN() AQ_FOR_EACH_HELPER
#define AQ_CONCAT_INNER(a, b) a##b
#define AQ_CONCAT(a, b) AQ_CONCAT_INNER(a, b)

namespace Engine::detail {
template <class B, class R>
void ReflectBase(R& r) {
    if constexpr (!std::is_void_v<B>) {
        if constexpr (requires { B::template ReflectFields<R>(r); }) B::template ReflectFields<R>(r);
    }
}
template <class B, class R>
void ReflectBaseMethods(R& r) {
    if constexpr (!std::is_void_v<B>) {
        if constexpr (requires { B::template ReflectMethods<R>(r); }) B::template ReflectMethods<R>(r);
    }
}
}  // namespace Engine::detail

namespace Engine {
/// Whether a data asset must name a field (see AQ_OPTIONAL).
enum class FieldUse { Required, Optional };
}  // namespace Engine

/// Marks a field that a data asset may leave out.
#define AQ_OPTIONAL(f) (f)
// An entry is a member name, or a parenthesised one for AQ_OPTIONAL; a probe tells them apart.
#define AQ_ARG2(a, b, ...) b
#define AQ_ARG2_EXPANDED(...) AQ_ARG2(__VA_ARGS__)
#define AQ_PAREN_PROBE(...) ~, 1,
#define AQ_IS_PARENTHESISED(x) AQ_ARG2_EXPANDED(AQ_PAREN_PROBE x, 0, ~)
#define AQ_FIELD_ENTRY(f) AQ_CONCAT(AQ_FIELD_ENTRY_, AQ_IS_PARENTHESISED(f))(f)
#define AQ_FIELD_ENTRY_0(f) r.Field(#f, &Self::f, ::Engine::FieldUse::Required);
#define AQ_FIELD_ENTRY_1(f) AQ_OPTIONAL_FIELD_ENTRY f
#define AQ_OPTIONAL_FIELD_ENTRY(f) r.Field(#f, &Self::f, ::Engine::FieldUse::Optional);
#define AQ_FIELDS(...)                           \
public:                                          \
    template <class AqR>                         \
    static void ReflectFields(AqR& r) {          \
        ::Engine::detail::ReflectBase<Super>(r); \
        AQ_FOR_EACH(AQ_FIELD_ENTRY, __VA_ARGS__) \
    }                                            \
                                                 \
private:

#define AQ_METHOD_ENTRY(m) r.Method(#m, &Self::m);
#define AQ_METHODS(...)                                 \
public:                                                 \
    template <class AqR>                                \
    static void ReflectMethods(AqR& r) {                \
        ::Engine::detail::ReflectBaseMethods<Super>(r); \
        AQ_FOR_EACH(AQ_METHOD_ENTRY, __VA_ARGS__)       \
    }                                                   \
                                                        \
private:

/// A plain serializable record (public fields), e.g. a table row inside a data asset.
#define AQ_RECORD(Type, ...)                     \
    using Self = Type;                           \
    using Super = void;                          \
    template <class AqR>                         \
    static void ReflectFields(AqR& r) {          \
        AQ_FOR_EACH(AQ_FIELD_ENTRY, __VA_ARGS__) \
    }
