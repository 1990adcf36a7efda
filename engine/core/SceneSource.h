#pragma once
#include <string>
#include <vector>

namespace Engine {

class Scene;

/// Reads scene files for the SceneManager. Core reads no content itself: the serializer installs its
/// reader with SceneManager::SetSource when its subsystem is created.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Content paths of the scenes by build index (settings/build.json); empty when there is no such
    /// file. Throws ContentError on a bad file.
    virtual std::vector<std::string> ReadBuildList() = 0;
    /// Builds the objects of the scene file at `contentPath` into `scene` (lifecycle suspended; on
    /// failure nothing of it stays) and returns the name the file gives, or "" for none. Throws
    /// ContentError.
    virtual std::string ReadScene(Scene& scene, const std::string& contentPath) = 0;
};

}  // namespace Engine
