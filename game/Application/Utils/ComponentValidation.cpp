/*
 * Runs caller-supplied rules against a component's location text and turns a thrown content error
 * into a log entry and a false result.
 */
#include "Application/Utils/ComponentValidation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Application::Utils {

std::string ComponentValidation::Where(const Engine::Component& component) {
    const Engine::GameObject* g = component.gameObject();
    // A component without an object or scene, or in a scene with an empty path, still gets a
    // usable label.
    std::string file =
        g && g->scene() && !g->scene()->path().empty() ? g->scene()->path() : std::string("(no file)");
    return file + ": " + (g ? g->name() : std::string("?")) + "/" + component.TypeName();
}

bool ComponentValidation::Run(const Engine::Component& component,
                              const std::function<void(const Engine::AssetValidation&)>& rules) {
    try {
        // The first ContentError ends the rules; other exception types pass to the caller.
        rules(Engine::AssetValidation(Where(component)));
        return true;
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error("{0}", e.what());
        return false;
    }
}

}  // namespace Application::Utils
