#pragma once
#include "engine/core/Math.h"
#include "engine/platform/KeyCode.h"

namespace Engine {

/// One input event of the window, in engine terms: pixels with the origin at the bottom-left corner.
struct PlatformEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Resized, Quit };
    Kind kind = Kind::Quit;
    int finger = 0;          ///< finger index (the mouse's left button is finger 0)
    Vector2 position{0.0f};  ///< pixels, origin bottom-left; the new size for Resized
    KeyCode key = KeyCode::None;
};

}  // namespace Engine
