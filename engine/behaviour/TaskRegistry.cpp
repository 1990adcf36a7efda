#include "engine/behaviour/TaskRegistry.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/behaviour/SharedVariable.h"

namespace Engine {

namespace {
std::map<std::string, TaskInfo, std::less<>>& Tasks() {
    static std::map<std::string, TaskInfo, std::less<>> tasks;
    return tasks;
}
}  // namespace

void TaskRegistry::Add(TaskInfo info) {
    auto& tasks = Tasks();
    if (tasks.count(info.name)) {
        // Tree files name tasks by this name; two classes under one name would make them ambiguous.
        std::fprintf(stderr, "fatal: two task classes are registered as '%s'\n", info.name.c_str());
        std::abort();
    }
    std::string name = info.name;
    tasks.emplace(std::move(name), std::move(info));
}

const TaskInfo* TaskRegistry::Find(std::string_view name) {
    auto& tasks = Tasks();
    auto it = tasks.find(name);
    return it == tasks.end() ? nullptr : &it->second;
}

std::vector<std::string> TaskRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, info] : Tasks()) out.push_back(name);
    return out;
}

namespace detail {
bool IsTaskReservedKey(const std::string& key) {
    return key == "$type" || key == "$children" || key == "$name";
}
}  // namespace detail

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : mangled;
    std::free(text);
    return out;
}

VariableStore*& VariableStore::Building() {
    static VariableStore* store = nullptr;
    return store;
}

}  // namespace Engine
