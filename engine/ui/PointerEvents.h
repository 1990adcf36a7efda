#pragma once
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

/// What a UI pointer handler is told.
struct PointerEventData {
    int pointerId = 0;       ///< the finger's index
    Vector2 position{0.0f};  ///< pixels, origin bottom-left
    Vector2 pressPosition{0.0f};
    GameObject* pointerPressRaycast = nullptr;  ///< the widget the press landed on
};

/// Components of UI objects implement these to hear of presses on their object or its children
/// (the nearest object up the hierarchy that has a handler gets the event; every handler component
/// of that object is called). A release raises pointer-up before click.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace Engine
