#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Template.h"

namespace Application::Utils {

/// Pooled objects made from templates by their managers.
class TemplateInstances {
public:
    /// A copy of `prefab` under `parent` and its component T; nullptr (with an error naming `owner` and
    /// the template, the copy destroyed) when there is no template or its root lacks a T.
    template <class T>
    static T* Create(const Engine::TemplateRef& prefab, Engine::Transform* parent,
                     const Engine::Object& owner) {
        if (!prefab) {
            Engine::Log::Error("{0}: no {1} template to make one from", owner.DebugName(), T::StaticTypeName);
            return nullptr;
        }
        Engine::GameObject* copy = Engine::Instantiate(*prefab, parent);
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (!component) {
            Engine::Log::Error("{0}: the template {1} carries no {2}", owner.DebugName(), prefab->path(),
                               T::StaticTypeName);
            if (copy) Engine::Destroy(copy);
        }
        return component;
    }
};

}  // namespace Application::Utils
