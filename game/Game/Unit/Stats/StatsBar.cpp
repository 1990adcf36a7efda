/*
 * Turns a value and its maximum into an image fill and switches the whole bar on or off, skipping
 * whichever reference is unset.
 */
#include "Game/Unit/Stats/StatsBar.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Stats::StatsBar)

namespace Game::Unit::Stats {

float StatsBar::Fraction(float currentValue, float maxValue) {
    // The quotient is not clamped: 50 of 200 gives 0.25, and 150 of 100 gives 1.5.
    float f = maxValue > 0 ? currentValue / maxValue : 0.0f;
    return std::isfinite(f) ? f : 0.0f;
}

void StatsBar::Initialize(float currentValue, float maxValue) {
    UpdateBar(currentValue, maxValue);
    Enable();
}

void StatsBar::Enable() {
    if (auto* bar = _bar.Get()) bar->SetActive(true);
}

void StatsBar::Disable() {
    if (auto* bar = _bar.Get()) bar->SetActive(false);
}

void StatsBar::UpdateBar(float currentValue, float maxValue) {
    if (auto* f = _filler.Get()) f->SetFillAmount(Fraction(currentValue, maxValue));
}

}  // namespace Game::Unit::Stats
