#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// A call bound in content: a component and the name of one of its AQ_METHODS, e.g.
/// `{"target": {"$ref": "menu", "component": "MainMenu"}, "method": "PlayGame"}`.
struct PersistentCall {
    Ref<Component> target;
    std::string method;
    AQ_RECORD(PersistentCall, target, method)

    /// Calls it; a missing target or method is logged as an error and skipped.
    void Invoke(const std::string& owner) const;
};

/// Invokes every call in order.
void InvokeAll(const std::vector<PersistentCall>& calls, const std::string& owner);

}  // namespace Engine
