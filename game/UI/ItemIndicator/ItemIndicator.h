#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::Unit::Hero {
class Hero;
}

namespace UI::ItemIndicator {

/// A screen-edge pointer to one of the player's quest items: the distance from the player's hero in
/// metres and an arrow from the hero toward the item, shown only while the item is off screen or
/// under the fog. Switched on, it first glides from the hero to its place on the edge. Subclasses say
/// which item it follows.
class ItemIndicator : public Engine::Behaviour {
    AQ_COMPONENT(ItemIndicator, Engine::Behaviour)
    Engine::Ref<Engine::GameObject> _indicator;  ///< the visible part: icon, text and arrow
    float _itemOffset = 40;                      ///< pixels beyond a border margin that count as off screen
    float _borderOffsetLeft = 70;                ///< pixels the indicator keeps from each screen edge
    float _borderOffsetRight = 70;
    float _borderOffsetUp = 150;
    float _borderOffsetDown = 150;
    Engine::Ref<Engine::RectTransform> _directionArrow;
    float _directionArrowRadius = 60;  ///< pixels from the indicator's centre to the arrow
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Text> _distanceValueText;
    AQ_FIELDS(_indicator, _itemOffset, _borderOffsetLeft, _borderOffsetRight, _borderOffsetUp,
              _borderOffsetDown, _directionArrow, _directionArrowRadius, _animator, _distanceValueText)

public:
    static constexpr float UpdateItemIndicatorTimerMax = 0.05f;  ///< seconds between two refreshes
    static constexpr float MovementDuration = 1.0f;              ///< the first glide
    static constexpr float ItemRadius = 0.5f;                    ///< the item's size for the fog test
    static constexpr const char* Meter = "m";

    /// The followed item's object; null when there is none.
    virtual Engine::GameObject* Item() const = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Starts following: a glide from the hero to the item's clamped place, then tracking.
    void Enable();
    void Disable();
    void EnableActions();
    void DisableActions();

    // The geometry, in screen pixels (origin bottom-left).
    /// Beyond a border margin by at least the item offset.
    bool IsOffScreen(const Engine::Vector3& screenPoint) const;
    /// The point held inside the border margins; z kept.
    Engine::Vector3 ClampedPosition(const Engine::Vector3& screenPoint) const;
    /// Turns and places the arrow from the hero's screen point toward the item's. At the same screen
    /// point the arrow keeps its last turn.
    void PlaceArrow(const Engine::Vector3& heroScreenPoint);

    bool IsEnabled() const { return _isEnabled; }
    bool IsFirstActivation() const { return _isFirstActivation; }
    bool IsShown() const;
    const Engine::Vector3& ItemScreenPosition() const { return _itemPosition; }
    Engine::Text* distanceText() const { return _distanceValueText.Get(); }
    Engine::RectTransform* directionArrow() const { return _directionArrow.Get(); }

private:
    void Refresh();
    void SetShown(bool shown);
    Engine::Vector3 ScreenPoint(const Engine::Vector3& world) const;

    bool _isEnabled = false;
    bool _isFirstActivation = true;
    Engine::Vector3 _itemPosition{0.0f};
    Engine::Ref<Game::Unit::Hero::Hero> _hero;
    float _updateItemIndicatorTimer = 0;
    Engine::TweenHandle _glide;
};

}  // namespace UI::ItemIndicator
