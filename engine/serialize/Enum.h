/*
 * Turns one member list into both an enum and the data to look its members up at run time. The
 * list is expanded twice in the info struct, as an array of values and as text; EnumInfo joins the
 * two by position in a table built on first use. The macros also declare AqEnumInfoOf, an overload
 * that leads from the enum type to its info struct, so templates need only the enum type.
 */
#pragma once
// Enumerations with member names as text:
//
//     AQ_ENUM(VillainSkillType, int, Slime = 0, Mushroom = 1, Crab = 2, Bat = 4, Crocodile = 5)
//
// declares `enum class VillainSkillType : int` and what EnumInfo needs (values in ascending order,
// names, parsing). AQ_NESTED_ENUM does the same inside a class.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/serialize/Reflection.h"

namespace Engine::detail {
// Makes "Crab = 2" usable as an array element. The cast binds tighter than =, so it wraps the
// enumerator Crab, the assignment discards the 2, and the wrapper converts back to the
// enumerator's value. A member without an initializer skips the assignment and still yields its
// implicit value.
template <class U>
struct IgnoreAssign {
    constexpr explicit IgnoreAssign(U v) : value(v) {}
    template <class A>
    constexpr const IgnoreAssign& operator=(A) const {
        return *this;
    }
    constexpr operator U() const { return value; }
    U value;
};
std::vector<std::string> ParseEnumNames(const char* text);
}  // namespace Engine::detail

#define AQ_ENUM_VALUE(x) (::Engine::detail::IgnoreAssign<AqUnderlying>)x,
// The unscoped AqRaw repeats the members so that their bare names resolve inside values[],
// including in initializers that refer to earlier members.
#define AQ_ENUM_INFO(Name, Underlying, ...)                                               \
    struct Name##AqEnumInfo {                                                             \
        using AqUnderlying = Underlying;                                                  \
        enum AqRaw : Underlying { __VA_ARGS__ };                                          \
        static constexpr Underlying values[] = {AQ_FOR_EACH(AQ_ENUM_VALUE, __VA_ARGS__)}; \
        static constexpr const char* text = #__VA_ARGS__;                                 \
        static constexpr const char* name = #Name;                                        \
    };

#define AQ_ENUM(Name, Underlying, ...)            \
    enum class Name : Underlying { __VA_ARGS__ }; \
    AQ_ENUM_INFO(Name, Underlying, __VA_ARGS__)   \
    inline Name##AqEnumInfo AqEnumInfoOf(Name) {  \
        return {};                                \
    }

// A friend, not a member function, because the unqualified call AqEnumInfoOf(e) finds it through
// the enclosing class by argument-dependent lookup.
#define AQ_NESTED_ENUM(Name, Underlying, ...)     \
    enum class Name : Underlying { __VA_ARGS__ }; \
    AQ_ENUM_INFO(Name, Underlying, __VA_ARGS__)   \
    friend Name##AqEnumInfo AqEnumInfoOf(Name) {  \
        return {};                                \
    }

namespace Engine {

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    AqEnumInfoOf(e);
};

/// Names and values of an AQ_ENUM.
template <ReflectedEnum E>
class EnumInfo {
    using Info = decltype(AqEnumInfoOf(E{}));
    using U = std::underlying_type_t<E>;
    struct Entry {
        E value;
        std::string name;
    };
    // Declaration-order table shared by every lookup below; where two members have equal values,
    // both keep their own entry.
    static const std::vector<Entry>& Declared() {
        static const std::vector<Entry> entries = [] {
            std::vector<Entry> out;
            auto names = detail::ParseEnumNames(Info::text);
            size_t i = 0;
            // Position is the only link between value and name; a value beyond the parsed names
            // gets an empty one.
            for (U v : Info::values) out.push_back({E(v), i < names.size() ? names[i] : std::string()}), ++i;
            return out;
        }();
        return entries;
    }

public:
    static const char* TypeName() { return Info::name; }
    /// Every value, ascending.
    static const std::vector<E>& Values() {
        static const std::vector<E> values = [] {
            std::vector<E> v;
            for (auto& e : Declared()) v.push_back(e.value);
            // Sorting comes first because unique drops only adjacent duplicates: values declared
            // 2, 0, 2 become 0, 2. The result may thus differ from Names() in order and length, so
            // the two can't be paired by index.
            std::stable_sort(v.begin(), v.end(), [](E a, E b) { return U(a) < U(b); });
            v.erase(std::unique(v.begin(), v.end()), v.end());
            return v;
        }();
        return values;
    }
    /// Member names in declaration order.
    static std::vector<std::string> Names() {
        std::vector<std::string> n;
        for (auto& e : Declared()) n.push_back(e.name);
        return n;
    }
    static bool IsDefined(E value) {
        for (auto& e : Declared())
            if (e.value == value) return true;
        return false;
    }
    /// The member's name, or the number as text for a value with no member.
    static std::string ToString(E value) {
        // The first declared member wins when several share the value.
        for (auto& e : Declared())
            if (e.value == value) return e.name;
        return std::to_string(static_cast<long long>(U(value)));
    }
    // Needs an exact, case-sensitive match and accepts no numbers: for VillainSkillType, ToString
    // turns an undefined 3 into "3", which gives nullopt here.
    static std::optional<E> Parse(std::string_view name) {
        for (auto& e : Declared())
            if (e.name == name) return e.value;
        return std::nullopt;
    }
};

template <ReflectedEnum E>
std::string ToString(E value) {
    return EnumInfo<E>::ToString(value);
}

}  // namespace Engine
