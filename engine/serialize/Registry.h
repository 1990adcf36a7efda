#pragma once
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// Classes by the name content gives them, filled by static registrars at start-up (components and
/// assets in TypeRegistry, behaviour-tree tasks in TaskRegistry). `Info` carries the `name` and, in
/// `Info::Registered`, what it describes for the start-up error. Each kind is instantiated once, in
/// the engine library (`extern template` beside its alias), so every library shares one table.
template <class Info>
class Registry {
public:
    /// Adds a class. A second class under a taken name aborts the program: content naming it would
    /// be ambiguous, and a build must not ship so.
    static void Add(Info info);
    /// The class registered under `name`; null when none is.
    static const Info* Find(std::string_view name);

private:
    static std::map<std::string, Info, std::less<>>& Entries();
};

template <class Info>
void Registry<Info>::Add(Info info) {
    auto& entries = Entries();
    if (entries.count(info.name)) {
        std::fprintf(stderr, "fatal: two %s are registered as '%s'\n", Info::Registered, info.name.c_str());
        std::abort();
    }
    std::string name = info.name;
    entries.emplace(std::move(name), std::move(info));
}

template <class Info>
const Info* Registry<Info>::Find(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

template <class Info>
std::map<std::string, Info, std::less<>>& Registry<Info>::Entries() {
    static std::map<std::string, Info, std::less<>> entries;
    return entries;
}

}  // namespace Engine
