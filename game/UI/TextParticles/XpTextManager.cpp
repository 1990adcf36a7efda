/*
 * Shows experience gains from a pool built in Start, which must run before ShowXpText; each text
 * is filled before it is switched on, as OnEnable starts its animation.
 */
#include "UI/TextParticles/XpTextManager.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::TextParticles::XpTextManager)

namespace UI::TextParticles {

void XpTextManager::Start() {
    _xpTextPool = MakeTextPool<XpText>(_xpTextPrefab, _xpTextsHolder.Get(), NumberOfXpTexts, MaxXpTexts);
}

void XpTextManager::ShowXpText(const Engine::Vector3& position, float xp) {
    XpText* text = _xpTextPool->Get();
    if (!text) return;
    text->Initialize(position + Engine::Vector3(0, 0, 0.5f), xp);
    text->gameObject()->SetActive(true);
}

}  // namespace UI::TextParticles
