#pragma once
#include <string>
#include <vector>

#include "Application/Data/Unit/Enemy/EnemyData.h"
#include "Application/Data/Unit/Hero/Profiles/NpcProfile.h"
#include "Application/Data/Unit/Hero/Talent/TalentsData.h"

namespace Application::Data {

/// Checks the game's data assets as a whole: every file under data/ loads and keeps its own rules
/// (each asset's Validate), and the rules that span assets hold (a computer-hero profile stays inside
/// the talent tables). Scene-held lists (the node list, the equipment catalogue) are checked when their
/// scene loads.
class ContentValidator {
public:
    /// Every broken rule as "<file>: <field>: <rule>", in file order; empty when the content is sound.
    static std::vector<std::string> ValidateAll();
    /// A computer-hero profile's levels must stay within the talents' top levels.
    static std::vector<std::string> ProfileRules(const Unit::Hero::Profiles::NpcProfile& profile,
                                                 const Unit::Hero::Talent::TalentsData& talents);
    /// An enemy kind must name its template, whose root carries the enemy class its data needs: any
    /// enemy, a ranged one for ranged data, the crocodile or mushroom class for their data.
    static std::vector<std::string> EnemyRules(const Unit::Enemy::EnemyData& enemy);
};

}  // namespace Application::Data
