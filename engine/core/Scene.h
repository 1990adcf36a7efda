#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class GameObject;

/// A set of root objects loaded together.
class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    /// Index in the build settings; -1 for scenes made at run time.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return int(roots_.size()); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;
    std::string name_, path_;
    int buildIndex_ = -1;
    int handle_ = 0;
    bool loaded_ = false;     // listed among the loaded scenes
    bool activated_ = false;  // its objects have woken
    std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load or unload.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// The load failed (a missing or broken scene file); it will never be done.
    bool failed() const { return failed_; }
    /// When false, a finished load waits before activating.
    bool allowSceneActivation = true;
    /// Raised once, when the load has activated (after the new objects woke).
    Event<AsyncOperation*> completed;
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    Scene* scene_ = nullptr;
};

}  // namespace Engine
