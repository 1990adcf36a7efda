/*
 * Holds the task registry's single instantiation, the node keys that are not task parameters, and
 * the store pointer that Shared<T> fields bind through.
 */
#include "engine/behaviour/TaskRegistry.h"

#include <cxxabi.h>
#include <cstdlib>

#include "engine/behaviour/SharedVariable.h"

namespace Engine {

template class Registry<TaskInfo>;

namespace detail {
bool IsTaskReservedKey(const std::string& key) {
    return key == "$type" || key == "$children" || key == "$name";
}
}  // namespace detail

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is freed once copied; free also accepts
    // null.
    std::free(text);
    return out;
}

VariableStore*& VariableStore::Building() {
    static VariableStore* store = nullptr;
    return store;
}

}  // namespace Engine
