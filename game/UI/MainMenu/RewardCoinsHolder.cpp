/*
 * Writes a coin amount into the label behind the mark, so 45 reads "x45"; an unset label is
 * skipped.
 */
#include "UI/MainMenu/RewardCoinsHolder.h"

#include "engine/core/Format.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::RewardCoinsHolder)

namespace UI::MainMenu {

void RewardCoinsHolder::Initialize(int amount) {
    if (auto* text = _levelText.Get()) text->SetText(Engine::Format("{0}{1}", AmountMark, amount));
}

}  // namespace UI::MainMenu
