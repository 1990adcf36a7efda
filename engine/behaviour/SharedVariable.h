#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/serialize/Codec.h"

namespace Engine {

/// One named, typed value of a behaviour tree, shared by the tasks bound to it.
class VariableBase {
public:
    virtual ~VariableBase() = default;
    std::type_index type() const { return type_; }
    const std::string& name() const { return name_; }
    /// The C++ type, for messages.
    const std::string& typeName() const { return typeName_; }

protected:
    VariableBase(std::type_index type, std::string name, std::string typeName)
        : type_(type), name_(std::move(name)), typeName_(std::move(typeName)) {}

private:
    std::type_index type_;
    std::string name_, typeName_;
};

std::string DemangleTypeName(const char* mangled);

/// A readable name of a variable type, for messages.
template <class T>
std::string VariableTypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<T, Vector4>)
        return "Vector4";
    else if constexpr (std::is_same_v<T, Color>)
        return "Color";
    else if constexpr (requires { T::StaticTypeName; })
        return T::StaticTypeName;
    else if constexpr (requires(T r) { r.Get(); })
        return "reference to " + VariableTypeName<std::remove_pointer_t<decltype(std::declval<T>().Get())>>();
    else
        return DemangleTypeName(typeid(T).name());
}

template <class T>
class Variable final : public VariableBase {
public:
    explicit Variable(std::string name) : VariableBase(typeid(T), std::move(name), VariableTypeName<T>()) {}
    T value{};
};

/// The variables of one tree on one owner. A variable's type comes from the first task field bound to
/// it; every other binding must have the same type. Starting values come from the tree's "Variables".
class VariableStore {
public:
    explicit VariableStore(const Json* initialValues = nullptr) : initial_(initialValues) {}

    /// The variable `name` of type T, made on first use; a binding of another type is a content error.
    template <class T>
    Variable<T>* Bind(const std::string& name, Serial::ReadContext& ctx) {
        auto it = variables_.find(name);
        if (it != variables_.end()) {
            auto* v = dynamic_cast<Variable<T>*>(it->second.get());
            if (!v)
                ctx.Fail("variable '" + name + "' is a " + VariableTypeName<T>() + " here but a " +
                         it->second->typeName() + " elsewhere in the tree");
            return v;
        }
        auto v = std::make_unique<Variable<T>>(name);
        if (initial_ && initial_->is_object() && initial_->contains(name)) {
            std::vector<std::string> saved;
            saved.swap(ctx.path);
            ctx.path = {"Variables", name};
            Serial::Read((*initial_)[name], v->value, ctx);
            ctx.path.swap(saved);
        }
        Variable<T>* raw = v.get();
        variables_.emplace(name, std::move(v));
        return raw;
    }

    VariableBase* Find(const std::string& name) const {
        auto it = variables_.find(name);
        return it == variables_.end() ? nullptr : it->second.get();
    }
    template <class T>
    Variable<T>* Find(const std::string& name) const {
        return dynamic_cast<Variable<T>*>(Find(name));
    }
    const std::map<std::string, std::unique_ptr<VariableBase>>& all() const { return variables_; }

    /// The store that Shared<T> fields bind to while a tree is being built; engine-internal.
    static VariableStore*& Building();

private:
    const Json* initial_;
    std::map<std::string, std::unique_ptr<VariableBase>> variables_;
};

/// A task parameter that is either its own value (a literal in the tree file) or bound by name to a
/// variable of the tree ({"$var": "TargetPosition"}), so that one task's result is the next one's input.
template <class T>
class Shared {
public:
    Shared() = default;
    /// A task's own value (so `Shared<float> _time = 1.0f;` and `Shared<Ref<Enemy>> e = enemy;` read well).
    template <class U>
    requires(std::is_convertible_v<U&&, T> && !std::is_same_v<std::remove_cvref_t<U>, Shared>)
        Shared(U&& value)
        : local_(std::forward<U>(value)) {}

    const T& Value() const { return variable_ ? variable_->value : local_; }
    void SetValue(const T& value) {
        if (variable_)
            variable_->value = value;
        else
            local_ = value;
    }
    Shared& operator=(const T& value) {
        SetValue(value);
        return *this;
    }
    /// The bound variable's name; empty for a task's own value.
    const std::string& name() const { return name_; }
    bool IsShared() const { return variable_ != nullptr; }

    /// Engine-internal: binds to `variable`.
    void BindTo(Variable<T>* variable, std::string name) {
        variable_ = variable;
        name_ = std::move(name);
    }

private:
    T local_{};
    Variable<T>* variable_ = nullptr;
    std::string name_;
};

namespace Serial {
template <class T>
struct Codec<Shared<T>> {
    static void Read(const Json& j, Shared<T>& out, ReadContext& ctx) {
        if (j.is_object() && j.contains("$var")) {
            if (!j["$var"].is_string() || j["$var"].get<std::string>().empty() || j.size() != 1)
                ctx.Fail("expected {\"$var\": \"<variable name>\"}");
            VariableStore* store = VariableStore::Building();
            if (!store) ctx.Fail("shared variables exist only inside behaviour trees");
            std::string name = j["$var"].get<std::string>();
            out.BindTo(store->Bind<T>(name, ctx), name);
            return;
        }
        T value{};
        Serial::Read(j, value, ctx);
        out = Shared<T>(std::move(value));
    }
    static Json Write(const Shared<T>& v, WriteContext& ctx) {
        if (v.IsShared()) return Json{{"$var", v.name()}};
        return Serial::Write(v.Value(), ctx);
    }
};
}  // namespace Serial

}  // namespace Engine
