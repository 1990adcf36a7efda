#pragma once
#include "UI/MainMenu/Screens.h"
#include "UI/MainMenu/VisualButtonSizeChanger.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// The tab bar's animation: the tab left shrinks and hides its label, the tab chosen grows and shows
/// its label.
class TabChanger : public Engine::Behaviour {
    AQ_COMPONENT(TabChanger, Engine::Behaviour)
    Engine::Ref<VisualButtonSizeChanger> _buttonShop;
    Engine::Ref<Engine::Text> _buttonTextShop;
    Engine::Ref<VisualButtonSizeChanger> _buttonEquipment;
    Engine::Ref<Engine::Text> _buttonTextEquipment;
    Engine::Ref<VisualButtonSizeChanger> _buttonBattle;
    Engine::Ref<Engine::Text> _buttonTextBattle;
    Engine::Ref<VisualButtonSizeChanger> _buttonPath;
    Engine::Ref<Engine::Text> _buttonTextPath;
    Engine::Ref<VisualButtonSizeChanger> _buttonEvo;
    Engine::Ref<Engine::Text> _buttonTextEvo;
    float _shrinkTime = 0.2f;  ///< seconds
    float _shrinkVisualToPosY = 0;
    float _shrinkVisualToEdgeSize = 100;
    float _shrinkTabMinWidth = 100;
    float _growTime = 0.2f;  ///< seconds
    float _growVisualToPosY = 0;
    float _growVisualToEdgeSize = 100;
    float _growTabMinWidth = 100;
    AQ_FIELDS(_buttonShop, _buttonTextShop, _buttonEquipment, _buttonTextEquipment, _buttonBattle,
              _buttonTextBattle, _buttonPath, _buttonTextPath, _buttonEvo, _buttonTextEvo, _shrinkTime,
              _shrinkVisualToPosY, _shrinkVisualToEdgeSize, _shrinkTabMinWidth, _growTime, _growVisualToPosY,
              _growVisualToEdgeSize, _growTabMinWidth)

public:
    void Start() override;

    /// Shrinks the current tab (when it is another one) and grows `newTab`; plays the positive button
    /// sound when asked.
    void ChangeActiveTab(Screens newTab, bool playSound);

    Screens currentActiveTab() const { return _currentActiveTab; }
    VisualButtonSizeChanger* Changer(Screens tab) const;
    Engine::Text* Label(Screens tab) const;

private:
    Screens _currentActiveTab = Screens::BATTLE;
};

}  // namespace UI::MainMenu
