#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Quest/QuestData.h"
#include "Application/Data/Skill/VillainSkillData.h"
#include "engine/core/AssetRefs.h"

namespace Application::Data::Progression {

/// One progression node: the map it is played on, its quest, rewards and the villain's enemy kinds.
class LevelData : public Engine::DataAsset {
    AQ_ASSET(LevelData, Engine::DataAsset)
    Engine::SpriteRef ChapterSprite_;
    int SceneNumber_ = 0;  ///< build index of the level's map scene
    std::string SceneTitle_;
    int GoldAmountOnCompletion_ = 0;
    bool IsFinalNode_ = false;  ///< this node ends its chapter
    int GoldAmountOnFinalNodeCompletion_ = 0;
    std::shared_ptr<const Quest::QuestData> QuestData_;
    bool IsTutorial_ = false;
    float EnemyHealthMultiplier_ = 0;  ///< a negative value counts as 0 for enemies
    float EnemyDamageMultiplier_ = 0;  ///< a negative value counts as 0 for enemies

public:
    /// The enemy kinds the villain may use here, each kind at most once.
    std::vector<std::shared_ptr<const Skill::VillainSkillData>> AvailableVillainSkills;

private:
    // The flags are off and the villain's list is empty unless named (a tutorial needs no kinds).
    AQ_FIELDS(ChapterSprite_, SceneNumber_, SceneTitle_, GoldAmountOnCompletion_, AQ_OPTIONAL(IsFinalNode_),
              GoldAmountOnFinalNodeCompletion_, QuestData_, AQ_OPTIONAL(IsTutorial_), EnemyHealthMultiplier_,
              EnemyDamageMultiplier_, AQ_OPTIONAL(AvailableVillainSkills))

public:
    /// Build indices 0, 1 and 2 are the splash screen, the main menu and the arena; maps come after.
    static constexpr int FirstMapSceneNumber = 3;

    const Engine::SpriteRef& ChapterSprite() const { return ChapterSprite_; }
    int SceneNumber() const { return SceneNumber_; }
    const std::string& SceneTitle() const { return SceneTitle_; }
    int GoldAmountOnCompletion() const { return GoldAmountOnCompletion_; }
    bool IsFinalNode() const { return IsFinalNode_; }
    int GoldAmountOnFinalNodeCompletion() const { return GoldAmountOnFinalNodeCompletion_; }
    const std::shared_ptr<const Quest::QuestData>& QuestData() const { return QuestData_; }
    bool IsTutorial() const { return IsTutorial_; }
    float EnemyHealthMultiplier() const { return EnemyHealthMultiplier_; }
    float EnemyDamageMultiplier() const { return EnemyDamageMultiplier_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Progression
