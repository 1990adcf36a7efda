#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/Task.h"
#include "engine/serialize/Codec.h"

namespace Engine {

/// What the tree loader knows of a task class: how to make one and read its parameters.
struct TaskInfo {
    std::string name;
    std::function<std::unique_ptr<Task>()> create;
    std::function<void(Task&, const Json&, Serial::ReadContext&)> read;
    std::vector<std::string> fieldNames;
};

/// Task classes by the name tree files use in "$type".
class TaskRegistry {
public:
    static void Add(TaskInfo info);
    static const TaskInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
};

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
            if constexpr (Serial::HasFields<T>) {
                Serial::ReadFields(j, static_cast<T&>(t), ctx, &detail::IsTaskReservedKey);
            } else {
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (!Serial::IsCommentKey(it.key()) && !detail::IsTaskReservedKey(it.key()))
                        ctx.Fail("unknown field '" + it.key() + "' for " + std::string(T::StaticTypeName));
            }
        };
        if constexpr (Serial::HasFields<T>)
            for (auto& f : Serial::FieldList<T>::Get().fields) info.fieldNames.push_back(f.name);
        TaskRegistry::Add(std::move(info));
    }
};

}  // namespace Engine

/// Registers a task class for tree files under its class name; put it in the class's .cpp.
#define AQ_REGISTER_TASK(T) static const ::Engine::TaskRegistrar<T> AQ_CONCAT(aqTaskRegistrar_, __LINE__);
/// Same, under another name (two classes of one name in different namespaces).
#define AQ_REGISTER_TASK_AS(T, name) \
    static const ::Engine::TaskRegistrar<T> AQ_CONCAT(aqTaskRegistrar_, __LINE__)(name);
