/*
 * Adds experience to a running total and to the current level's share, and turns that share into
 * levels as long as it covers the threshold. GainXp raises its event first and then enters
 * LevelUp, which calls itself until CanLevelUp fails. The per-level factors are read from the same
 * data at the current level and are 0 without data.
 */
#include "Game/Unit/Hero/XpLevelCounterBase.h"

#include <climits>

#include "Application/Data/TableRules.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::XpLevelCounterBase)

namespace Game::Unit::Hero {

namespace {
/// The data's rules make every table as long as the thresholds; a shorter one reads its last entry.
template <class Table>
float Entry(const Table& table, int level) {
    return Application::Data::EntryOrNearest(table, level);
}

// Summed in long long because int overflow is undefined; the result is clamped to the int range,
// so INT_MAX + 1 stays INT_MAX.
int SaturatedAdd(int a, int b) {
    long long sum = (long long)a + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}
}  // namespace

void XpLevelCounterBase::Initialize() {
    _xpLevel = 0;
    _currentXp = 0;
    _totalXp = 0;
}

int XpLevelCounterBase::TopLevel() const {
    // A table of 3 thresholds has levels 0 to 2, so this gives 2; missing data or an empty table
    // gives 0, which rules out any level-up.
    return _xpLevelData && !_xpLevelData->XpThresholdPerLevel().empty()
               ? int(_xpLevelData->XpThresholdPerLevel().size()) - 1
               : 0;
}

bool XpLevelCounterBase::CanLevelUp() const {
    return _xpLevelData && _xpLevel < TopLevel() && float(_currentXp) >= CurrentLevelXpThreshold();
}

void XpLevelCounterBase::GainXp(int amount, bool isSoul) {
    _currentXp = SaturatedAdd(_currentXp, amount);
    _totalXp = SaturatedAdd(_totalXp, amount);
    if (OnXpGained.HasListeners())
        OnXpGained.Invoke(
            OnXpGainedEventArgs{gameObject(), amount, float(_currentXp), float(_totalXp), isSoul});
    // LevelUp is virtual, so a derived counter's version runs here and for each further level.
    if (CanLevelUp()) LevelUp();
}

void XpLevelCounterBase::LevelUp() {
    if (!_xpLevelData || _xpLevel >= TopLevel()) return;
    // Read before the level rises, because the threshold belongs to the level being left. With
    // thresholds 10, 20, 30, a gain of 35 from level 0 leaves 25 at level 1, then 5 at level 2,
    // the top.
    int threshold = int(CurrentLevelXpThreshold());
    _xpLevel += 1;
    _currentXp -= threshold;
    // Level and surplus are already updated here, so listeners that query the counter see the new
    // level.
    if (OnLevelUp.HasListeners()) OnLevelUp.Invoke(OnLevelUpEventArgs{gameObject(), _currentXp, _xpLevel});
    if (CanLevelUp()) LevelUp();
}

float XpLevelCounterBase::CurrentLevelXpThreshold() const {
    return _xpLevelData ? Entry(_xpLevelData->XpThresholdPerLevel(), _xpLevel) : 0;
}
float XpLevelCounterBase::CurrentLevelSpeedFactor() const {
    return _xpLevelData ? Entry(_xpLevelData->SpeedFactorPerLevel(), _xpLevel) : 0;
}
float XpLevelCounterBase::CurrentLevelDamageFactor() const {
    return _xpLevelData ? Entry(_xpLevelData->DamageFactorPerLevel(), _xpLevel) : 0;
}
float XpLevelCounterBase::CameraDistanceMultiplier() const {
    return _xpLevelData ? Entry(_xpLevelData->CameraDistancePerLevel(), _xpLevel) : 0;
}

bool XpLevelCounterBase::IsCurrentLevelSpeedFactorIncreaseFromPrevious() const {
    // Level 0 has no previous level to compare with.
    if (!_xpLevelData || _xpLevel < 1) return false;
    const auto& t = _xpLevelData->SpeedFactorPerLevel();
    return Entry(t, _xpLevel) > Entry(t, _xpLevel - 1);
}

bool XpLevelCounterBase::IsCurrentLevelDamageFactorIncreaseFromPrevious() const {
    if (!_xpLevelData || _xpLevel < 1) return false;
    const auto& t = _xpLevelData->DamageFactorPerLevel();
    return Entry(t, _xpLevel) > Entry(t, _xpLevel - 1);
}

}  // namespace Game::Unit::Hero
