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

// Read at every query (another program's change to the store is seen), into a kept buffer: the sound
// switch is read for every sound played.
bool SettingsDataManager::AreSoundsOn() const {
    return PlayerPrefs::ReadString(SoundsOn, _read) && _read == Enabled;
}

bool SettingsDataManager::IsMusicOn() const {
    return PlayerPrefs::ReadString(MusicOn, _read) && _read == Enabled;
}

void SettingsDataManager::SaveSoundsOn(bool isEnabled) {
    PlayerPrefs::SetString(SoundsOn, isEnabled ? Enabled : Disabled);
}

void SettingsDataManager::SaveMusicOn(bool isEnabled) {
    PlayerPrefs::SetString(MusicOn, isEnabled ? Enabled : Disabled);
}

}  // namespace Application::Data::Settings
