#pragma once
#include <memory>
#include <string>

#include "Application/Data/Unit/Hero/Talent/TalentsData.h"
#include "Application/Utils/PersistentManager.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Talent {

/// The saved talent levels (0 = not obtained) and the number of talent upgrades bought.
class TalentsDataManager : public Utils::PersistentManager<TalentsDataManager> {
    AQ_COMPONENT(TalentsDataManager, Utils::PersistentManager<TalentsDataManager>)
    /// The talent tables, used only to keep damaged saves inside them; may be unset.
    std::shared_ptr<const Unit::Hero::Talent::TalentsData> _talentsData;
    AQ_FIELDS(_talentsData)

public:
    static constexpr const char* NumberOfTalentUpgrades = "NumberOfTalentUpgrades";
    static constexpr const char* StrengthTalentLevel = "StrengthTalentLevel";
    static constexpr const char* PowerTalentLevel = "PowerTalentLevel";
    static constexpr const char* ArmorTalentLevel = "ArmorTalentLevel";
    static constexpr const char* AgileTalentLevel = "AgileTalentLevel";
    static constexpr const char* InspireTalentLevel = "InspireTalentLevel";
    static constexpr const char* GloryTalentLevel = "GloryTalentLevel";
    static constexpr const char* MagnetTalentLevel = "MagnetTalentLevel";
    static constexpr const char* LightTalentLevel = "LightTalentLevel";
    static constexpr const char* BootsTalentLevel = "BootsTalentLevel";

    /// Upgrades bought so far; it indexes the price table.
    int GetNumberOfTalentUpgrades() const;
    void IncreaseNumberOfTalentUpgrades();
    /// Throws NotImplementedException for a value outside Strength..Boots.
    int GetTalentLevel(Unit::Hero::Talent::TalentType type) const;
    /// Stores the level + 1 (the talents screen offers only talents below their top level). Throws
    /// NotImplementedException for a value outside Strength..Boots; nothing is written then.
    void IncreaseTalentLevel(Unit::Hero::Talent::TalentType type);

    /// The saved key of a talent's level; throws NotImplementedException for an unknown value.
    static const char* LevelKey(Unit::Hero::Talent::TalentType type);
};

}  // namespace Application::Data::Talent
