/*
 * Turns platform events into finger and key state once a frame. OnInput clears the per-frame key
 * sets, ages the fingers, gathers window, script and queued events into one list and passes them
 * one at a time to Dispatch. Dispatch updates the state and tells either the pointer router or the
 * finger listeners, depending on who owns the finger. The Keyboard functions read the same state
 * through Input::Current and answer false when it returns null.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screen.h"

namespace Engine {

static SubsystemRegistrar<Input> registrar(FrameOrder::Input);

Input::Input(Runtime&) {}

Input* Input::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<Input>() : nullptr;
}

// A file that fails with ContentError leaves the earlier script playing, because SetScript runs
// only once FromFile has returned.
bool Input::LoadScript(const std::filesystem::path& file) {
    try {
        SetScript(ScriptedInput::FromFile(file));
        return true;
    } catch (const ContentError& e) {
        Log::Error("{0}", e.what());
        return false;
    }
}

std::vector<Finger> Input::GetFingers(bool ignoreStartedOverGui) const {
    std::vector<Finger> out;
    for (const Finger& f : fingers_)
        if (!ignoreStartedOverGui || !f.startedOverGui) out.push_back(f);
    return out;
}

Finger* Input::FindFinger(int index) {
    for (Finger& f : fingers_)
        if (f.index == index) return &f;
    return nullptr;
}

void Input::OnInput() {
    pressed_.clear();
    released_.clear();
    float dt = Time::unscaledDeltaTime();
    for (Finger& f : fingers_) {
        f.age += dt;
        // This is the base for screenDelta: after several moves in one frame the delta spans them
        // all, from last frame's position to the newest.
        f.lastScreenPosition = f.screenPosition;
    }
    std::vector<PlatformEvent> events;
    if (Display* display = Runtime::Current().Get<Display>()) events = display->events();
    if (hasScript_)
        script_.Poll(static_cast<long long>(Time::frameCount()), double(Time::unscaledTime()),
                     Vector2(float(Screen::width()), float(Screen::height())), events);
    events.insert(events.end(), queued_.begin(), queued_.end());
    // Emptied before dispatch, so an event that a listener queues from its callback waits for the
    // next frame.
    queued_.clear();
    for (const PlatformEvent& e : events) {
        // One failing listener must not swallow the frame's other events: a lost finger-up leaves a finger
        // down.
        try {
            Dispatch(e);
        } catch (const std::exception& ex) {
            Log::Error("Exception while handling input for finger {0}: {1}", e.finger, ex.what());
            Runtime::KeepContentError(ex);
        }
    }
}

void Input::Dispatch(const PlatformEvent& e) {
    switch (e.kind) {
        case PlatformEvent::Kind::FingerDown: {
            if (FindFinger(e.finger)) {
                Log::Warning("Finger {0} went down twice; the second touch is ignored", e.finger);
                return;
            }
            Finger f;
            f.index = e.finger;
            f.screenPosition = f.lastScreenPosition = f.startScreenPosition = e.position;
            // The answer is stored with the finger, so its later moves and its up take the same
            // route even after it slides off the widget.
            f.startedOverGui = router_ && router_->PointerDown(f);
            // Stored before the listeners run: if one throws, the finger is still tracked and its
            // up will be delivered.
            fingers_.push_back(f);
            if (!f.startedOverGui) onFingerDown.Invoke(f);
            return;
        }
        case PlatformEvent::Kind::FingerMove: {
            Finger* f = FindFinger(e.finger);
            if (!f || f->screenPosition == e.position) return;
            f->screenPosition = e.position;
            Finger copy = *f;
            if (copy.startedOverGui) {
                if (router_) router_->PointerMove(copy);
            } else {
                onFingerMove.Invoke(copy);
            }
            return;
        }
        case PlatformEvent::Kind::FingerUp: {
            Finger* f = FindFinger(e.finger);
            if (!f) return;
            f->screenPosition = e.position;
            f->down = false;
            Finger copy = *f;
            // The finger leaves the list before anyone is told, so fingers() no longer counts it
            // inside an up handler and a throwing handler cannot leave it down. The copy is what
            // the handlers receive after the erase.
            fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                          [&](const Finger& x) { return x.index == e.finger; }),
                           fingers_.end());
            if (copy.startedOverGui) {
                if (router_) router_->PointerUp(copy);
            } else {
                onFingerUp.Invoke(copy);
            }
            return;
        }
        case PlatformEvent::Kind::KeyDown:
            // insert reports true only for a key not yet held, so a repeated KeyDown is no new
            // press. A key that goes down and up within one frame ends in both pressed_ and
            // released_ but not in held_, so GetKeyDown sees it and GetKey does not.
            if (held_.insert(e.key).second) pressed_.insert(e.key);
            return;
        case PlatformEvent::Kind::KeyUp:
            if (held_.erase(e.key)) released_.insert(e.key);
            return;
        case PlatformEvent::Kind::Resized:
        case PlatformEvent::Kind::Quit:
            return;
    }
}

bool Keyboard::GetKey(KeyCode key) {
    auto* i = Input::Current();
    return i && i->GetKey(key);
}
bool Keyboard::GetKeyDown(KeyCode key) {
    auto* i = Input::Current();
    return i && i->GetKeyDown(key);
}
bool Keyboard::GetKeyUp(KeyCode key) {
    auto* i = Input::Current();
    return i && i->GetKeyUp(key);
}

}  // namespace Engine
