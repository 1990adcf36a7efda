#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Scene;
class SceneManager;
class Runtime;
class RuntimeAccess;

/// An engine module that takes part in the frame (physics, navigation, rendering, ...). Each hook runs
/// at its place in the frame, modules in their FrameOrder.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void OnInput() {}
    /// After every FixedUpdate of one fixed step: step the world and deliver its contacts.
    virtual void OnFixedStep() {}
    virtual void OnPreUpdate() {}
    virtual void OnPostUpdate() {}
    virtual void OnAnimate() {}
    virtual void OnTween() {}
    /// After LateUpdate (the camera rig moves the camera here).
    virtual void OnPostLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    /// A loaded scene's objects have just woken.
    virtual void OnSceneActivated(Scene* /*scene*/) {}
    /// A scene is about to be unloaded (its objects are still there).
    virtual void OnSceneUnloading(Scene* /*scene*/) {}
};

struct RuntimeOptions {
    bool headless = true;               ///< no window; exactly 1/60 s frames
    std::filesystem::path contentRoot;  ///< empty: $AQ_CONTENT_DIR, else ./content
    std::filesystem::path saveDir;      ///< empty: $XDG_DATA_HOME/arena-quest
    std::optional<uint64_t> seed;       ///< random seed; empty: from the clock
    int windowWidth = 540, windowHeight = 960;
    bool offscreen = false;  ///< render without a visible window (screenshots)
};

/// The engine instance: owns every object, the frame loop, the routines and the subsystems. Its object
/// bookkeeping is the engine's own: core's classes are its friends, the other engine folders reach it
/// through engine/core/internal/RuntimeAccess.h, which the game never includes.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists() { return current_ != nullptr; }

    const RuntimeOptions& options() const { return options_; }
    const std::filesystem::path& contentRoot() const { return options_.contentRoot; }
    const std::filesystem::path& saveDir() const { return options_.saveDir; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    /// Work that other threads hand to the main thread; drained once per frame, right after input.
    /// Hold it by this shared pointer: it outlives the runtime for threads that finish late.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainThreadQueue_; }

    /// Runs one frame of `unscaledDelta` seconds (headless runs pass exactly 1/60).
    void Step(double unscaledDelta);
    /// Runs frames of 1/60 s.
    void StepFrames(int count);
    /// Runs 1/60 s frames until at least `seconds` of unscaled time passed.
    void StepSeconds(double seconds);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Subsystems.
    using SubsystemFactory = std::function<std::unique_ptr<Subsystem>(Runtime&)>;
    /// Registers a module's subsystem, at its place in the frame order, for every Runtime created
    /// afterwards.
    static void RegisterSubsystem(const std::type_info& type, FrameOrder order, SubsystemFactory factory);
    template <class T>
    T* Get() const {
        const std::type_info& wanted = typeid(T);
        // Addresses first: a class's type_info is one object however many libraries use it, while ==
        // across shared libraries compares names, a string compare per subsystem on every call.
        for (auto& s : subsystems_)
            if (s.info == &wanted) return static_cast<T*>(s.instance.get());
        for (auto& s : subsystems_)
            if (*s.info == wanted) return static_cast<T*>(s.instance.get());
        return nullptr;
    }

    /// Calls a lifecycle method, logging (not propagating) what it throws.
    template <class F>
    void Guard(Component* c, const char* what, F&& f);
    /// Bad content is fatal. A guard inside the frame (lifecycle methods, routines, tree tasks, tweens,
    /// input handlers, subsystem hooks) that catches a ContentError logs it and hands it here; Step
    /// throws the first one again once the frame has ended. Other exceptions are ignored here.
    static void KeepContentError(const std::exception& e);

    size_t objectCount() const { return objects_.size(); }
    size_t behaviourCount() const;

    /// Adds every following frame's time, by part and subsystem, to `profile` (null: stop; the caller
    /// keeps it alive meanwhile). For benchmarks.
    void SetProfile(FrameProfile* profile) { profile_ = profile; }

private:
    friend class RuntimeAccess;
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;

    void NotifySceneActivated(Scene* scene);
    void NotifySceneUnloading(Scene* scene);

    // Object bookkeeping.
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    /// While suspended, new objects and components get no lifecycle calls (the serializer builds a
    /// whole tree first, then activates it).
    void SuspendLifecycle() { ++lifecycleSuspended_; }
    void ResumeLifecycle() { --lifecycleSuspended_; }
    bool lifecycleSuspended() const { return lifecycleSuspended_ > 0; }

    // Time state (read through Engine::Time).
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
        int targetFrameRate = -1, vSyncCount = 1;
    };

    /// Ends everything the runtime made, in the reverse order of its making: scenes and objects, then
    /// the subsystems last to first, then the scene manager. Safe on a half-made runtime.
    void Shutdown();
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates(std::vector<Behaviour*>& list, uint8_t flag);
    void EndOfFrame();
    void DestroyGameObject(GameObject* g);
    static void MarkDestroying(GameObject* g);
    void DestroyComponent(Component* c);
    void CompactLists();
    template <class F>
    void ForEachSubsystem(F&& f);
    /// Runs `f`, adding its time to the profile's `part` when a profile is set.
    template <class F>
    void Profiled(FrameProfile::Part part, F&& f);

    static inline Runtime* current_ = nullptr;
    struct Registration {
        const std::type_info* info;
        FrameOrder order;
        SubsystemFactory factory;
    };
    static std::vector<Registration>& Registry();

    RuntimeOptions options_;
    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> updateList_, fixedList_, lateList_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> startBatch_;  // RunStarts' buffers, kept between frames
    std::vector<ObjectId> startIds_;
    bool listsDirty_ = false;
    struct PendingDestroy {
        ObjectId id;
        double due;
    };
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyScratch_;  // the queue's second buffer
    std::vector<PendingDestroy> delayedDestroys_;
    std::vector<GameObject*> destroySubtree_, destroyStack_;  // DestroyGameObject's buffers
    RoutineScheduler routines_;
    std::shared_ptr<MainThreadQueue> mainThreadQueue_ = std::make_shared<MainThreadQueue>();
    std::unique_ptr<SceneManager> scenes_;
    struct SubsystemEntry {
        const std::type_info* info;
        FrameOrder order;
        std::unique_ptr<Subsystem> instance;
    };
    std::vector<SubsystemEntry> subsystems_;
    int lifecycleSuspended_ = 0;
    bool quitRequested_ = false;
    std::optional<std::string> contentError_;
    FrameProfile* profile_ = nullptr;
};

/// Subsystem registration at static-initialisation time:
/// `static SubsystemRegistrar<Physics> registrar(FrameOrder::Physics);`
template <class T>
struct SubsystemRegistrar {
    explicit SubsystemRegistrar(FrameOrder order, Runtime::SubsystemFactory factory = nullptr) {
        if (!factory) factory = [](Runtime& r) { return std::make_unique<T>(r); };
        Runtime::RegisterSubsystem(typeid(T), order, std::move(factory));
    }
};

}  // namespace Engine

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Engine {
template <class F>
void Runtime::Guard(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const std::string where = (c ? c->DebugName() : std::string("?")) + "." + what;
        Log::Error("Exception in {0}: {1}", where, e.what());
        KeepContentError(e);
        CaughtExceptions::Notify(where, e);
    }
}
}  // namespace Engine
