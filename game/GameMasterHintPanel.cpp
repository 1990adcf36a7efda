/*
 * Switches the whole bubble object on or off and fills it on showing; a missing animator or text
 * is skipped.
 */
#include "GameMasterHintPanel.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(GameMasterHintPanel)

void GameMasterHintPanel::Show(const std::string& mentorText) {
    gameObject()->SetActive(true);
    if (auto* animator = _gameMasterAnimator.Get()) animator->SetTrigger(MentorAppear);
    if (auto* text = _gameMasterBubbleText.Get()) text->SetText(mentorText);
}

void GameMasterHintPanel::Hide() {
    gameObject()->SetActive(false);
}
