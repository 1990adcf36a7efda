#pragma once
#include "UI/HUD/Counter.h"

namespace UI::HUD {

/// The menu's gold total, kept in step with the currency store; a fall in gold plays the particle.
class GoldCounter : public Counter {
    AQ_COMPONENT(GoldCounter, Counter)
    Engine::Ref<Engine::Text> _goldAmountText;  ///< holds the last amount shown, as decimal text
    AQ_FIELDS(_goldAmountText)

public:
    void Start() override;
    void OnDestroy() override;

    /// Shows the new total; when it is below the one shown, plays the particle with the difference.
    void UpdateGoldAmount(int goldAmount);
    const Engine::Text* goldAmountText() const { return _goldAmountText.Get(); }
};

}  // namespace UI::HUD
