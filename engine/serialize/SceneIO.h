#pragma once
#include <string>

#include "engine/serialize/Codec.h"

namespace Engine {
class Scene;

/// Object trees to and from JSON: scenes ({"name": ..., "objects": [...]}) and templates (one root
/// object). An object is {"id", "name", "active", "layer", "tag", "static", "transform",
/// "components": [{"$type": "Health", "$enabled": false, "_maxHealth": 10}], "children"}; a child may
/// instead be {"$template": "templates/x.json", "id", "name", "active", "transform",
/// "set": {"Type" or "child/path:Type": {fields}}}.
namespace SceneIO {

/// Builds an object and its subtree under `parent`, or as a root of `scene` (null: the active scene).
/// The caller suspends the lifecycle and calls Finish.
GameObject* BuildObject(const Json& j, Transform* parent, Scene* scene, Serial::ReadContext& ctx);
/// Destroys everything `ctx` built (a build that failed halfway).
void UndoBuild(Serial::ReadContext& ctx);
/// Resolves the references and calls OnAfterDeserialize on what `ctx` built.
void Finish(Serial::ReadContext& ctx);

/// Gives every object of the subtree a document id ("#0", "#1", ...).
void AssignIds(const GameObject& root, Serial::WriteContext& ctx);
Json WriteObject(const GameObject& g, Serial::WriteContext& ctx);

/// Reads a scene file into `scene`, lifecycle suspended; on failure nothing of it stays.
void ReadScene(Scene& scene, const std::string& contentPath);
Json WriteScene(const Scene& scene);

}  // namespace SceneIO
}  // namespace Engine
