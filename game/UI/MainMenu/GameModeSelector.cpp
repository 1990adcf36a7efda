/*
 * Shows what a match costs in energy and turns a press of the button into a scene load. LateUpdate
 * counts a timer down; once it falls below zero, EnergyUpdate reads the energy, recolours the cost
 * and, below the maximum, sets the timer to the wait for the next unit. StartGameRegular ignores
 * that timer and the colour: the result of SpendEnergy alone decides between loading and the
 * popup.
 */
#include "UI/MainMenu/GameModeSelector.h"

#include <cmath>

#include "Application/Data/Progression/EnergyDataManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Utils/SceneLoader.h"
#include "Application/Utils/TimeUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::GameModeSelector)

namespace UI::MainMenu {

using Application::Data::Progression::EnergyDataManager;

void GameModeSelector::Start() {
    // The shortest text that reads back as the cost: 5 shows as 5, 2.5 as 2.5.
    if (auto* value = _buttonTextValue.Get()) value->SetText(Engine::Format("{}", _energyCostToStartGame));
}

void GameModeSelector::LateUpdate() {
    _timeToWaitTillNextUpdateInSeconds -= Engine::Time::deltaTime();
    // The timer starts at 0, so the first frame with a positive delta already colours the cost.
    if (_timeToWaitTillNextUpdateInSeconds < 0) EnergyUpdate();
}

void GameModeSelector::EnergyUpdate() {
    auto* energy = EnergyDataManager::Instance().Get();
    if (!energy) return;
    float e = energy->GetEnergy();
    // At the maximum the wait stays as it is, so the energy is read again next frame.
    if (e < energy->GetMaxEnergy())
        _timeToWaitTillNextUpdateInSeconds =
            Application::Utils::TimeUtils::TimeToGetNextInSeconds(e, energy->GetEnergyRecoveryRatePerHour());
    // Only whole units count: with a cost of 5, an energy of 4.9 floors to 4 and gives the missing
    // colour, while 5.2 floors to 5 and gives the ok colour.
    const Engine::Color& color =
        _energyCostToStartGame <= std::floor(e) ? _buttonTextColorEnergyOk : _buttonTextColorEnergyMissing;
    if (auto* x = _buttonTextX.Get()) x->SetColor(color);
    if (auto* value = _buttonTextValue.Get()) value->SetColor(color);
}

void GameModeSelector::StartGameRegular() {
    if (_isLoading) return;
    // Set before the energy is spent, so a second press during the load cannot pay again; both
    // failure paths clear it, success leaves it set.
    _isLoading = true;
    auto* energy = EnergyDataManager::Instance().Get();
    if (!energy) {
        Engine::Log::Error("The battle button needs the EnergyDataManager of the first scene");
        _isLoading = false;
        return;
    }
    if (energy->SpendEnergy(_energyCostToStartGame)) {
        StartRoutine(Application::Utils::SceneLoader::LoadChapter1Level1());
        if (auto* sound = Application::Sound::SoundManager::Instance().Get())
            sound->PlayMenuPlayGameButtonSound();
        return;
    }
    _isLoading = false;
    if (auto* popup = _energyPopup.Get()) popup->Show();
}

}  // namespace UI::MainMenu
