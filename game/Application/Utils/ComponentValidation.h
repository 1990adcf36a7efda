#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/serialize/DataAsset.h"

namespace Application::Utils {

/// Load-time checks of the asset lists that a component holds (a catalogue, a node list): the rules
/// are run against "<scene file>: <object>/<component>" and a broken rule is logged as an error naming
/// the file, the field and the rule. The component then plays on with what it has.
class ComponentValidation {
public:
    /// Runs `rules`; returns false (after logging) when one fails.
    static bool Run(const Engine::Component& component,
                    const std::function<void(const Engine::AssetValidation&)>& rules);
    /// "<scene file>: <object>/<component>" for the component's messages.
    static std::string Where(const Engine::Component& component);
};

}  // namespace Application::Utils
