#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/serialize/Codec.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Registry.h"

namespace Engine {

/// What the serializer knows of a registered class: how to make one and how to read and write its
/// fields.
struct TypeInfo {
    static constexpr const char* Registered = "classes";
    enum class Kind { Component, Transform, Asset };
    Kind kind = Kind::Component;
    std::string name;
    uint8_t callbacks = 0;
    std::function<std::unique_ptr<Component>()> newComponent;
    std::function<std::unique_ptr<Transform>()> newTransform;
    std::function<std::shared_ptr<DataAsset>()> newAsset;
    /// Reads the fields of a component or transform of this exact type.
    std::function<void(Component&, const Json&, Serial::ReadContext&)> readComponent;
    std::function<void(const Component&, Json&, Serial::WriteContext&)> writeComponent;
    std::function<void(DataAsset&, const Json&, Serial::ReadContext&)> readAsset;
    std::function<void(const DataAsset&, Json&, Serial::WriteContext&)> writeAsset;
    std::vector<std::string> fieldNames;
    /// Methods that content may call by name (AQ_METHODS), base-class ones included.
    std::vector<std::pair<std::string, std::function<void(Component&)>>> methods;

    /// The named method, or nullptr when the class lists none of that name.
    const std::function<void(Component&)>* FindMethod(std::string_view method) const {
        for (auto& [n, f] : methods)
            if (n == method) return &f;
        return nullptr;
    }
};

/// Components, transforms and data assets by registry name (the unqualified class name, unique
/// across the program).
using TypeRegistry = Registry<TypeInfo>;
extern template class Registry<TypeInfo>;

namespace detail {
bool IsComponentReservedKey(const std::string& key);
bool IsAssetReservedKey(const std::string& key);
/// "$type" and the pose keys (defined beside the pose's reader in SceneIO.cpp).
bool IsTransformReservedKey(const std::string& key);

template <class T>
void ReadAllFields(T& obj, const Json& j, Serial::ReadContext& ctx, bool (*reserved)(const std::string&)) {
    if constexpr (Serial::HasFields<T>)
        Serial::ReadFields(j, obj, ctx, reserved);
    else {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Serial::IsCommentKey(it.key()) && !reserved(it.key()))
                ctx.Fail("unknown field '" + it.key() + "' for " + T::StaticTypeName);
    }
}
template <class T>
void WriteAllFields(const T& obj, Json& out, Serial::WriteContext& ctx) {
    if constexpr (Serial::HasFields<T>) Serial::WriteFields(obj, out, ctx);
}
/// Collects the AQ_METHODS list of T as calls on a Component.
template <class T>
struct MethodCollector {
    std::vector<std::pair<std::string, std::function<void(Component&)>>> methods;
    template <class C>
    void Method(const char* name, void (C::*method)()) {
        methods.emplace_back(name, [method](Component& c) { (static_cast<T&>(c).*method)(); });
    }
};
template <class T>
std::vector<std::pair<std::string, std::function<void(Component&)>>> Methods() {
    MethodCollector<T> collector;
    if constexpr (requires { T::template ReflectMethods<MethodCollector<T>>(collector); })
        T::template ReflectMethods<MethodCollector<T>>(collector);
    return std::move(collector.methods);
}

template <class T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> out;
    if constexpr (Serial::HasFields<T>)
        for (auto& f : Serial::FieldList<T>::Get().fields) out.push_back(f.name);
    return out;
}
}  // namespace detail

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() {
        static_assert(std::is_base_of_v<Component, T> && !std::is_abstract_v<T>);
        TypeInfo info;
        info.kind = std::is_base_of_v<Transform, T> ? TypeInfo::Kind::Transform : TypeInfo::Kind::Component;
        info.name = T::StaticTypeName;
        if constexpr (std::is_base_of_v<Behaviour, T>) info.callbacks = detail::CallbackMask<T>();
        if constexpr (std::is_base_of_v<Transform, T>)
            info.newTransform = [] { return std::make_unique<T>(); };
        else
            info.newComponent = [] { return std::make_unique<T>(); };
        info.readComponent = [](Component& c, const Json& j, Serial::ReadContext& ctx) {
            detail::ReadAllFields(static_cast<T&>(c), j, ctx,
                                  std::is_base_of_v<Transform, T> ? &detail::IsTransformReservedKey
                                                                  : &detail::IsComponentReservedKey);
        };
        info.writeComponent = [](const Component& c, Json& j, Serial::WriteContext& ctx) {
            detail::WriteAllFields(static_cast<const T&>(c), j, ctx);
        };
        info.fieldNames = detail::FieldNames<T>();
        info.methods = detail::Methods<T>();
        TypeRegistry::Add(std::move(info));
    }
};

template <class T>
struct AssetRegistrar {
    AssetRegistrar() {
        static_assert(std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T>);
        TypeInfo info;
        info.kind = TypeInfo::Kind::Asset;
        info.name = T::StaticTypeName;
        info.newAsset = [] { return std::make_shared<T>(); };
        info.readAsset = [](DataAsset& a, const Json& j, Serial::ReadContext& ctx) {
            detail::ReadAllFields(static_cast<T&>(a), j, ctx, &detail::IsAssetReservedKey);
            Serial::RequireFields<T>(j, ctx);
        };
        info.writeAsset = [](const DataAsset& a, Json& j, Serial::WriteContext& ctx) {
            detail::WriteAllFields(static_cast<const T&>(a), j, ctx);
        };
        info.fieldNames = detail::FieldNames<T>();
        TypeRegistry::Add(std::move(info));
    }
};

}  // namespace Engine

/// Registers a component (or transform) class with the serializer; put it in the class's .cpp at
/// namespace scope.
#define AQ_REGISTER_COMPONENT(T) \
    static const ::Engine::ComponentRegistrar<T> AQ_CONCAT(aqRegistrar_, __LINE__);
/// Registers a data-asset class with the serializer.
#define AQ_REGISTER_ASSET(T) static const ::Engine::AssetRegistrar<T> AQ_CONCAT(aqRegistrar_, __LINE__);
