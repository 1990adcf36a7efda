/*
 * Keeps the gold text in step with the currency store through one subscription, added in Start and
 * removed in OnDestroy. The text itself is the memory of the last amount: each update parses it
 * back, compares, then overwrites it.
 */
#include "UI/HUD/GoldCounter.h"

#include <charconv>
#include <string>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::HUD::GoldCounter)

namespace UI::HUD {

using Application::Data::Currency::CurrencyDataManager;

void GoldCounter::Start() {
    // The store may be absent, in which case the counter stays unsubscribed and keeps its text.
    if (auto* currency = CurrencyDataManager::Instance().Get())
        currency->OnGoldUpdated.Add(this, &GoldCounter::UpdateGoldAmount);
}

void GoldCounter::OnDestroy() {
    if (auto* currency = CurrencyDataManager::Instance().Get())
        currency->OnGoldUpdated.Remove(this, &GoldCounter::UpdateGoldAmount);
}

void GoldCounter::UpdateGoldAmount(int goldAmount) {
    auto* text = _goldAmountText.Get();
    if (!text) return;
    const std::string& shown = text->text();
    int old = 0;
    // The whole text must parse as a number, or the old amount counts as 0; "1,200" stops at the
    // comma and gives 0. A new total of 0 or more then plays no particle.
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), old);
    if (error != std::errc() || end != shown.data() + shown.size()) old = 0;
    // The difference passed is negative: a fall from 120 to 90 passes -30. This must come before
    // SetText, which replaces the amount it is compared with.
    if (goldAmount < old) SubtractAnimationParticle(goldAmount - old);
    text->SetText(std::to_string(goldAmount));
}

}  // namespace UI::HUD
