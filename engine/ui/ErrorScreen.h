#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/Finger.h"

namespace Engine {

class Runtime;

/// Where a windowed run goes when its content turns out broken: every scene and kept object is gone
/// and the error is shown on a plain screen until a tap, a click or a key press quits. It reads no
/// content, so the fault that brought it up cannot stop it.
class ErrorScreen : public Behaviour {
    AQ_COMPONENT(ErrorScreen, Behaviour)

public:
    /// Unloads everything and shows `message`. Call it between frames.
    static void Show(Runtime& runtime, const std::string& message);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFingerDown(const Finger& finger);
    bool quit_ = false;
};

}  // namespace Engine
