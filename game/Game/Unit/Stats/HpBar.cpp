#include "Game/Unit/Stats/HpBar.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Stats::HpBar)

namespace Game::Unit::Stats {

void HpBar::UpdateBar(float currentValue, float maxValue) {
    float fraction = Fraction(currentValue, maxValue);
    if (auto* f = filler()) f->SetFillAmount(fraction);
    UpdateColor();
    // Every update schedules its own step; none is cancelled.
    if (gameObject()->activeInHierarchy()) StartRoutine(FollowWithWhiteFill(fraction));
}

void HpBar::UpdateColor() {
    Engine::Image* f = filler();
    if (!f || _colors.size() < 4) return;
    float fill = f->fillAmount();
    size_t band = fill < 0.2f ? 3 : fill < 0.4f ? 2 : fill < 0.6f ? 1 : 0;
    f->SetColor(_colors[band]);
}

Engine::Routine HpBar::FollowWithWhiteFill(float fraction) {
    co_await Engine::WaitForSeconds(WhiteFillDelay);
    if (auto* white = _whiteFiller.Get()) white->SetFillAmount(fraction);
}

}  // namespace Game::Unit::Stats
