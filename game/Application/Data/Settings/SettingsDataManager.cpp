#include "Application/Data/Settings/SettingsDataManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Settings::SettingsDataManager)

namespace Application::Data::Settings {

using Engine::PlayerPrefs;

void SettingsDataManager::SetInitialState() {
    if (PlayerPrefs::GetString(SoundsOn) == Empty) SaveSoundsOn(true);
    if (PlayerPrefs::GetString(MusicOn) == Empty) SaveMusicOn(true);
}

bool SettingsDataManager::AreSoundsOn() const {
    return PlayerPrefs::GetString(SoundsOn) == Enabled;
}

bool SettingsDataManager::IsMusicOn() const {
    return PlayerPrefs::GetString(MusicOn) == Enabled;
}

void SettingsDataManager::SaveSoundsOn(bool isEnabled) {
    PlayerPrefs::SetString(SoundsOn, isEnabled ? Enabled : Disabled);
}

void SettingsDataManager::SaveMusicOn(bool isEnabled) {
    PlayerPrefs::SetString(MusicOn, isEnabled ? Enabled : Disabled);
}

}  // namespace Application::Data::Settings
