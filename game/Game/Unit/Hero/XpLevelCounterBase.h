#pragma once
#include <memory>

#include "Application/Data/Unit/Hero/XpLevelData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero {

/// Counts the experience of a hero or of the villain against a table of per-level thresholds. The
/// surplus of a level carries into the next; one gain raises one OnXpGained and then one OnLevelUp per
/// level crossed, each handled completely before the next level is tested. The last level of the table
/// is the top: experience gathered there stays in it and never levels past the table.
class XpLevelCounterBase : public Engine::Behaviour {
    AQ_COMPONENT(XpLevelCounterBase, Engine::Behaviour)
    std::shared_ptr<const Application::Data::Unit::Hero::XpLevelData> _xpLevelData;
    AQ_FIELDS(_xpLevelData)

public:
    struct OnXpGainedEventArgs {
        Engine::GameObject* Target = nullptr;  ///< the counter's object
        int GainedXp = 0;
        float CurrentLevelXp = 0;  ///< within the level after adding, before any level-up of this gain
        float TotalXp = 0;         ///< after adding
        bool IsSoul = false;
    };
    struct OnLevelUpEventArgs {
        Engine::GameObject* Target = nullptr;
        int CurrentXp = 0;  ///< the surplus carried into the new level
        int XpLevel = 0;    ///< the new level, from 0
    };

    Engine::Event<const OnLevelUpEventArgs&> OnLevelUp;
    Engine::Event<const OnXpGainedEventArgs&> OnXpGained;

    /// Level, current and total experience back to 0.
    void Initialize();
    void GainXp(int amount, bool isSoul);
    /// One level up (and the next ones the surplus completes); a no-op at the top level.
    virtual void LevelUp();

    float CurrentLevelXpThreshold() const;
    float CurrentLevelSpeedFactor() const;
    float CurrentLevelDamageFactor() const;
    float CameraDistanceMultiplier() const;
    bool IsCurrentLevelSpeedFactorIncreaseFromPrevious() const;
    bool IsCurrentLevelDamageFactorIncreaseFromPrevious() const;

    float CurrentXp() const { return float(_currentXp); }
    int CurrentXpLevel() const { return _xpLevel; }
    int LevelForUI() const { return _xpLevel + 1; }
    int TotalXp() const { return _totalXp; }
    /// The last level of the table (from 0).
    int TopLevel() const;
    bool IsAtTopLevel() const { return _xpLevel >= TopLevel(); }

    void SetXpLevelData(std::shared_ptr<const Application::Data::Unit::Hero::XpLevelData> data) {
        _xpLevelData = std::move(data);
    }
    const std::shared_ptr<const Application::Data::Unit::Hero::XpLevelData>& XpLevelData() const {
        return _xpLevelData;
    }

private:
    bool CanLevelUp() const;

    int _xpLevel = 0;
    int _currentXp = 0;
    int _totalXp = 0;
};

}  // namespace Game::Unit::Hero
