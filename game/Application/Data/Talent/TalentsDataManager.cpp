/*
 * Reads and stores talent levels and the upgrade count in PlayerPrefs. Reads are limited to what
 * the assigned talent tables can index, or to INT_MAX without them, and increases start from that
 * limited read, so a damaged value is not carried forward. The level methods look up the key
 * first, so an unknown type throws before anything is written.
 */
#include "Application/Data/Talent/TalentsDataManager.h"

#include <climits>

#include "Application/Utils/SavedValues.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Talent::TalentsDataManager)

namespace Application::Data::Talent {

using Engine::PlayerPrefs;
using Unit::Hero::Talent::TalentType;
namespace Saved = Utils::SavedValues;

const char* TalentsDataManager::LevelKey(TalentType type) {
    switch (type) {
        case TalentType::Strength:
            return StrengthTalentLevel;
        case TalentType::Power:
            return PowerTalentLevel;
        case TalentType::Armor:
            return ArmorTalentLevel;
        case TalentType::Agile:
            return AgileTalentLevel;
        case TalentType::Recover:
            // Recover is saved under the Inspire key; changing that string would cut players off
            // from levels already saved.
            return InspireTalentLevel;
        case TalentType::Glory:
            return GloryTalentLevel;
        case TalentType::Magnet:
            return MagnetTalentLevel;
        case TalentType::Light:
            return LightTalentLevel;
        case TalentType::Boots:
            return BootsTalentLevel;
    }
    // Reached only by a value that matches no case. Without a default, a compiler can warn when a
    // new TalentType member is left out above.
    throw Engine::NotImplementedException();
}

int TalentsDataManager::GetNumberOfTalentUpgrades() const {
    // The count indexes GoldCostPerUpgrade: keep a damaged save inside the table.
    int max = _talentsData && !_talentsData->GoldCostPerUpgrade().empty()
                  ? int(_talentsData->GoldCostPerUpgrade().size()) - 1
                  : INT_MAX;
    // With ten prices max is 9, so a saved 25 reads as 9.
    return Saved::ReadClampedInt(NumberOfTalentUpgrades, 0, max);
}

void TalentsDataManager::IncreaseNumberOfTalentUpgrades() {
    PlayerPrefs::SetInt(NumberOfTalentUpgrades,
                        Saved::SaturatedAdd(GetNumberOfTalentUpgrades(), 1, 0, INT_MAX));
}

int TalentsDataManager::GetTalentLevel(TalentType type) const {
    const char* key = LevelKey(type);
    // Level n reads entry n − 1 of the talent's table: keep a damaged save inside it.
    int top = INT_MAX;
    // Without tables, or when Find returns nothing for this talent, top stays INT_MAX and only the
    // lower limit of 0 has effect.
    if (_talentsData)
        if (auto talent = _talentsData->Find(type)) top = talent->TopLevel();
    return Saved::ReadClampedInt(key, 0, top);
}

void TalentsDataManager::IncreaseTalentLevel(TalentType type) {
    const char* key = LevelKey(type);
    // The sum saturates at INT_MAX and is not held to the talent's top level here.
    PlayerPrefs::SetInt(key, Saved::SaturatedAdd(GetTalentLevel(type), 1, 0, INT_MAX));
}

}  // namespace Application::Data::Talent
