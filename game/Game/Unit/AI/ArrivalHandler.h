#pragma once
#include <functional>

#include "Game/Unit/Hero/Input/NpcInputMovement.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::Unit::AI {

/// A hero task's handler on its movement's OnDestinationReached. It is subscribed once and then
/// attached (armed) and detached, so a walk costs no allocation. It detaches itself when it fires, and
/// the task detaches it when its run ends, so a run left early never answers a later arrival.
class ArrivalHandler {
public:
    explicit ArrivalHandler(std::function<void()> onArrival) : onArrival_(std::move(onArrival)) {}
    ArrivalHandler(const ArrivalHandler&) = delete;
    ArrivalHandler& operator=(const ArrivalHandler&) = delete;
    ~ArrivalHandler();

    /// Armed on `movement` (none: nothing): the next arrival there detaches it and runs the callback.
    void Attach(Hero::Input::NpcInputMovement* movement);
    void Detach() { attached_ = false; }
    bool IsAttached() const { return attached_; }

private:
    void Unsubscribe();

    std::function<void()> onArrival_;
    Engine::Ref<Hero::Input::NpcInputMovement> movement_;
    Engine::EventToken token_;
    bool attached_ = false;
};

}  // namespace Game::Unit::AI
