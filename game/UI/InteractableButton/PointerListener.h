/*
 * Passes the engine's pointer callbacks on as events without arguments, dropping the position and
 * other event data. InteractableButton subscribes to both while it is enabled, to set its Selected
 * and Normal triggers; the listener keeps no press state of its own.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/PointerEvents.h"

namespace UI::InteractableButton {

/// Turns pointer-down and pointer-up on its widget into events.
class PointerListener : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
    AQ_COMPONENT(PointerListener, Engine::Behaviour)

public:
    Engine::Event<> OnButtonDown;
    Engine::Event<> OnButtonUp;
    void OnPointerDown(const Engine::PointerEventData&) override { OnButtonDown.Invoke(); }
    void OnPointerUp(const Engine::PointerEventData&) override { OnButtonUp.Invoke(); }
};

}  // namespace UI::InteractableButton
