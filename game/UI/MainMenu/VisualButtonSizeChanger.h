#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace UI::MainMenu {

/// One tab button's animation: a grow raises and enlarges its picture and widens its tab, a shrink
/// does the opposite; each moves linearly over the whole span between the grow and the shrink targets.
/// A shrink or grow asked for while it animates is dropped.
class VisualButtonSizeChanger : public Engine::Behaviour {
    AQ_COMPONENT(VisualButtonSizeChanger, Engine::Behaviour)
    Engine::Ref<Engine::RectTransform> _buttonVisual;  ///< the button's picture
    /// The tab's layout element; its object also carries the tab's background image.
    Engine::Ref<Engine::LayoutElement> _tabElement;
    Engine::Color _shrinkColor = Engine::Color::White();
    Engine::Color _growColor = Engine::Color::White();
    // The tab bar passes these at each shrink or grow; the values set here are what a shrink of a tab
    // that never grew moves by.
    float _shrinkTime = 0.2f;             ///< seconds
    float _shrinkVisualToPosY = 0;        ///< the picture's y when shrunk
    float _shrinkVisualToEdgeSize = 100;  ///< the picture's width and height when shrunk
    float _shrinkTabMinWidth = 100;       ///< the tab's minimum width when shrunk
    float _growTime = 0.2f;               ///< seconds
    float _growVisualToPosY = 0;          ///< the picture's y when grown
    float _growVisualToEdgeSize = 100;    ///< the picture's width and height when grown
    float _growTabMinWidth = 100;         ///< the tab's minimum width when grown
    AQ_FIELDS(_buttonVisual, _tabElement, _shrinkColor, _growColor, _shrinkTime, _shrinkVisualToPosY,
              _shrinkVisualToEdgeSize, _shrinkTabMinWidth, _growTime, _growVisualToPosY,
              _growVisualToEdgeSize, _growTabMinWidth)

public:
    void Update() override;

    /// Stores the shrunk minimum width and gives the tab that width at once.
    void Initialize(float shrinkTabMinWidth);
    void ShrinkButton(float shrinkTime, float shrinkVisualToPosY, float shrinkVisualToEdgeSize);
    void GrowButton(float growTime, float growVisualToPosY, float growVisualToEdgeSize,
                    float growTabMinWidth);

    void ShrinkPlacementY();
    void ShrinkVisualSize();
    void ShrinkTabSize();
    void GrowPlacementY();
    void GrowVisualSize();
    void GrowTabSize();

    bool isShrinking() const { return _shrinking; }
    bool isGrowing() const { return _growing; }
    Engine::RectTransform* buttonVisual() const { return _buttonVisual.Get(); }
    Engine::LayoutElement* tabElement() const { return _tabElement.Get(); }

private:
    void SetBackgroundColor(const Engine::Color& color);
    bool _shrinking = false;
    bool _growing = false;
    float _animationTime = 0;  ///< seconds since the current change began
};

}  // namespace UI::MainMenu
