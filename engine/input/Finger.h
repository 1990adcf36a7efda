#pragma once
#include "engine/core/Math.h"

namespace Engine {

/// A finger on the screen (the mouse's left button is finger 0). Positions are pixels with the
/// origin at the bottom-left corner.
struct Finger {
    int index = 0;
    Vector2 screenPosition{0.0f};
    Vector2 lastScreenPosition{0.0f};
    Vector2 startScreenPosition{0.0f};
    /// It landed on a UI widget, so the UI owns it and finger listeners never hear of it.
    bool startedOverGui = false;
    bool down = true;  ///< false in its finger-up event
    float age = 0;     ///< seconds since it touched (unscaled)
    Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

/// Where the input module asks first whether a finger belongs to the UI (the UI's event system).
class IPointerRouter {
public:
    virtual ~IPointerRouter() = default;
    /// True when the finger landed on a UI widget; the UI then gets its move and up too.
    virtual bool PointerDown(const Finger& finger) = 0;
    virtual void PointerMove(const Finger& finger) = 0;
    virtual void PointerUp(const Finger& finger) = 0;
};

}  // namespace Engine
