#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSource.h"

namespace Engine {

class Runtime;
class GameObject;

/// Loads scenes by build index. Loads are asynchronous: the file is read at the end of the frame that
/// asked, and the scene activates at the end of the next frame (a single load first unloads every
/// scene but the kept one); the completion notice follows the new objects' Awake and OnEnable and comes
/// before their Start.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    /// The reader of scene files (the serializer's); null: no scene can be loaded from a file.
    void SetSource(SceneSource* source) { source_ = source; }
    SceneSource* source() const { return source_; }
    /// Reads the scenes by build index (content/settings/build.json) through the source.
    void LoadBuildSettings();
    int sceneCountInBuildSettings() const { return int(buildScenes_.size()); }
    /// Content-relative path of a build index; empty when out of range.
    std::string ScenePathByBuildIndex(int buildIndex) const;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& contentPath, LoadSceneMode mode,
                                                   int buildIndex = -1);
    /// Loads and activates at once (start-up and tests). Throws ContentError on a bad file.
    Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadSceneNow(const std::string& contentPath, LoadSceneMode mode, int buildIndex = -1);
    /// An empty loaded scene; the active one when none is.
    Scene* CreateScene(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    int sceneCount() const { return int(loaded_.size()); }
    Scene* GetSceneAt(int index) const { return loaded_.at(size_t(index)); }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(const std::string& name) const;
    /// The scene that whole-scene loads never unload.
    Scene* keptScene() const { return kept_; }
    /// Moves a root object (with its children, components and routines) to the kept scene.
    void DontDestroyOnLoad(GameObject* object);

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    /// Whether `a` comes before `b` in the order of Visit (scene, then root, then depth first).
    static bool InFindOrder(const GameObject* a, const GameObject* b);
    /// Appends the place of `g` in find order: comparing two such keys lexicographically answers as
    /// InFindOrder does. `scenes` is ScenesInFindOrder().
    static void AppendFindKey(const GameObject* g, const std::vector<Scene*>& scenes, std::vector<int>& key);
    /// Sorts as std::sort with InFindOrder on `objectOf(item)` would, working out each object's place
    /// once instead of on every comparison (for per-frame sorts of many items).
    template <class T, class F>
    void SortInFindOrder(std::vector<T*>& items, F&& objectOf) const;
    /// Every loaded scene, kept scene first, then in load order.
    std::vector<Scene*> ScenesInFindOrder() const;
    /// The same into `out` (cleared first), for per-frame callers that keep a buffer.
    void ScenesInFindOrder(std::vector<Scene*>& out) const;
    /// Visits objects depth first: scenes in find order, roots in creation order, children in sibling
    /// order. Stops when `f` returns true.
    template <class F>
    void Visit(F&& f, bool includeInactive) const;

    /// End-of-frame work: advance pending loads and unloads.
    void ProcessEndOfFrame();
    bool hasPendingLoads() const { return !requests_.empty(); }
    /// Unloads everything (runtime shutdown).
    void UnloadAll();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string path;
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> scene;  // built, waiting to activate
        Scene* target = nullptr;       // unload
        int stage = 0;
    };
    Scene* NewScene(const std::string& name, const std::string& path, int buildIndex);
    static Request LoadRequest(const std::string& contentPath, LoadSceneMode mode, int buildIndex);
    void Build(Request& r);
    Scene* Activate(Request& r);
    void Unload(Scene* scene);

    Runtime& runtime_;
    SceneSource* source_ = nullptr;
    std::vector<std::string> buildScenes_;
    std::vector<std::unique_ptr<Scene>> owned_;
    std::vector<Scene*> loaded_;
    Scene* active_ = nullptr;
    Scene* kept_ = nullptr;
    std::deque<Request> requests_;
    int nextHandle_ = 1;
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {
namespace detail {
template <class F>
bool VisitTree(GameObject* g, F& f, bool includeInactive) {
    if (!includeInactive && !g->activeInHierarchy()) return false;
    if (f(g)) return true;
    for (Transform* c : g->transform()->children())
        if (VisitTree(c->gameObject(), f, includeInactive)) return true;
    return false;
}
}  // namespace detail

template <class T, class F>
void SceneManager::SortInFindOrder(std::vector<T*>& items, F&& objectOf) const {
    if (items.size() < 2) return;
    struct Keyed {
        T* item;
        uint32_t begin, length;
    };
    thread_local std::vector<int> keys;
    thread_local std::vector<Keyed> keyed;
    thread_local std::vector<Scene*> scenes;
    keys.clear();
    keyed.clear();
    ScenesInFindOrder(scenes);
    for (T* item : items) {
        const size_t begin = keys.size();
        AppendFindKey(objectOf(item), scenes, keys);
        keyed.push_back({item, uint32_t(begin), uint32_t(keys.size() - begin)});
    }
    const int* k = keys.data();
    std::sort(keyed.begin(), keyed.end(), [k](const Keyed& a, const Keyed& b) {
        return std::lexicographical_compare(k + a.begin, k + a.begin + a.length, k + b.begin,
                                            k + b.begin + b.length);
    });
    for (size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].item;
}

template <class F>
void SceneManager::Visit(F&& f, bool includeInactive) const {
    for (Scene* s : ScenesInFindOrder()) {
        for (GameObject* root : s->GetRootGameObjects())
            if (detail::VisitTree(root, f, includeInactive)) return;
    }
}
}  // namespace Engine
