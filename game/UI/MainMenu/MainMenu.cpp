/*
 * Sets up the menu scene when it opens and plays the reward fly-ins. Start does the immediate work
 * and launches CreateParticles, which waits, connects the arrival handlers and then starts three
 * groups of particles. Each arrival comes back through the particle manager's events and wobbles
 * the matching animator. Managers and references are checked before use, so a missing one skips
 * just its own step.
 */
#include "UI/MainMenu/MainMenu.h"

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Progression/NodeManager.h"
#include "Application/Sound/MusicManager.h"
#include "Application/Utils/SceneLoader.h"
#include "UI/Fader/FaderManager.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::MainMenu)

namespace UI::MainMenu {

void MainMenu::Awake() {
    Engine::FrameRate::SetVSyncCount(0);
    Engine::FrameRate::SetTarget(60);
    // Clears the guard that PlayGame sets and does not clear itself.
    _isLoading = false;
}

void MainMenu::Start() {
    if (auto* fader = Fader::FaderManager::Instance().Get()) StartRoutine(fader->FadeIn());
    if (auto* music = Application::Sound::MusicManager::Instance().Get()) music->PlayMenuMusic();
    if (auto* button = _musicSettingButton.Get())
        button->OnMusicButtonClicked.Add(this, &MainMenu::OnMusicButtonClicked);
    if (auto* nodes = Application::Data::Progression::NodeManager::Instance().Get())
        if (auto level = nodes->GetCurrentLevelData(); level && _chapterImage)
            _chapterImage->SetSprite(level->ChapterSprite());
    if (auto* currency = Application::Data::Currency::CurrencyDataManager::Instance().Get();
        currency && _goldCounter)
        _goldCounter->UpdateGoldAmount(currency->CurrentGold());
    StartRoutine(CreateParticles());
}

void MainMenu::OnDestroy() {
    // These handlers are added a second after Start, so a menu destroyed earlier asks to remove
    // handlers that were not connected yet.
    if (auto* particles = RewardUIParticleManager::Instance().Get()) {
        particles->OnGoldParticleReached.Remove(this,
                                                &MainMenu::RewardUIParticleManager_OnGoldParticleReached);
        particles->OnMaterialOrEquipmentParticleReached.Remove(
            this, &MainMenu::RewardUIParticleManager_OnMaterialOrEquipmentParticleReached);
    }
}

Engine::Routine MainMenu::CreateParticles() {
    co_await Engine::WaitForSeconds(1.0f);
    RewardUIParticleManager* particles = RewardUIParticleManager::Instance().Get();
    if (!particles) co_return;
    // Connected before the first fly-in starts, so that no arrival is missed.
    particles->OnGoldParticleReached.Add(this, &MainMenu::RewardUIParticleManager_OnGoldParticleReached);
    particles->OnMaterialOrEquipmentParticleReached.Add(
        this, &MainMenu::RewardUIParticleManager_OnMaterialOrEquipmentParticleReached);
    // An unset transform yields the point (0, 0, 0) instead of stopping the fly-ins.
    auto position = [](const Engine::Ref<Engine::Transform>& t) {
        return t ? t->position() : Engine::Vector3(0.0f);
    };
    // The positions are read here, after the wait, and passed on as plain points; a transform that
    // moves later does not redirect a group already started.
    Engine::Vector3 origin = position(_particlesOrigin);
    StartRoutine(particles->CreateGoldParticles(origin, position(_goldDestination)));
    Engine::Vector3 materialDestination = position(_equipmentDestination);
    // The groups are started without being awaited, so they can overlap. With pauses of 0.4 and
    // 0.7 seconds, coins start at 1.0, materials at 1.4 and pieces at 2.1 seconds after the
    // routine began.
    co_await Engine::WaitForSeconds(Engine::Random::Range(0.0f, 1.0f));
    StartRoutine(particles->CreateMaterialParticles(origin, materialDestination));
    co_await Engine::WaitForSeconds(Engine::Random::Range(0.0f, 1.0f));
    StartRoutine(particles->CreateEquipmentParticles(origin, materialDestination));
}

void MainMenu::RewardUIParticleManager_OnGoldParticleReached() {
    if (auto* animator = _goldAnimator.Get()) animator->SetTrigger(WobbleTrigger);
}

void MainMenu::RewardUIParticleManager_OnMaterialOrEquipmentParticleReached() {
    if (auto* animator = _equipmentAnimator.Get()) animator->SetTrigger(WobbleTrigger);
}

void MainMenu::PlayGame() {
    if (_isLoading) return;
    // Set before the routine starts, so a second press during the load returns at once.
    _isLoading = true;
    StartRoutine(Application::Utils::SceneLoader::LoadChapter1Level1());
}

// Switching on starts the menu music through the same call as Start; switching off stops the
// music.
void MainMenu::OnMusicButtonClicked(bool isEnabled) {
    auto* music = Application::Sound::MusicManager::Instance().Get();
    if (!music) return;
    if (isEnabled)
        music->PlayMenuMusic();
    else
        music->StopMusic();
}

}  // namespace UI::MainMenu
