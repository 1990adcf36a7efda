/*
 * Adds a quest picture to the colouring of the base class. Initialize lets the base set the
 * background, then chooses the icon's sprite from the type of the level's quest.
 */
#include "UI/MainMenu/MainMenuNodeProgress.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::MainMenuNodeProgress)

namespace UI::MainMenu {

void MainMenuNodeProgress::Initialize(const Application::Data::Progression::LevelData& levelData,
                                      bool completedNode, bool currentNode) {
    // Runs before the early return below, so a node without an icon or quest data still gets its
    // colour.
    MainMenuNodeTransitionProgress::Initialize(levelData, completedNode, currentNode);
    auto* icon = _questIcon.Get();
    // Without quest data the icon keeps the picture it came with.
    if (!icon || !levelData.QuestData()) return;
    using Game::Quest::QuestType;
    switch (levelData.QuestData()->Type()) {
        case QuestType::FindKeyAndChest:
            icon->SetSprite(_keyChestQuestSprite);
            break;
        case QuestType::CollectCoins:
            icon->SetSprite(_coinsQuestSprite);
            break;
        case QuestType::KillEnemies:
            icon->SetSprite(_enemiesQuestSprite);
            break;
        case QuestType::CollectSouls:
            icon->SetSprite(_soulsQuestSprite);
            break;
        case QuestType::Tutorial:
            break;  // the template's picture stays
    }
}

}  // namespace UI::MainMenu
