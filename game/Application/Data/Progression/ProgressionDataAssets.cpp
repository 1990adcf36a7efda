// Registration and load-time rules of the progression assets.
#include <set>

#include "Application/Data/Progression/ChapterData.h"
#include "Application/Data/Progression/LevelData.h"
#include "Application/Data/TableRules.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_ASSET(Application::Data::Progression::ChapterData)
AQ_REGISTER_ASSET(Application::Data::Progression::LevelData)

namespace Application::Data::Progression {

void ChapterData::Validate(const Engine::AssetValidation& v) const {
    v.AtLeast("GoldAmountOnCompletion", GoldAmountOnCompletion_, 0);
}

// Negative enemy multipliers are allowed: enemies read them as 0.
void LevelData::Validate(const Engine::AssetValidation& v) const {
    if (!QuestData_) v.Fail("QuestData", "must name the level's quest");
    v.AtLeast("GoldAmountOnCompletion", GoldAmountOnCompletion_, 0);
    v.AtLeast("GoldAmountOnFinalNodeCompletion", GoldAmountOnFinalNodeCompletion_, 0);
    v.Require(SceneNumber_ >= FirstMapSceneNumber, "SceneNumber",
              "must be the build index of a map scene (3 or above), found " + std::to_string(SceneNumber_));
    RequireNoEmptyEntries(v, "AvailableVillainSkills", AvailableVillainSkills);
    // Outside the tutorial the villain's first draw needs a kind; the slots are looked up by kind.
    if (!IsTutorial_ && AvailableVillainSkills.empty())
        v.Fail("AvailableVillainSkills", "must offer the villain at least one enemy kind");
    std::set<Skill::VillainSkillType> seen;
    for (size_t i = 0; i < AvailableVillainSkills.size(); ++i)
        if (!seen.insert(AvailableVillainSkills[i]->Type()).second)
            v.Fail("AvailableVillainSkills/" + std::to_string(i),
                   "lists " + Engine::ToString(AvailableVillainSkills[i]->Type()) +
                       " a second time (each kind once)");
}

}  // namespace Application::Data::Progression
