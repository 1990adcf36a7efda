/*
 * Resolves a stored target and method name at the moment of the call and runs the registered
 * function through the runtime's Guard. A failed lookup is logged with the owner's name and
 * skipped, so InvokeAll goes on to the next call.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

void PersistentCall::Invoke(const std::string& owner) const {
    Component* c = target.Get();
    if (!c) {
        Log::Error("{0}: the target of the call '{1}' is missing", owner, method);
        return;
    }
    const TypeInfo* info = TypeRegistry::Find(c->TypeName());
    // An unregistered type and an unknown method both end as null here and share one error.
    const std::function<void(Component&)>* call = info ? info->FindMethod(method) : nullptr;
    if (!call) {
        Log::Error("{0}: {1} has no method '{2}' that content may call (AQ_METHODS)", owner, c->TypeName(),
                   method);
        return;
    }
    Runtime::Current().Guard(c, method.c_str(), [&] { (*call)(*c); });
}

void InvokeAll(const std::vector<PersistentCall>& calls, const std::string& owner) {
    for (const PersistentCall& call : calls) call.Invoke(owner);
}

}  // namespace Engine
