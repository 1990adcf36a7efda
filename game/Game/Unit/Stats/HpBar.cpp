/*
 * Sets the coloured fill at once and lets the pale fill catch up later: UpdateBar queues a timed
 * step, Update applies the steps that have come due, and disabling the bar drops those still
 * waiting.
 */
#include "Game/Unit/Stats/HpBar.h"

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Stats::HpBar)

namespace Game::Unit::Stats {

void HpBar::UpdateBar(float currentValue, float maxValue) {
    float fraction = Fraction(currentValue, maxValue);
    if (auto* f = filler()) f->SetFillAmount(fraction);
    UpdateColor();
    // Every update schedules its own step; none is cancelled.
    if (gameObject()->activeInHierarchy())
        _whiteSteps.emplace_back(Engine::Time::timeAsDouble() + double(WhiteFillDelay), fraction);
}

void HpBar::UpdateColor() {
    Engine::Image* f = filler();
    if (!f || _colors.size() < 4) return;
    float fill = f->fillAmount();
    // A fill equal to a limit takes the healthier band: 30 of 100 gives 0.3 and entry 2, while 0.6
    // and above gives entry 0.
    size_t band = fill < 0.2f ? 3 : fill < 0.4f ? 2 : fill < 0.6f ? 1 : 0;
    f->SetColor(_colors[band]);
}

void HpBar::Update() {
    const double now = Engine::Time::timeAsDouble() + 1e-7;  // the tolerance of timed waits
    size_t due = 0;
    while (due < _whiteSteps.size() && _whiteSteps[due].first <= now) ++due;
    if (due == 0) return;
    // Steps are queued in time order, so the last due one is the newest and replaces the others.
    if (auto* white = _whiteFiller.Get()) white->SetFillAmount(_whiteSteps[due - 1].second);
    _whiteSteps.erase(_whiteSteps.begin(), _whiteSteps.begin() + long(due));
}

}  // namespace Game::Unit::Stats
