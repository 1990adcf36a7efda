/*
 * Moves scenes through loading, activation and unloading, and ranks objects by their place in
 * them. An asynchronous call only queues a Request; ProcessEndOfFrame works on the front one,
 * building a load in one call and activating it in a later one. LoadSceneNow runs the same Build
 * and Activate back to back, past the queue. owned_ keeps scenes alive while loaded_ gives their
 * order; the kept scene is in the first but not the second, so loops over loaded_ pass it by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {
    // The kept scene takes handle 1 and the initial one handle 2. Both count as activated from the
    // start, having no objects to wake.
    kept_ = NewScene("DontDestroyOnLoad", "", -1);
    kept_->loaded_ = true;
    kept_->activated_ = true;
    Scene* initial = NewScene("Untitled", "", -1);
    initial->loaded_ = true;
    initial->activated_ = true;
    loaded_.push_back(initial);
    active_ = initial;
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::NewScene(const std::string& name, const std::string& path, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->path_ = path;
    s->buildIndex_ = buildIndex;
    s->handle_ = nextHandle_++;
    owned_.push_back(std::move(s));
    return owned_.back().get();
}

void SceneManager::LoadBuildSettings() {
    // Cleared first, so with no source, or when the read throws, no build index resolves to a
    // path.
    buildScenes_.clear();
    if (source_) buildScenes_ = source_->ReadBuildList();
}

std::string SceneManager::ScenePathByBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= int(buildScenes_.size())) return "";
    return buildScenes_[size_t(buildIndex)];
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string path = ScenePathByBuildIndex(buildIndex);
    if (path.empty()) {
        Log::Error("Scene with build index {0} couldn't be loaded because it is not in the build settings",
                   buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(path, mode, buildIndex);
}

SceneManager::Request SceneManager::LoadRequest(const std::string& contentPath, LoadSceneMode mode,
                                                int buildIndex) {
    Request r;
    r.kind = Request::Kind::Load;
    r.path = contentPath;
    r.buildIndex = buildIndex;
    r.mode = mode;
    r.op = std::make_shared<AsyncOperation>();
    return r;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& contentPath,
                                                             LoadSceneMode mode, int buildIndex) {
    requests_.push_back(LoadRequest(contentPath, mode, buildIndex));
    // The caller and the queued request share the operation, so it stays valid after the request
    // is popped.
    return requests_.back().op;
}

Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    std::string path = ScenePathByBuildIndex(buildIndex);
    if (path.empty())
        throw ContentError("settings/build.json: no scene has build index " + std::to_string(buildIndex));
    return LoadSceneNow(path, mode, buildIndex);
}

Scene* SceneManager::LoadSceneNow(const std::string& contentPath, LoadSceneMode mode, int buildIndex) {
    Request r = LoadRequest(contentPath, mode, buildIndex);
    // Build comes first: if it throws, Activate has not yet unloaded anything and the loaded
    // scenes stay as they were.
    Build(r);
    return Activate(r);
}

Scene* SceneManager::CreateScene(const std::string& name) {
    Scene* s = NewScene(name, "", -1);
    s->loaded_ = true;
    s->activated_ = true;
    loaded_.push_back(s);
    GameObject::NoteHierarchyChange();
    if (!active_) active_ = s;
    return s;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    // A null scene, the kept scene or one no longer loaded is refused with null, and nothing is
    // queued.
    if (!scene || scene == kept_ || std::find(loaded_.begin(), loaded_.end(), scene) == loaded_.end())
        return nullptr;
    Request r;
    r.kind = Request::Kind::Unload;
    r.target = scene;
    r.mode = LoadSceneMode::Additive;
    r.buildIndex = scene->buildIndex();
    r.op = std::make_shared<AsyncOperation>();
    requests_.push_back(std::move(r));
    return requests_.back().op;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The kept scene has its loaded flag set as well, so it needs a test of its own.
    if (!scene || !scene->loaded_ || scene == kept_) return false;
    active_ = scene;
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (Scene* s : loaded_)
        if (s->buildIndex_ == buildIndex) return s;
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (Scene* s : loaded_)
        if (s->name_ == name) return s;
    return nullptr;
}

std::vector<Scene*> SceneManager::ScenesInFindOrder() const {
    std::vector<Scene*> out;
    ScenesInFindOrder(out);
    return out;
}

void SceneManager::ScenesInFindOrder(std::vector<Scene*>& out) const {
    out.clear();
    out.reserve(loaded_.size() + 1);
    out.push_back(kept_);
    out.insert(out.end(), loaded_.begin(), loaded_.end());
}

namespace {
// Position of an object as a path of indices from its scene down, for ordering.
void FindPath(const GameObject* g, std::vector<int>& path) {
    path.clear();
    // The walk goes from the object up to its root, hence the reversal: child 0 of root 2 gives
    // {0, 2}, then {2, 0}.
    for (const Transform* t = g->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
}
}  // namespace

bool SceneManager::InFindOrder(const GameObject* a, const GameObject* b) {
    if (a == b) return false;
    if (a->scene() != b->scene()) {
        // The buffer is kept per thread, so a sort that compares many objects does not allocate a
        // list each time.
        thread_local std::vector<Scene*> order;
        Runtime::Current().scenes().ScenesInFindOrder(order);
        auto ia = std::find(order.begin(), order.end(), a->scene()),
             ib = std::find(order.begin(), order.end(), b->scene());
        // A scene missing from the list yields the end position, which puts its objects after
        // those of listed scenes.
        return ia < ib;
    }
    thread_local std::vector<int> pa, pb;
    FindPath(a, pa);
    FindPath(b, pb);
    // A path that is a prefix of another sorts first, so a parent precedes its children: {2}
    // before {2, 0} before {3}.
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

void SceneManager::AppendFindKey(const GameObject* g, const std::vector<Scene*>& scenes,
                                 std::vector<int>& key) {
    // The scene's place (past the end when in none, as InFindOrder sorts it), then the path.
    key.push_back(int(std::find(scenes.begin(), scenes.end(), g->scene()) - scenes.begin()));
    // The key may already hold other objects' entries and now this scene's place, so only the
    // indices added from here on are reversed.
    const size_t path = key.size();
    for (const Transform* t = g->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    std::reverse(key.begin() + std::ptrdiff_t(path), key.end());
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of {0}",
                     object->DebugName());
    if (root->scene_ == kept_) return;
    GameObject::NoteHierarchyChange();
    if (root->scene_) {
        // The root must leave its old scene's list, or unloading that scene would still destroy
        // it.
        auto& roots = root->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    root->SetSceneRecursive(kept_);
    kept_->roots_.push_back(root);
}

void SceneManager::Build(Request& r) {
    // The file's stem is the fallback name: "scenes/Arena.json" gives "Arena" unless the source
    // returns a name.
    std::string name = std::filesystem::path(r.path).stem().string();
    // The scene belongs to this function until it is read, so a throw drops it and owned_ and
    // loaded_ never see it. Its handle number is used up all the same.
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->path_ = r.path;
    scene->buildIndex_ = r.buildIndex;
    scene->handle_ = nextHandle_++;
    if (!source_)
        throw ContentError(r.path + ": no scene reader (the serializer is not part of this program)");
    if (std::string named = source_->ReadScene(*scene, r.path); !named.empty()) scene->name_ = named;
    r.scene = std::move(scene);
    r.stage = 1;
    // Progress rests at 0.9 while the built scene waits; Activate sets it to 1.
    r.op->progress_ = 0.9f;
}

void SceneManager::Unload(Scene* scene) {
    // Subsystems are told before the first object is destroyed, so they can still reach the
    // scene's contents.
    runtime_.NotifySceneUnloading(scene);
    // Iterates over a copy, so changes to roots_ during the destruction cannot invalidate the
    // loop.
    for (GameObject* g : std::vector<GameObject*>(scene->roots_)) runtime_.DestroyNow(g);
    scene->loaded_ = false;
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), scene), loaded_.end());
    GameObject::NoteHierarchyChange();
    // The oldest remaining scene takes over as active; with none left it is null until a scene is
    // loaded or created.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front();
    // Listeners run before the scene is erased from owned_, so their pointer is valid during the
    // call but not after it.
    sceneUnloaded.Invoke(scene);
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [&](auto& s) { return s.get() == scene; }),
                 owned_.end());
}

Scene* SceneManager::Activate(Request& r) {
    if (r.mode == LoadSceneMode::Single) {
        // Unload erases from loaded_, so the loop needs its own copy.
        for (Scene* s : std::vector<Scene*>(loaded_)) Unload(s);
    }
    Scene* scene = r.scene.get();
    owned_.push_back(std::move(r.scene));
    scene->loaded_ = true;
    loaded_.push_back(scene);
    GameObject::NoteHierarchyChange();
    // An additive load becomes active only when no scene is.
    if (r.mode == LoadSceneMode::Single || !active_) active_ = scene;
    scene->activated_ = true;
    // A copy again, since waking objects may add roots or move them to another scene.
    for (GameObject* g : std::vector<GameObject*>(scene->roots_)) {
        if (ObjectTable::IsAlive(g->GetInstanceId()) && g->scene_ == scene) g->ActivateAfterBuild();
    }
    runtime_.NotifySceneActivated(scene);
    // The operation is filled in before either event, so handlers already see it done with its
    // scene set; sceneLoaded comes before completed.
    r.op->progress_ = 1.0f;
    r.op->done_ = true;
    r.op->scene_ = scene;
    sceneLoaded.Invoke(scene, r.mode);
    r.op->completed.Invoke(r.op.get());
    return scene;
}

void SceneManager::ProcessEndOfFrame() {
    if (requests_.empty()) return;
    // One request is handled per call, in queue order, so a load takes at least two calls and an
    // unload one.
    Request& r = requests_.front();
    if (r.kind == Request::Kind::Unload) {
        // Taken out of the queue before any callback runs, so handlers can queue further requests.
        Request done = std::move(r);
        requests_.pop_front();
        // The target may have gone since the request was made, for instance through a single load;
        // the operation then still completes.
        if (done.target && std::find(loaded_.begin(), loaded_.end(), done.target) != loaded_.end())
            Unload(done.target);
        done.op->progress_ = 1.0f;
        done.op->done_ = true;
        done.op->completed.Invoke(done.op.get());
        return;
    }
    if (r.stage == 0) {
        try {
            Build(r);
        } catch (const std::exception& e) {
            Log::Error("Scene '{0}' couldn't be loaded: {1}", r.path, e.what());
            // A failed load leaves the queue with done_ still false, and completed is not raised.
            r.op->failed_ = true;
            requests_.pop_front();
        }
        return;
    }
    // A load held back here stays at the front, so the requests behind it wait too.
    if (!r.op->allowSceneActivation) return;
    Request done = std::move(r);
    requests_.pop_front();
    Activate(done);
}

void SceneManager::UnloadAll() {
    // Pending requests go first, along with any scene built but not activated; their operations
    // never complete.
    requests_.clear();
    for (Scene* s : std::vector<Scene*>(loaded_)) Unload(s);
    // The kept scene loses its objects but stays owned, so kept_ remains valid.
    for (GameObject* g : std::vector<GameObject*>(kept_->roots_)) runtime_.DestroyNow(g);
}

}  // namespace Engine
