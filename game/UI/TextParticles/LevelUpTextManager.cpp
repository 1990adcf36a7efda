/*
 * Places pooled level-up labels beside a position, filling each before switching it on, since
 * OnEnable starts the animation. Start builds the pool, so it must run before either show method.
 */
#include "UI/TextParticles/LevelUpTextManager.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::TextParticles::LevelUpTextManager)

namespace UI::TextParticles {

void LevelUpTextManager::Start() {
    _levelUpTextPool = MakeTextPool<LevelUpText>(_levelUpTextPrefab, _levelUpTextsHolder.Get(),
                                                 NumberOfLevelUpTexts, MaxLevelUpTexts);
}

void LevelUpTextManager::ShowLevelUpTextAttack(const Engine::Vector3& position) {
    LevelUpText* text = _levelUpTextPool->Get();
    if (!text) return;
    // With the label's own 1.5 up, position (0, 0, 0) puts it at (-0.5, 1.5, 1).
    text->InitializeAttack(position + Engine::Vector3(-0.5f, 0, 1.0f));
    text->gameObject()->SetActive(true);
}

void LevelUpTextManager::ShowLevelUpTextSpeed(const Engine::Vector3& position) {
    LevelUpText* text = _levelUpTextPool->Get();
    if (!text) return;
    text->InitializeSpeed(position + Engine::Vector3(0.5f, 0, 1.5f));
    text->gameObject()->SetActive(true);
}

}  // namespace UI::TextParticles
