#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Game::Unit::Hero {

/// The quest items a hero picks up, one event per kind. A chest counts only while the hero holds a key
/// (and uses the key up).
class HeroItemHolder : public Engine::Behaviour {
    AQ_COMPONENT(HeroItemHolder, Engine::Behaviour)
public:
    Engine::Event<> OnKeyCollected;
    Engine::Event<> OnChestCollected;
    Engine::Event<> OnCoinCollected;
    Engine::Event<> OnSoulCollected;

    void GainKey();
    /// Without a key nothing happens.
    void GainChest();
    void GainCoin();
    void GainSoul();
    bool HasKey() const { return _hasKey; }

private:
    bool _hasKey = false;
};

}  // namespace Game::Unit::Hero
