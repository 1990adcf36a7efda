/*
 * Switches the tab bar from one tab to another by running size animations and toggling labels.
 * ChangeActiveTab looks up the button and label through Changer and Label, shrinks the tab held in
 * _currentActiveTab, grows the new one and then stores it. Start gives the buttons their shrunken
 * width beforehand.
 */
#include "UI/MainMenu/TabChanger.h"

#include "Application/Sound/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::TabChanger)

namespace UI::MainMenu {

VisualButtonSizeChanger* TabChanger::Changer(Screens tab) const {
    // The order must follow the values of Screens, as the value is the index: PATH = 3 picks
    // _buttonPath. An out-of-range value gives null, which callers treat like an unset button.
    const Engine::Ref<VisualButtonSizeChanger>* changers[] = {&_buttonShop, &_buttonEquipment, &_buttonBattle,
                                                              &_buttonPath, &_buttonEvo};
    int i = int(tab);
    return i >= 0 && i < 5 ? changers[i]->Get() : nullptr;
}

Engine::Text* TabChanger::Label(Screens tab) const {
    const Engine::Ref<Engine::Text>* labels[] = {&_buttonTextShop, &_buttonTextEquipment, &_buttonTextBattle,
                                                 &_buttonTextPath, &_buttonTextEvo};
    int i = int(tab);
    return i >= 0 && i < 5 ? labels[i]->Get() : nullptr;
}

void TabChanger::Start() {
    for (Screens tab :
         {Screens::SHOP, Screens::EQUIPMENT, Screens::BATTLE, Screens::PATH, Screens::EVOLUTION})
        if (auto* changer = Changer(tab)) changer->Initialize(_shrinkTabMinWidth);
}

void TabChanger::ChangeActiveTab(Screens newTab, bool playSound) {
    // Choosing the current tab again skips the shrinking but still grows it, so the initial tab
    // can be opened this way too.
    if (newTab != _currentActiveTab) {
        if (auto* changer = Changer(_currentActiveTab))
            changer->ShrinkButton(_shrinkTime, _shrinkVisualToPosY, _shrinkVisualToEdgeSize);
        if (auto* label = Label(_currentActiveTab)) label->gameObject()->SetActive(false);
    }
    if (auto* changer = Changer(newTab))
        changer->GrowButton(_growTime, _growVisualToPosY, _growVisualToEdgeSize, _growTabMinWidth);
    if (auto* label = Label(newTab)) label->gameObject()->SetActive(true);
    _currentActiveTab = newTab;
    if (playSound)
        if (auto* sound = Application::Sound::SoundManager::Instance().Get())
            sound->PlayMenuPositiveButtonSound();
}

}  // namespace UI::MainMenu
