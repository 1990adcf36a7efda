#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/Task.h"
#include "engine/serialize/Codec.h"
#include "engine/serialize/Registry.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

/// What the tree loader knows of a task class: how to make one and read its parameters.
struct TaskInfo {
    static constexpr const char* Registered = "task classes";
    std::string name;
    std::function<std::unique_ptr<Task>()> create;
    std::function<void(Task&, const Json&, Serial::ReadContext&)> read;
    std::vector<std::string> fieldNames;
};

/// Task classes by the name tree files use in "$type".
using TaskRegistry = Registry<TaskInfo>;
extern template class Registry<TaskInfo>;

namespace detail {
bool IsTaskReservedKey(const std::string& key);
}

template <class T>
struct TaskRegistrar {
    explicit TaskRegistrar(const char* name = T::StaticTypeName) {
        static_assert(std::is_base_of_v<Task, T> && !std::is_abstract_v<T>);
        TaskInfo info;
        info.name = name;
        info.create = [] { return std::make_unique<T>(); };
        info.read = [](Task& t, const Json& j, Serial::ReadContext& ctx) {
            detail::ReadAllFields(static_cast<T&>(t), j, ctx, &detail::IsTaskReservedKey);
        };
        info.fieldNames = detail::FieldNames<T>();
        TaskRegistry::Add(std::move(info));
    }
};

}  // namespace Engine

/// Registers a task class for tree files under its class name; put it in the class's .cpp.
#define AQ_REGISTER_TASK(T) static const ::Engine::TaskRegistrar<T> AQ_CONCAT(aqTaskRegistrar_, __LINE__);
/// Same, under another name (two classes of one name in different namespaces).
#define AQ_REGISTER_TASK_AS(T, name) \
    static const ::Engine::TaskRegistrar<T> AQ_CONCAT(aqTaskRegistrar_, __LINE__)(name);
