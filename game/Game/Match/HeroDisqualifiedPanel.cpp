/*
 * Fills and animates the banner for a fallen hero, with one flag linking the hide request to the
 * animation event that completes it.
 */
#include "Game/Match/HeroDisqualifiedPanel.h"

#include "Game/Unit/Hero/HeroManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Match::HeroDisqualifiedPanel)

namespace Game::Match {

void HeroDisqualifiedPanel::Show(int heroIndex) {
    auto* heroes = Unit::Hero::HeroManager::Instance();
    // Without a roster or a hero at this index the banner still appears, with the portrait and
    // name it had before.
    if (Unit::Hero::Hero* hero = heroes ? heroes->GetHero(heroIndex) : nullptr) {
        if (auto* icon = _icon.Get()) icon->SetSprite(hero->Sprite());
        if (auto* name = _name.Get()) name->SetText(hero->Name());
    }
    _isHiding = false;
    if (auto* animator = _animator.Get()) animator->SetTrigger(ShowTrigger);
    Panel::Show();
}

void HeroDisqualifiedPanel::Hide() {
    _isHiding = true;
    if (auto* animator = _animator.Get()) animator->SetTrigger(HideTrigger);
}

void HeroDisqualifiedPanel::OnHeroDisqualifiedAnimationEnded() {
    // An end event with no hide pending is ignored.
    if (!_isHiding) return;
    _isHiding = false;
    Panel::Hide();
}

}  // namespace Game::Match
