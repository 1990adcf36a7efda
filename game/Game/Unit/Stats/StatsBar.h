#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Image.h"

namespace Game::Unit::Stats {

/// A bar over a unit (a world-space widget): a filled image shown and hidden as a whole.
class StatsBar : public Engine::Behaviour {
    AQ_COMPONENT(StatsBar, Engine::Behaviour)
    Engine::Ref<Engine::GameObject> _bar;  ///< shown and hidden as a whole
    Engine::Ref<Engine::Image> _filler;    ///< the coloured fill
    AQ_FIELDS(_bar, _filler)

public:
    void Initialize(float currentValue, float maxValue);
    void Enable();
    void Disable();
    virtual void UpdateBar(float currentValue, float maxValue);

    /// current / max, or 0 when there is no maximum to measure against (never a NaN fill).
    static float Fraction(float currentValue, float maxValue);
    Engine::Image* filler() const { return _filler.Get(); }
};

}  // namespace Game::Unit::Stats
