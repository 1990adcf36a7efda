/*
 * Keeps one subscription per movement and uses a flag to decide whether an arrival counts.
 */
#include "Game/Unit/AI/ArrivalHandler.h"

namespace Game::Unit::AI {

ArrivalHandler::~ArrivalHandler() {
    // The subscribed lambda captures this, so it must not outlive the handler.
    Unsubscribe();
}

void ArrivalHandler::Unsubscribe() {
    if (auto* movement = movement_.Get(); movement && token_) movement->OnDestinationReached.Remove(token_);
    token_ = {};
    movement_.Reset();
}

void ArrivalHandler::Attach(Hero::Input::NpcInputMovement* movement) {
    attached_ = false;
    if (!movement) return;
    if (movement_.Get() != movement || !token_) {
        Unsubscribe();
        movement_ = movement;
        token_ = movement->OnDestinationReached.Add([this] {
            if (!attached_) return;
            // Cleared before the callback, so the callback can attach again for another walk.
            attached_ = false;
            onArrival_();
        });
    }
    attached_ = true;
}

}  // namespace Game::Unit::AI
