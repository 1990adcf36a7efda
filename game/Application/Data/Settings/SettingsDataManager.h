#pragma once
#include <string>

#include "Application/Utils/PersistentManager.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Settings {

/// The saved sound and music switches ("1" on, anything else off), read at every query.
class SettingsDataManager : public Utils::PersistentManager<SettingsDataManager> {
    AQ_COMPONENT(SettingsDataManager, Utils::PersistentManager<SettingsDataManager>)

public:
    static constexpr const char* SoundsOn = "SoundsOn";
    static constexpr const char* MusicOn = "MusicOn";
    static constexpr const char* Enabled = "1";
    static constexpr const char* Disabled = "0";
    static constexpr const char* Empty = "";

    bool AreSoundsOn() const;
    bool IsMusicOn() const;
    void SaveSoundsOn(bool isEnabled);
    void SaveMusicOn(bool isEnabled);

protected:
    void AwakeAfterKeep() override { SetInitialState(); }

private:
    /// A switch that is missing or empty is written as on.
    void SetInitialState();
    mutable std::string _read;  ///< the last switch read
};

}  // namespace Application::Data::Settings
