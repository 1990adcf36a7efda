/*
 * Turns pickups into events, with one flag linking keys to chests. Coins and souls leave no state
 * here.
 */
#include "Game/Unit/Hero/HeroItemHolder.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::HeroItemHolder)

namespace Game::Unit::Hero {

void HeroItemHolder::GainKey() {
    // A flag, not a count: a second key adds nothing but still raises the event.
    _hasKey = true;
    if (OnKeyCollected.HasListeners()) OnKeyCollected.Invoke();
}

void HeroItemHolder::GainChest() {
    if (!_hasKey) return;
    // Cleared before the event, so a handler that asks HasKey already sees the key as spent.
    _hasKey = false;
    if (OnChestCollected.HasListeners()) OnChestCollected.Invoke();
}

void HeroItemHolder::GainCoin() {
    if (OnCoinCollected.HasListeners()) OnCoinCollected.Invoke();
}

void HeroItemHolder::GainSoul() {
    if (OnSoulCollected.HasListeners()) OnSoulCollected.Invoke();
}

}  // namespace Game::Unit::Hero
