#pragma once
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/input/Finger.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// Fingers and keys, first thing each frame. Events come from the window, from a script and from
/// Queue (tests), in that order. A finger that lands on a UI widget (the pointer router says so) is
/// the UI's: it gets that finger's move and up, and finger listeners hear nothing of it. Others are
/// raised to the listeners: down, then moves, then up.
class Input : public Subsystem {
public:
    explicit Input(Runtime& runtime);
    static Input* Current();

    void OnInput() override;

    Event<const Finger&> onFingerDown;
    Event<const Finger&> onFingerMove;
    Event<const Finger&> onFingerUp;

    /// Fingers touching now (including those the UI owns).
    const std::vector<Finger>& fingers() const { return fingers_; }
    /// Fingers touching now that are not the UI's.
    std::vector<Finger> GetFingers(bool ignoreStartedOverGui = true) const;

    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    /// The key went down this frame.
    bool GetKeyDown(KeyCode key) const { return pressed_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return released_.count(key) > 0; }
    /// Some key went down this frame.
    bool anyKeyDown() const { return !pressed_.empty(); }

    void SetPointerRouter(IPointerRouter* router) { router_ = router; }
    IPointerRouter* pointerRouter() const { return router_; }

    /// Plays a script from now on (replaces any earlier one).
    void SetScript(ScriptedInput script) {
        script_ = std::move(script);
        hasScript_ = true;
    }
    /// Reads and plays a script file; false (error logged) when it cannot be read.
    bool LoadScript(const std::filesystem::path& file);
    /// An event delivered at the next frame's input step.
    void Queue(const PlatformEvent& event) { queued_.push_back(event); }

private:
    void Dispatch(const PlatformEvent& e);
    Finger* FindFinger(int index);

    std::vector<Finger> fingers_;
    std::set<KeyCode> held_, pressed_, released_;
    std::vector<PlatformEvent> queued_;
    ScriptedInput script_;
    bool hasScript_ = false;
    IPointerRouter* router_ = nullptr;
};

/// Keys for game code that does not hold the module: `Keyboard::GetKeyDown(KeyCode::W)`.
class Keyboard {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace Engine
