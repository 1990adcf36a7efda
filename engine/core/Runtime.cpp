/*
 * Owns the game's objects, scenes, subsystems and clock, and drives a frame through Step.
 * Construction seeds the random numbers and builds the registered subsystems in their order;
 * Shutdown takes it all down again with the subsystems near the end. Within a Step, behaviours are
 * called from three lists filled by RegisterBehaviour and from a start queue, between the
 * subsystems' hooks. Destruction is split: RequestDestroy flags an object and queues its id, and
 * EndOfFrame frees it. The lists can change while they are being walked, so removed entries become
 * null and are squeezed out when the frame ends.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

namespace {
std::filesystem::path DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "arena-quest";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "arena-quest";
    return std::filesystem::path(".arena-quest");
}
std::filesystem::path DefaultContentRoot() {
    if (const char* c = std::getenv("AQ_CONTENT_DIR"); c && *c) return c;
    return "content";
}
}  // namespace

// The local static is built on first use, so registering from a static initialiser works whatever
// order the source files are initialised in.
std::vector<Runtime::Registration>& Runtime::Registry() {
    static std::vector<Registration> registry;
    return registry;
}

void Runtime::RegisterSubsystem(const std::type_info& type, FrameOrder order, SubsystemFactory factory) {
    auto& reg = Registry();
    for (auto& r : reg) {
        if (*r.info == type) {
            r.order = order;
            r.factory = std::move(factory);
            return;
        }
    }
    reg.push_back({&type, order, std::move(factory)});
}

Runtime& Runtime::Current() {
    assert(current_ && "no Engine::Runtime exists");
    return *current_;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    assert(!current_ && "only one Engine::Runtime at a time");
    current_ = this;
    // A subsystem or a settings file can fail part-way: what exists by then is ended in reverse order
    // (a subsystem may use the ones made before it until it is gone), and no dangling Current() stays.
    try {
        if (options_.contentRoot.empty()) options_.contentRoot = DefaultContentRoot();
        if (options_.saveDir.empty()) options_.saveDir = DefaultSaveDir();
        uint64_t seed = options_.seed ? *options_.seed
                                      : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        Random::InitState(seed);
        scenes_ = std::make_unique<SceneManager>(*this);

        // Sorts a copy; the sort is stable, so subsystems of equal order are created, and later
        // called, in the order they were registered.
        auto reg = Registry();
        std::stable_sort(reg.begin(), reg.end(), [](auto& a, auto& b) { return a.order < b.order; });
        subsystems_.reserve(reg.size());
        for (auto& r : reg) {
            if (auto s = r.factory(*this)) subsystems_.push_back({r.info, r.order, std::move(s)});
        }
        scenes_->LoadBuildSettings();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the clean-up is called here.
        Shutdown();
        throw;
    }
}

Runtime::~Runtime() {
    Shutdown();
}

// Scenes and objects go while the subsystems still exist, as their callbacks may use them, and
// current_ is cleared last so Current() works throughout. After a failed construction scenes_ may
// be null.
void Runtime::Shutdown() {
    if (scenes_) scenes_->UnloadAll();
    routines_.Clear();
    while (!objects_.empty()) DestroyNow(objects_.back().get());
    while (!subsystems_.empty()) subsystems_.pop_back();
    scenes_.reset();
    if (current_ == this) current_ = nullptr;
}

namespace {
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

template <class F>
void Runtime::ForEachSubsystem(F&& f) {
    for (size_t i = 0; i < subsystems_.size(); ++i) {
        const auto start =
            profile_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        // A subsystem that throws is logged and the rest still get the call; a ContentError is
        // also kept for Step to throw.
        try {
            f(*subsystems_[i].instance);
        } catch (const std::exception& e) {
            Log::Error("Exception in an engine subsystem: {0}", e.what());
            KeepContentError(e);
        }
        if (profile_) (*profile_)[subsystems_[i].order] += SecondsSince(start);
    }
}

template <class F>
void Runtime::Profiled(FrameProfile::Part part, F&& f) {
    if (!profile_) {
        f();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    f();
    (*profile_)[part] += SecondsSince(start);
}

void Runtime::NotifySceneActivated(Scene* scene) {
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneActivated(scene); });
}

void Runtime::NotifySceneUnloading(Scene* scene) {
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneUnloading(scene); });
}

GameObject* Runtime::Adopt(std::unique_ptr<GameObject> object) {
    // The index lets DestroyGameObject find the object without a search; it must match the
    // position in objects_ whenever that list changes.
    object->storeIndex_ = int32_t(objects_.size());
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

void Runtime::RegisterBehaviour(Behaviour* b) {
    if (b->callbacks_ & Behaviour::HasUpdate) {
        b->updateSlot_ = int32_t(updateList_.size());
        updateList_.push_back(b);
    }
    if (b->callbacks_ & Behaviour::HasFixedUpdate) {
        b->fixedSlot_ = int32_t(fixedList_.size());
        fixedList_.push_back(b);
    }
    if (b->callbacks_ & Behaviour::HasLateUpdate) {
        b->lateSlot_ = int32_t(lateList_.size());
        lateList_.push_back(b);
    }
}

void Runtime::UnregisterBehaviour(Behaviour* b) {
    // Nulled, not erased: RunUpdates may be inside this list, and erasing would shift the entries
    // and spoil the slots of the others.
    if (b->updateSlot_ >= 0) updateList_[size_t(b->updateSlot_)] = nullptr;
    if (b->fixedSlot_ >= 0) fixedList_[size_t(b->fixedSlot_)] = nullptr;
    if (b->lateSlot_ >= 0) lateList_[size_t(b->lateSlot_)] = nullptr;
    b->updateSlot_ = b->fixedSlot_ = b->lateSlot_ = -1;
    listsDirty_ = true;
    // A component destroyed at once (DestroyImmediate) while its Start waits must leave the queue.
    if (b->startQueued_)
        startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), b), startQueue_.end());
    routines_.StopAll(b);
}

size_t Runtime::behaviourCount() const {
    size_t n = 0;
    for (auto& g : objects_)
        for (auto& c : g->components())
            if (dynamic_cast<Behaviour*>(c.get())) ++n;
    return n;
}

void Runtime::QueueStart(Behaviour* b) {
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    startQueue_.push_back(b);
}

void Runtime::CompactLists() {
    if (!listsDirty_) return;
    auto compact = [](std::vector<Behaviour*>& list, int32_t Behaviour::*slot) {
        size_t w = 0;
        // With A, null, C the write index stays at 1 over the gap, so C moves to position 1 and
        // its slot changes from 2 to 1.
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->*slot = int32_t(w);
            ++w;
        }
        list.resize(w);
    };
    compact(updateList_, &Behaviour::updateSlot_);
    compact(fixedList_, &Behaviour::fixedSlot_);
    compact(lateList_, &Behaviour::lateSlot_);
    listsDirty_ = false;
}

// Repeats until the queue is empty, so a behaviour queued by another's Start is started in the
// same frame, before the Update pass.
void Runtime::RunStarts() {
    while (!startQueue_.empty()) {
        // The batch runs from a borrowed buffer while Starts queue into the other one; both keep their
        // room, so components that join the frame every now and then cost no allocation.
        std::vector<Behaviour*> queue;
        queue.swap(startBatch_);
        queue.swap(startQueue_);
        std::vector<ObjectId> ids;
        ids.swap(startIds_);
        ids.clear();
        // The ids are taken before anything runs: a Start can destroy a later entry at once, and
        // then its pointer must not be touched.
        for (Behaviour* b : queue) ids.push_back(b->GetInstanceId());
        for (size_t i = 0; i < queue.size(); ++i) {
            if (!ObjectTable::IsAlive(ids[i])) continue;
            Behaviour* b = queue[i];
            b->startQueued_ = false;
            if (b->started_ || !b->live_ || b->IsDestroying()) continue;
            b->started_ = true;
            Guard(b, "Start", [&] { b->Start(); });
        }
        queue.clear();
        startBatch_.swap(queue);
        startIds_.swap(ids);
    }
}

void Runtime::RunUpdates(std::vector<Behaviour*>& list, uint8_t flag) {
    // Behaviours that join during the pass wait for the next one. The list may grow and move its
    // storage meanwhile, hence the access by index.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // The started_ test also holds back FixedUpdate in a new behaviour's first frame, as Step
        // runs the fixed steps before the Starts.
        if (!b || !b->live_ || !b->started_ || b->IsDestroying()) continue;
        switch (flag) {
            case Behaviour::HasUpdate:
                Guard(b, "Update", [&] { b->Update(); });
                break;
            case Behaviour::HasFixedUpdate:
                Guard(b, "FixedUpdate", [&] { b->FixedUpdate(); });
                break;
            default:
                Guard(b, "LateUpdate", [&] { b->LateUpdate(); });
                break;
        }
    }
}

void Runtime::RunFixedSteps() {
    Clock& c = clock_;
    c.fixedAccumulator += c.deltaTime;
    constexpr int MaxSteps = 5;
    int steps = 0;
    // The small tolerance lets a sum that rounding left just short of a full step count as one.
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime && steps < MaxSteps) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        Profiled(FrameProfile::Part::FixedUpdate, [&] { RunUpdates(fixedList_, Behaviour::HasFixedUpdate); });
        ForEachSubsystem([](Subsystem& s) { s.OnFixedStep(); });
        c.inFixedStep = false;
        ++steps;
    }
    // A long frame drops the steps it cannot catch up on. The fixed clock skips them too: left behind, it
    // would trail frame time for good, and waits started inside a fixed step would end early.
    if (c.fixedAccumulator >= c.fixedDeltaTime) {
        // With steps of 0.02 and 0.13 accumulated, five steps leave 0.03; floor(1.5) drops one
        // more step of 0.02, so fixedTime has moved by 0.12 in all and 0.01 carries over.
        double dropped = std::floor(c.fixedAccumulator / c.fixedDeltaTime) * c.fixedDeltaTime;
        c.fixedTime += dropped;
        c.fixedAccumulator -= dropped;
    }
}

void Runtime::Step(double unscaledDelta) {
    Clock& c = clock_;
    // Written as a negation so that NaN becomes 0 too, not just negative values.
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    // Raised before any callback, so waits begun during this frame record its number and Tick
    // passes over them.
    ++c.frameCount;
    c.unscaledDeltaTime = float(unscaledDelta);
    // Only scaled time is capped: a 0.5 second frame with a maximum of 0.1 and a time scale of 2
    // advances time by 0.2 but unscaledTime and realtime by 0.5.
    c.deltaTime = std::min(float(unscaledDelta), c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += unscaledDelta;
    c.realtime += unscaledDelta;

    ForEachSubsystem([](Subsystem& s) { s.OnInput(); });
    Profiled(FrameProfile::Part::MainThreadQueue, [&] { mainThreadQueue_->Drain(); });
    RunFixedSteps();
    ForEachSubsystem([](Subsystem& s) { s.OnPreUpdate(); });
    Profiled(FrameProfile::Part::Start, [&] { RunStarts(); });
    Profiled(FrameProfile::Part::Update, [&] { RunUpdates(updateList_, Behaviour::HasUpdate); });
    ForEachSubsystem([](Subsystem& s) { s.OnPostUpdate(); });
    Profiled(FrameProfile::Part::Routines, [&] { routines_.Tick(c.frameCount, c.time, c.realtime); });
    ForEachSubsystem([](Subsystem& s) { s.OnAnimate(); });
    ForEachSubsystem([](Subsystem& s) { s.OnTween(); });
    Profiled(FrameProfile::Part::LateUpdate, [&] { RunUpdates(lateList_, Behaviour::HasLateUpdate); });
    ForEachSubsystem([](Subsystem& s) { s.OnPostLateUpdate(); });
    ForEachSubsystem([](Subsystem& s) { s.OnRender(); });
    Profiled(FrameProfile::Part::EndOfFrame, [&] { EndOfFrame(); });
    // Thrown only once the frame is complete, and cleared first so that the next Step does not
    // throw it again.
    if (contentError_) {
        std::string message = std::move(*contentError_);
        contentError_.reset();
        throw ContentError(message);
    }
}

void Runtime::KeepContentError(const std::exception& e) {
    // The first content error wins until Step throws it; other exception types are ignored, as is
    // a call with no runtime.
    if (!current_ || current_->contentError_ || !dynamic_cast<const ContentError*>(&e)) return;
    current_->contentError_ = e.what();
}

void Runtime::StepFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step(1.0 / 60.0);
}

void Runtime::StepSeconds(double seconds) {
    // The tolerance avoids an extra step when the sum falls a hair short: 0.5 seconds takes 30
    // steps. A length between steps overshoots: 0.02 seconds takes two.
    double target = clock_.unscaledTime + seconds - 1e-9;
    while (clock_.unscaledTime < target && !quitRequested_) Step(1.0 / 60.0);
}

void Runtime::EndOfFrame() {
    // Due delayed destroys leave the list in place (a request of no delay never adds to it).
    size_t kept = 0;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        const PendingDestroy d = delayedDestroys_[i];
        if (clock_.time + 1e-9 >= d.due) {
            if (Object* o = ObjectTable::Find(d.id)) RequestDestroy(o, 0);
        } else {
            delayedDestroys_[kept++] = d;
        }
    }
    delayedDestroys_.resize(kept);
    while (!destroyQueue_.empty()) {
        // The queue's two buffers take turns, so a steady frame's destroys allocate no queue.
        std::vector<ObjectId> queue;
        queue.swap(destroyScratch_);
        queue.clear();
        queue.swap(destroyQueue_);
        // An id queued twice, or one whose object went with its parent, is no longer found and is
        // skipped.
        for (ObjectId id : queue)
            if (Object* o = ObjectTable::Find(id)) DestroyNow(o);
        queue.clear();
        destroyScratch_.swap(queue);
    }
    scenes_->ProcessEndOfFrame();
    ForEachSubsystem([](Subsystem& s) { s.OnEndOfFrame(); });
    CompactLists();
}

// Flags the whole subtree at once, so RunUpdates and RunStarts skip it for the rest of the frame
// although its memory stays valid until EndOfFrame.
void Runtime::MarkDestroying(GameObject* g) {
    GameObject::NoteHierarchyChange();
    g->destroying_ = true;
    for (auto& c : g->components()) c->destroying_ = true;
    for (Transform* t : g->transform()->children()) MarkDestroying(t->gameObject());
}

void Runtime::RequestDestroy(Object* object, float delay) {
    if (!object) return;
    // Nothing is flagged yet: until the delay is over the object goes on as usual, and only its id
    // is held, in case it is destroyed earlier.
    if (delay > 0) {
        delayedDestroys_.push_back({object->GetInstanceId(), clock_.time + double(delay)});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object))
        MarkDestroying(g);
    else if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    } else {
        object->destroying_ = true;
        GameObject::NoteHierarchyChange();
    }
    destroyQueue_.push_back(object->GetInstanceId());
}

void Runtime::DestroyNow(Object* object) {
    if (auto* g = dynamic_cast<GameObject*>(object))
        DestroyGameObject(g);
    else if (dynamic_cast<Transform*>(object))
        Log::Error("Destroying a Transform is not allowed");
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(c);
}

void Runtime::DestroyGameObject(GameObject* root) {
    MarkDestroying(root);
    root->Deactivate();
    // OnDestroy for every component that woke, parents before children. The walk's buffers are
    // borrowed members (a destroy from inside an OnDestroy makes its own).
    std::vector<GameObject*> subtree, stack;
    subtree.swap(destroySubtree_);
    stack.swap(destroyStack_);
    subtree.clear();
    stack.assign(1, root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        auto& kids = g->transform()->children();
        // Pushed in reverse so the children pop in their own order: a root R with children A and
        // B, A having a child A1, gives R, A, A1, B.
        for (size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i]->gameObject());
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
            if (b && b->awoken_) {
                // Cleared before the call, so a destroy from inside OnDestroy cannot call it a
                // second time.
                b->awoken_ = false;
                Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
            }
        }
    }
    // Detach the root from its parent or scene.
    Transform* t = root->transform();
    if (t->parent_) {
        t->parent_->RemoveChild(t);
        t->parent_ = nullptr;
    } else if (root->scene_) {
        auto& roots = root->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    // Free children before parents.
    for (size_t i = subtree.size(); i-- > 0;) {
        GameObject* g = subtree[i];
        int32_t index = g->storeIndex_;
        if (index < 0 || size_t(index) >= objects_.size() || objects_[size_t(index)].get() != g) continue;
        // Moves the last object into the gap instead of shifting the rest: removing index 1 of 5
        // puts the object from index 4 there, and its storeIndex_ becomes 1.
        if (size_t(index) != objects_.size() - 1) {
            std::swap(objects_[size_t(index)], objects_.back());
            objects_[size_t(index)]->storeIndex_ = index;
        }
        objects_.pop_back();
    }
    subtree.clear();
    destroySubtree_.swap(subtree);
    destroyStack_.swap(stack);
}

void Runtime::DestroyComponent(Component* c) {
    GameObject::NoteHierarchyChange();
    GameObject* g = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // OnDisable, then the routines, then OnDestroy; a behaviour that is switched off skips the
        // first and one that never woke skips the last.
        if (b->live_) {
            b->live_ = false;
            Guard(b, "OnDisable", [&] { b->OnDisable(); });
        }
        routines_.StopAll(b);
        if (b->awoken_) {
            b->awoken_ = false;
            Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    auto& list = g->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) {
            // Taken out of the list before it is deleted, so its destructor runs when the game
            // object no longer holds it.
            std::unique_ptr<Component> doomed = std::move(list[i]);
            list.erase(list.begin() + long(i));
            break;
        }
    }
}

}  // namespace Engine
