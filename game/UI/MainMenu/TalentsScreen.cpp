/*
 * Shows the talents with their levels and sells random upgrades for gold. A press on the upgrade
 * button raises the upgrade count and takes the price in one batch, then starts RouletteAnimation,
 * which flashes talents and raises the level of the last one drawn. After a pause the result panel
 * opens, and a tap on it ends the sequence. _isDoingRouletteAnimation holds off another purchase
 * during the draw, while _isResultShown tells whether the panel may be closed. Widgets and talent
 * data share one index.
 */
#include "UI/MainMenu/TalentsScreen.h"

#include <algorithm>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Data/Talent/TalentsDataManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Telemetry/AnalyticsManager.h"
#include "Application/Utils/TextFormat.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::TalentsScreen)

namespace UI::MainMenu {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Talent::TalentsDataManager;
using Application::Data::Unit::Hero::Talent::TalentData;
using Application::Data::Unit::Hero::Talent::TalentType;
using Application::Utils::FormatText;
using Application::Utils::NumberText;

namespace {
// The manager must exist whenever the page runs: unlike Sounds(), this gives callers no null to
// test.
TalentsDataManager& Talents() {
    return *TalentsDataManager::Instance();
}
Application::Sound::SoundManager* Sounds() {
    return Application::Sound::SoundManager::Instance().Get();
}
/// The talent's amount at a level counted from 1; 0 below level 1.
float AmountAt(const TalentData& talent, int level) {
    const auto& table = talent.UpgradeAmountPerLevel();
    if (level < 1 || table.empty()) return 0.0f;
    // Levels past the table use its last entry: with amounts {5, 8, 12}, level 2 gives 8 and level
    // 7 gives 12.
    return table[size_t(std::min(level, int(table.size())) - 1)];
}
std::string LevelText(const TalentData& talent, int level) {
    // Level 0 is tested first, so a talent not yet obtained reads as locked whatever its top
    // level. With a top level of 5, level 3 shows the number and level 5 the Max text.
    if (level == 0) return TalentsScreen::Locked;
    if (level >= talent.TopLevel()) return TalentsScreen::Max;
    return Engine::Format("{0}{1}", TalentsScreen::Level, level);
}
template <class T>
T* At(const std::array<Engine::Ref<T>, 9>& refs, int index) {
    // A bad index, such as the -1 of an empty draw, gives the same null as an unset reference, so
    // callers need a single test.
    return index >= 0 && size_t(index) < refs.size() ? refs[size_t(index)].Get() : nullptr;
}
}  // namespace

void TalentsScreen::Awake() {
    // The index is captured by value, so each button keeps its own. Connecting in OnEnable instead
    // would add another listener at every showing.
    for (size_t i = 0; i < _talentButtons.size(); ++i)
        if (auto* b = _talentButtons[i].Get()) b->onClick.Add([this, i] { OnTalentPressed(int(i)); });
}

void TalentsScreen::OnEnable() {
    Refresh();
}

void TalentsScreen::OnDisable() {
    ResetTooltip();
}

// The number of upgrades bought so far is the index of the next price. With 5 prices, 3 bought
// gives costs[3], while 4 bought gives NoUpgrade because no entry follows. It also gives NoUpgrade
// when no talent is below its top level, whatever prices remain.
int TalentsScreen::NextUpgradeCost(const TalentsData* data) {
    if (!data) return NoUpgrade;
    const auto& costs = data->GoldCostPerUpgrade();
    const int bought = Talents().GetNumberOfTalentUpgrades();
    // The upgrade after this one reads its price too, so that entry must exist as well.
    if (bought < 0 || size_t(bought) + 1 >= costs.size()) return NoUpgrade;
    bool anyBelowTop = false;
    for (const auto& talent : data->Talents())
        anyBelowTop =
            anyBelowTop || (talent && Talents().GetTalentLevel(talent->Type()) < talent->TopLevel());
    if (!anyBelowTop) return NoUpgrade;
    return costs[size_t(bought)];
}

void TalentsScreen::Refresh() {
    RefreshLockedPanel();
    RefreshTalents();
    RefreshNumberOfTalentUpgrades();
    RefreshUpgradeButton();
}

void TalentsScreen::RefreshLockedPanel() {
    auto* progression = Application::Data::Progression::ProgressionDataManager::Instance().Get();
    // Shown only at node 0 with the lock switched on; without a progression manager it is hidden.
    if (auto* panel = _lockedPanel.Get())
        panel->SetActive(_isLockEnabled && progression && progression->GetNode() == 0);
}

void TalentsScreen::RefreshTalents() {
    _tooltipTalentIndex = -1;
    const int count = _talentsData ? int(_talentsData->Talents().size()) : 0;
    for (int i = 0; i < count; ++i) RefreshTalent(i);
}

void TalentsScreen::RefreshTalent(int talentIndex) {
    if (!_talentsData || talentIndex < 0 || size_t(talentIndex) >= _talentsData->Talents().size()) return;
    const auto& data = *_talentsData->Talents()[size_t(talentIndex)];
    const int level = Talents().GetTalentLevel(data.Type());
    if (auto* t = At(_talentNameTexts, talentIndex)) t->SetText(data.Name());
    // A locked talent at level 0 shows the amount of level 1, what the player would get, instead
    // of 0.
    if (auto* t = At(_talentDescriptionTexts, talentIndex))
        t->SetText(FormatText(data.Description(), {NumberText(AmountAt(data, std::max(level, 1)))}));
    if (auto* t = At(_talentLevelTexts, talentIndex)) t->SetText(LevelText(data, level));
    if (auto* i = At(_talentIcons, talentIndex)) i->SetSprite(level > 0 ? data.Icon() : _lockedTalent);
    if (auto* i = At(_talentBackground, talentIndex))
        i->SetColor(level > 0 ? _obtainedBackgroundColor : _lockedBackgroundColor);
    if (auto* i = At(_talentGlowBackground, talentIndex)) i->SetEnabled(level > 0);
}

void TalentsScreen::RefreshNumberOfTalentUpgrades() {
    if (auto* t = _numberOfUpgradesText.Get())
        t->SetText(Engine::Format("{0} {1} {2}", Upgraded, Talents().GetNumberOfTalentUpgrades(), Times));
}

void TalentsScreen::RefreshUpgradeButton() {
    const int cost = NextUpgradeCost(_talentsData.get());
    auto* text = _upgradeCostText.Get();
    auto* button = _upgradeTalentButton.Get();
    if (cost == NoUpgrade) {
        // Nothing left to buy: no roulette may start without a talent to land on.
        _isUpgradeButtonEnabled = false;
        if (text) {
            text->SetText(Max);
            text->SetColor(Engine::Color::White());
        }
        if (button) button->Disable();
        return;
    }
    if (text) text->SetText(Engine::Format("x{0}", cost));
    auto* currency = CurrencyDataManager::Instance().Get();
    // Having exactly the price is enough: for a cost of 300, 300 gold enables the button, and 299
    // disables it and turns the price red. A missing currency manager counts as not enough.
    _isUpgradeButtonEnabled = currency && currency->CurrentGold() >= cost;
    if (text) text->SetColor(_isUpgradeButtonEnabled ? Engine::Color{1, 1, 1, 1} : Engine::Color{1, 0, 0, 1});
    if (button) {
        if (_isUpgradeButtonEnabled)
            button->Enable();
        else
            button->Disable();
    }
}

void TalentsScreen::OnTalentPressed(int talentIndex) {
    // The open tooltip has to close before the index is overwritten, since ResetTooltip finds it
    // through that index.
    ResetTooltip();
    _tooltipTalentIndex = talentIndex;
    if (auto* a = At(_talentAnimators, talentIndex)) {
        a->ResetTrigger(ShowTooltip);
        a->SetTrigger(ShowTooltip);
    }
}

void TalentsScreen::ResetTooltip() {
    // -1 means that no tooltip is open, so repeated calls do not fire the hide trigger again.
    if (_tooltipTalentIndex == -1) return;
    if (auto* a = At(_talentAnimators, _tooltipTalentIndex)) {
        a->ResetTrigger(HideTooltip);
        a->SetTrigger(HideTooltip);
    }
    _tooltipTalentIndex = -1;
}

void TalentsScreen::OnUpgradeTalentPressed() {
    auto* button = _upgradeTalentButton.Get();
    if (!button || !button->IsEnabled()) return;
    ResetTooltip();
    if (_isDoingRouletteAnimation) return;
    // Price and gold are read afresh, because the button only reflects the state at its last
    // refresh.
    const int cost = NextUpgradeCost(_talentsData.get());
    auto& currency = *CurrencyDataManager::Instance();
    if (cost == NoUpgrade || currency.CurrentGold() < cost) return;
    _isDoingRouletteAnimation = true;
    // Taken before the count goes up: the roulette needs the number of earlier upgrades, 0 for the
    // very first.
    const int bought = Talents().GetNumberOfTalentUpgrades();
    {
        // The count and the spend land together. The talent itself is saved when the roulette stops:
        // a game closed during it has paid and gained nothing.
        Engine::PlayerPrefs::Batch batch;
        Talents().IncreaseNumberOfTalentUpgrades();
        RefreshNumberOfTalentUpgrades();
        currency.RemoveGold(cost);
        if (!batch.Commit()) {
            // Nothing was paid (a full disk): no draw.
            _isDoingRouletteAnimation = false;
            // The text was already set while the batch was open, so it is drawn again from the
            // manager.
            RefreshNumberOfTalentUpgrades();
            RefreshUpgradeButton();
            return;
        }
    }
    // Sent after the commit, so a failed purchase is not reported. A cost of 300 goes out as -300
    // together with the gold left.
    if (auto* analytics = Application::Telemetry::AnalyticsManager::Instance().Get())
        analytics->SoftCurrencyBalanceChange(
            Application::Telemetry::SoftCurrencyType::Gold, -cost, currency.CurrentGold(),
            Application::Telemetry::SoftCurrencyModificationType::TalentUpgrade);
    // The count and the gold have both changed, so the button now shows the next upgrade's price.
    RefreshUpgradeButton();
    StartRoutine(RouletteAnimation(bought));
    // Its counterpart, OnTalentUpgradeEnded, is raised when the result panel is tapped.
    if (OnTalentUpgradeStarted.HasListeners()) OnTalentUpgradeStarted();
}

// False also for an index out of range or an empty entry, so ChooseRandomTalent never returns one
// of these.
bool TalentsScreen::IsBelowTopLevel(int talentIndex) const {
    if (!_talentsData || talentIndex < 0 || size_t(talentIndex) >= _talentsData->Talents().size())
        return false;
    const auto& talent = _talentsData->Talents()[size_t(talentIndex)];
    return talent && Talents().GetTalentLevel(talent->Type()) < talent->TopLevel();
}

int TalentsScreen::ChooseRandomTalent() const {
    const int count = _talentsData ? int(_talentsData->Talents().size()) : 0;
    bool any = false;
    for (int i = 0; i < count; ++i) any = any || IsBelowTopLevel(i);
    // Drawing again while the draw is at its top level would never end.
    if (!any) return -1;
    int drawn;
    // Draws over the whole list and rejects full talents. Moving on to the next open one instead
    // would favour talents that stand behind full ones.
    do drawn = Engine::Random::Range(0, count);
    while (!IsBelowTopLevel(drawn));
    return drawn;
}

// numberOfTalentUpgrades is the count before this purchase; it decides the first draw and goes
// into the analytics report.
Engine::Routine TalentsScreen::RouletteAnimation(int numberOfTalentUpgrades) {
    int talent = ChooseRandomTalent();
    for (int i = 0; i < RouletteIterations; ++i) {
        // Each pass flashes the talent drawn before and then draws the next, so the final draw
        // gets no Glow here: it is the winner and gets Select below.
        if (auto* a = At(_talentAnimators, talent)) a->SetTrigger(Glow);
        // The first purchase lands on Glory if that can still rise. Only the last pass forces it,
        // so the flashes before it stay random.
        const bool first = numberOfTalentUpgrades == 0 && i == RouletteIterations - 1;
        talent =
            first && IsBelowTopLevel(int(TalentType::Glory)) ? int(TalentType::Glory) : ChooseRandomTalent();
        if (auto* sound = Sounds()) sound->PlayUpgradeTalentButtonSound();
        co_await Engine::WaitForSeconds(RouletteIterationDuration);
    }
    if (talent < 0) co_return;  // nothing below its top level (only a damaged save gets here)
    if (auto* a = At(_talentAnimators, talent)) a->SetTrigger(Select);
    _isDoingRouletteAnimation = false;
    // The cast needs the talent data to be listed in the order of TalentType. Otherwise the level
    // would go to another talent than the one highlighted.
    Talents().IncreaseTalentLevel(TalentType(talent));
    RefreshTalents();
    // Has to follow the level increase, because it takes the stored level as the new one.
    RefreshUpgradedTalent(talent, numberOfTalentUpgrades);
    co_await Engine::WaitForSeconds(UpgradedTalentPanelWaitTime);
    if (auto* sound = Sounds()) sound->PlayUpgradedTalentScreenSound();
    if (auto* panel = _upgradedTalentPanelAnimator.Get()) {
        panel->gameObject()->SetActive(true);
        panel->SetTrigger(Show);
    }
    // Set only now, so taps during the wait above are ignored.
    _isResultShown = true;
}

void TalentsScreen::RefreshUpgradedTalent(int talentIndex, int numberOfTalentUpgrades) {
    if (!_talentsData || talentIndex < 0 || size_t(talentIndex) >= _talentsData->Talents().size()) return;
    const auto& data = *_talentsData->Talents()[size_t(talentIndex)];
    const int level = Talents().GetTalentLevel(data.Type());
    if (auto* analytics = Application::Telemetry::AnalyticsManager::Instance().Get())
        analytics->TalentUpgrade(data.Name(), level, numberOfTalentUpgrades);
    if (auto* t = _upgradedTalentNameText.Get()) t->SetText(data.Name());
    // Compares the amounts before and after: a rise from level 2 to 3 shows those of levels 2 and
    // 3. For a talent just obtained, AmountAt(data, 0) makes the old amount 0.
    if (auto* t = _upgradedTalentDescriptionText.Get())
        t->SetText(FormatText(data.UpgradeComparisonDescription(),
                              {NumberText(AmountAt(data, level - 1)), NumberText(AmountAt(data, level))}));
    if (auto* t = _upgradedTalentLevelText.Get()) t->SetText(LevelText(data, level));
    if (auto* i = _upgradedTalentIcon.Get()) i->SetSprite(data.Icon());
}

void TalentsScreen::OnUpgradedTalentPanelScreenPressed() {
    // Only the shown result answers: a tap while it hides would unlock the tab bar a second time.
    if (!_isResultShown) return;
    _isResultShown = false;
    if (auto* panel = _upgradedTalentPanelAnimator.Get()) panel->SetTrigger(Hide);
    // The flag comes from the last RefreshUpgradeButton, so a player who cannot pay the next price
    // keeps a disabled button.
    if (_isUpgradeButtonEnabled)
        if (auto* button = _upgradeTalentButton.Get()) button->Enable();
    if (OnTalentUpgradeEnded.HasListeners()) OnTalentUpgradeEnded();
}

}  // namespace UI::MainMenu
