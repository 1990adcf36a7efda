/*
 * Moves a pointer along the screen border toward an item chosen by the subclass's Item(). Enable
 * places it at the hero and starts a glide to the item's clamped position; from then on Update
 * calls Refresh every 0.05 s. Refresh always updates the distance and the arrow, but leaves
 * position and visibility alone until the glide's completion clears _isFirstActivation. All
 * placement is in screen pixels, while the distance and the fog test use world positions.
 */
#include "UI/ItemIndicator/ItemIndicator.h"

#include <cmath>

#include "engine/core/Format.h"

#include "Application/Utils/SceneService.h"
#include "Game/Map/OldMap/Arena/IFogOfWar.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace UI::ItemIndicator {

using Game::Map::OldMap::Arena::IFogOfWar;

void ItemIndicator::Awake() {
    _isEnabled = false;
    _isFirstActivation = true;
    SetShown(false);
}

void ItemIndicator::OnDestroy() {
    // The glide's completion callback captures this, so the tween must not outlive the indicator.
    Engine::Tween::Kill(_glide);
}

bool ItemIndicator::IsShown() const {
    const Engine::GameObject* shown = _indicator.Get();
    return shown && shown->activeSelf();
}

void ItemIndicator::SetShown(bool shown) {
    // Switches the object only on a real change, as Refresh calls this many times a second.
    if (auto* g = _indicator.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

Engine::Vector3 ItemIndicator::ScreenPoint(const Engine::Vector3& world) const {
    Engine::Camera* camera = Engine::Camera::main();
    // Without a main camera each point maps to the screen origin.
    return camera ? camera->WorldToScreenPoint(world) : Engine::Vector3(0.0f);
}

void ItemIndicator::Enable() {
    _isEnabled = true;
    auto* heroes = Game::Unit::Hero::HeroManager::Instance();
    // Fetched anew on each Enable, so a hero replaced since the last one is picked up.
    _hero = heroes ? heroes->GetHero(0) : nullptr;
    // Holds Refresh off the position and visibility while the glide owns them.
    _isFirstActivation = true;
    _updateItemIndicatorTimer = 0;
    Engine::GameObject* item = Item();
    Game::Unit::Hero::Hero* hero = _hero.Get();
    if (hero) transform()->SetPosition(ScreenPoint(hero->transform()->position() + Engine::Vector3(0, 0, 1)));
    if (item) _itemPosition = ScreenPoint(item->transform()->position());
    // A second Enable starts a new glide from the hero; the old one must not end the new one early.
    Engine::Tween::Kill(_glide);
    // The target is fixed here; if the item moves during the 1 s glide, the position is corrected
    // only by a later Refresh.
    _glide = Engine::Tween::Move(transform(), ClampedPosition(_itemPosition),
                                 {.duration = MovementDuration,
                                  .ease = Engine::Ease::OutQuad,
                                  .onComplete = [this] { _isFirstActivation = false; }});
    SetShown(true);
}

void ItemIndicator::Disable() {
    _isEnabled = false;
    Engine::Tween::Kill(_glide);
    _glide = {};
    SetShown(false);
}

void ItemIndicator::EnableActions() {
    // Affects the animator alone; tracking and visibility go on as before.
    if (auto* animator = _animator.Get()) animator->SetEnabled(true);
}

void ItemIndicator::DisableActions() {
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

bool ItemIndicator::IsOffScreen(const Engine::Vector3& p) const {
    const float width = float(Engine::Screen::width());
    const float height = float(Engine::Screen::height());
    const float o = _itemOffset;
    // The item must be past the margin by the offset. With a width of 1000, margins of 70 and an
    // offset of 40, x counts as off at 30 or less and at 970 or more; at 50 it is still on screen.
    return p.x + o <= _borderOffsetLeft || p.x - o >= width - _borderOffsetRight ||
           p.y + o <= _borderOffsetDown || p.y - o >= height - _borderOffsetUp;
}

Engine::Vector3 ItemIndicator::ClampedPosition(const Engine::Vector3& p) const {
    const float width = float(Engine::Screen::width());
    const float height = float(Engine::Screen::height());
    Engine::Vector3 clamped = p;
    // With a width of 1000 and margins of 70, x is held between 70 and 930, so 1200 becomes 930
    // and 400 stays.
    if (clamped.x <= _borderOffsetLeft) clamped.x = _borderOffsetLeft;
    if (clamped.x >= width - _borderOffsetRight) clamped.x = width - _borderOffsetRight;
    if (clamped.y <= _borderOffsetDown) clamped.y = _borderOffsetDown;
    if (clamped.y >= height - _borderOffsetUp) clamped.y = height - _borderOffsetUp;
    return clamped;
}

void ItemIndicator::PlaceArrow(const Engine::Vector3& heroScreenPoint) {
    Engine::RectTransform* arrow = _directionArrow.Get();
    if (!arrow) return;
    // On the screen's plane only: the depth is metres, not pixels, and a look along the view axis has
    // no direction.
    Engine::Vector3 d(_itemPosition.x - heroScreenPoint.x, _itemPosition.y - heroScreenPoint.y, 0);
    const float length = Engine::Math::Magnitude(d);
    if (length <= 1e-5f) return;
    // Reduces d to a direction of length 1. From hero (100, 100) to item (400, 500), d is (300,
    // 400) and its length 500, giving (0.6, 0.8); with a radius of 60 the arrow sits (36, 48) from
    // the indicator's centre.
    d /= length;
    // LookRotation alone would turn the arrow's up axis along d. The quarter turn, applied first,
    // makes it the sideways axis that follows d.
    arrow->SetRotation(Engine::Math::LookRotation(Engine::Math::Forward(), d) *
                       Engine::Math::AngleAxis(90, Engine::Math::Forward()));
    arrow->SetPosition(transform()->position() + d * _directionArrowRadius);
}

void ItemIndicator::Update() {
    if (!_isEnabled) return;
    _updateItemIndicatorTimer += Engine::Time::deltaTime();
    if (_updateItemIndicatorTimer < UpdateItemIndicatorTimerMax) return;
    // Subtracting keeps the remainder, so the rate holds across uneven frames: at 0.07 s one
    // refresh runs and 0.02 s carries over. A long frame still gives one refresh per Update.
    _updateItemIndicatorTimer -= UpdateItemIndicatorTimerMax;
    Refresh();
}

void ItemIndicator::Refresh() {
    Engine::GameObject* item = Item();
    Game::Unit::Hero::Hero* hero = _hero.Get();
    // With either one gone, the text, arrow and visibility stay as they were last set.
    if (!item || !hero) return;
    const Engine::Vector3 itemWorld = item->transform()->position();
    const Engine::Vector3 heroWorld = hero->transform()->position();
    // The distance is rounded down, so 12.9 shows as "12 m".
    if (auto* text = _distanceValueText.Get())
        text->SetText(
            Engine::Format("{0} {1}", int(std::floor(Engine::Math::Distance(itemWorld, heroWorld))), Meter));
    // Must be set before PlaceArrow, which takes the item's end of the direction from
    // _itemPosition.
    _itemPosition = ScreenPoint(itemWorld);
    PlaceArrow(ScreenPoint(heroWorld));
    if (_isFirstActivation) return;
    const bool off = IsOffScreen(_itemPosition);
    const IFogOfWar* fog = Application::Utils::SceneService<IFogOfWar>::Get();
    // With no fog service in the scene nothing counts as fogged, and the off-screen test alone
    // decides.
    const bool fogged = fog && fog->IsPointCoveredByFog(itemWorld, ItemRadius);
    SetShown(off || fogged);
    if (off) transform()->SetPosition(ClampedPosition(_itemPosition));
}

}  // namespace UI::ItemIndicator
