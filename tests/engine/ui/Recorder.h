/*
 * A test component that logs pointer presses, releases and bound calls as "label:event", so a test
 * can check which object got what, and in which order.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/PointerEvents.h"

/// Writes every pointer event and bound call it gets into one shared log.
class Recorder : public Engine::Behaviour,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler {
    AQ_COMPONENT(Recorder, Engine::Behaviour)
    std::string _label;
    AQ_FIELDS(_label)
    AQ_METHODS(Bound)

public:
    static std::vector<std::string>& Log() {
        // Created on first use and kept between tests, so old entries stay until a caller clears
        // them.
        static std::vector<std::string> log;
        return log;
    }
    void Bound() { Log().push_back(_label + ":bound"); }
    void OnPointerDown(const Engine::PointerEventData&) override { Log().push_back(_label + ":down"); }
    void OnPointerUp(const Engine::PointerEventData&) override { Log().push_back(_label + ":up"); }
};
