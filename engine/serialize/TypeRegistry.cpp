#include "engine/serialize/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace Engine {

namespace {
std::map<std::string, TypeInfo, std::less<>>& Types() {
    static std::map<std::string, TypeInfo, std::less<>> types;
    return types;
}
}  // namespace

void TypeRegistry::Add(TypeInfo info) {
    auto& types = Types();
    if (types.count(info.name)) {
        // Two classes with one registry name would make content ambiguous; a build must not ship so.
        std::fprintf(stderr, "fatal: two classes are registered as '%s'\n", info.name.c_str());
        std::abort();
    }
    std::string name = info.name;
    types.emplace(std::move(name), std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Types()) out.push_back(&info);
    return out;
}

namespace detail {
bool IsComponentReservedKey(const std::string& key) {
    return key == "$type" || key == "$enabled";
}
bool IsAssetReservedKey(const std::string& key) {
    return key == "$type";
}
}  // namespace detail

}  // namespace Engine
