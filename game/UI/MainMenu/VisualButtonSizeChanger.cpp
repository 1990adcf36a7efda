/*
 * Animates a tab button between a shrunk and a grown state. ShrinkButton and GrowButton only store
 * targets, restart the clock and raise a flag; Update then runs three steps a frame for the raised
 * flag: picture height, picture size, tab width. The tab step comes last and also ends the
 * animation. Each direction measures its speed from both the shrink and the grow targets, so it
 * depends on values stored by the other.
 */
#include "UI/MainMenu/VisualButtonSizeChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Image.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::VisualButtonSizeChanger)

namespace UI::MainMenu {

void VisualButtonSizeChanger::Initialize(float shrinkTabMinWidth) {
    // Kept as the width later shrinks return to; ShrinkButton takes no width of its own.
    _shrinkTabMinWidth = shrinkTabMinWidth;
    if (auto* tab = _tabElement.Get()) tab->SetMinWidth(shrinkTabMinWidth);
}

void VisualButtonSizeChanger::ShrinkButton(float shrinkTime, float shrinkVisualToPosY,
                                           float shrinkVisualToEdgeSize) {
    // Checked before anything is stored, so a dropped call leaves the running animation's targets
    // and clock untouched.
    if (_shrinking || _growing) return;
    _shrinkTime = shrinkTime;
    _shrinkVisualToPosY = shrinkVisualToPosY;
    _shrinkVisualToEdgeSize = shrinkVisualToEdgeSize;
    _animationTime = 0;
    _shrinking = true;
}

void VisualButtonSizeChanger::GrowButton(float growTime, float growVisualToPosY, float growVisualToEdgeSize,
                                         float growTabMinWidth) {
    if (_shrinking || _growing) return;
    _growTime = growTime;
    _growVisualToPosY = growVisualToPosY;
    _growVisualToEdgeSize = growVisualToEdgeSize;
    _growTabMinWidth = growTabMinWidth;
    _animationTime = 0;
    _growing = true;
}

void VisualButtonSizeChanger::Update() {
    // The clock runs on while idle too, which is why each new animation sets it back to zero.
    _animationTime += Engine::Time::deltaTime();
    if (_shrinking) {
        ShrinkPlacementY();
        ShrinkVisualSize();
        ShrinkTabSize();
    } else if (_growing) {
        GrowPlacementY();
        GrowVisualSize();
        GrowTabSize();
    }
}

void VisualButtonSizeChanger::ShrinkPlacementY() {
    auto* visual = _buttonVisual.Get();
    if (!visual) return;
    Engine::Vector2 p = visual->anchoredPosition();
    // Moves by this frame's share of the span: from 30 down to 0 in 0.2 seconds, a frame of 0.02
    // seconds moves 3.
    if (p.y > _shrinkVisualToPosY)
        p.y -= (_growVisualToPosY - _shrinkVisualToPosY) * Engine::Time::deltaTime() / _shrinkTime;
    // Stops an overshoot at the target; a picture that starts below it jumps there at once.
    if (p.y < _shrinkVisualToPosY) p.y = _shrinkVisualToPosY;
    visual->SetAnchoredPosition(p);
}

void VisualButtonSizeChanger::ShrinkVisualSize() {
    auto* visual = _buttonVisual.Get();
    if (!visual) return;
    Engine::Vector2 size = visual->sizeDelta();
    if (size.x > _shrinkVisualToEdgeSize) {
        float step =
            (_growVisualToEdgeSize - _shrinkVisualToEdgeSize) * Engine::Time::deltaTime() / _shrinkTime;
        size.x -= step;
        size.y -= step;
    }
    // Width decides whether to step and height whether to clamp, so the picture is treated as
    // square. Going from 140 to 100 in steps of 6, the seventh step gives 98 and both edges are
    // set to 100.
    if (size.y < _shrinkVisualToEdgeSize) size = {_shrinkVisualToEdgeSize, _shrinkVisualToEdgeSize};
    visual->SetSizeDelta(size);
}

void VisualButtonSizeChanger::ShrinkTabSize() {
    if (auto* tab = _tabElement.Get()) {
        float width = tab->minWidth();
        if (width > _shrinkTabMinWidth)
            width -= (_growTabMinWidth - _shrinkTabMinWidth) * Engine::Time::deltaTime() / _shrinkTime;
        if (width < _shrinkTabMinWidth) width = _shrinkTabMinWidth;
        tab->SetMinWidth(width);
    }
    // Time alone ends the shrink, outside the check for the tab, so the flag clears even without a
    // tab element and new requests are accepted again.
    _shrinking = _animationTime < _shrinkTime;
    // The background changes colour in one jump past the halfway point, after 0.1 seconds of a 0.2
    // second shrink.
    if (_animationTime > _shrinkTime * 0.5f) SetBackgroundColor(_shrinkColor);
}

void VisualButtonSizeChanger::GrowPlacementY() {
    auto* visual = _buttonVisual.Get();
    if (!visual) return;
    Engine::Vector2 p = visual->anchoredPosition();
    if (p.y < _growVisualToPosY)
        p.y += (_growVisualToPosY - _shrinkVisualToPosY) * Engine::Time::deltaTime() / _growTime;
    if (p.y > _growVisualToPosY) p.y = _growVisualToPosY;
    visual->SetAnchoredPosition(p);
}

void VisualButtonSizeChanger::GrowVisualSize() {
    auto* visual = _buttonVisual.Get();
    if (!visual) return;
    Engine::Vector2 size = visual->sizeDelta();
    if (size.x < _growVisualToEdgeSize) {
        float step =
            (_growVisualToEdgeSize - _shrinkVisualToEdgeSize) * Engine::Time::deltaTime() / _growTime;
        size.x += step;
        size.y += step;
    }
    if (size.y > _growVisualToEdgeSize) size = {_growVisualToEdgeSize, _growVisualToEdgeSize};
    visual->SetSizeDelta(size);
}

void VisualButtonSizeChanger::GrowTabSize() {
    if (auto* tab = _tabElement.Get()) {
        float width = tab->minWidth();
        if (width < _growTabMinWidth)
            width += (_growTabMinWidth - _shrinkTabMinWidth) * Engine::Time::deltaTime() / _growTime;
        if (width > _growTabMinWidth) width = _growTabMinWidth;
        tab->SetMinWidth(width);
    }
    // As in the shrink, the clock ends the grow whether or not there is a tab to widen.
    _growing = _animationTime < _growTime;
    if (_animationTime > _growTime * 0.5f) SetBackgroundColor(_growColor);
}

void VisualButtonSizeChanger::SetBackgroundColor(const Engine::Color& color) {
    auto* tab = _tabElement.Get();
    if (!tab) return;
    if (auto* image = tab->gameObject()->GetComponent<Engine::Image>()) image->SetColor(color);
}

}  // namespace UI::MainMenu
