#pragma once
#include <vector>
#include "engine/core/Behaviour.h"

#include "Game/Unit/Stats/StatsBar.h"

namespace Game::Unit::Stats {

/// A hit-point bar: the fill's colour shows how hurt the unit is, and a pale fill behind it follows
/// 0.3 s late.
class HpBar : public StatsBar {
    AQ_COMPONENT(HpBar, StatsBar)
    /// Fill colours by band, entry 0 healthy to entry 3 critical; at least 4.
    std::vector<Engine::Color> _colors;
    Engine::Ref<Engine::Image> _whiteFiller;  ///< the pale fill that follows late
    AQ_FIELDS(_colors, _whiteFiller)

public:
    static constexpr float WhiteFillDelay = 0.3f;

    void UpdateBar(float currentValue, float maxValue) override;
    void UpdateColor();
    Engine::Image* whiteFiller() const { return _whiteFiller.Get(); }

    void Update() override;
    void OnDisable() override { _whiteSteps.clear(); }

private:
    // Pending pale-fill steps (scaled time, fraction) in the order of the updates; a timed wait without
    // a routine, so that a hit allocates nothing. They end when the bar's object is switched off.
    std::vector<std::pair<double, float>> _whiteSteps;
};

}  // namespace Game::Unit::Stats
