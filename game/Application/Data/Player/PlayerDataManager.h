#pragma once
#include <string>

#include "Application/Utils/PersistentManager.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Player {

/// The player's name. It is written as "Hero" at every start, replacing any stored name.
class PlayerDataManager : public Utils::PersistentManager<PlayerDataManager> {
    AQ_COMPONENT(PlayerDataManager, Utils::PersistentManager<PlayerDataManager>)

public:
    static constexpr const char* PlayerNameKey = "PlayerName";
    static constexpr const char* PlayerName = "Hero";

    void SetPlayerName(const std::string& playerName);
    std::string GetPlayerName() const;

protected:
    void AwakeBeforeKeep() override { SetPlayerName(PlayerName); }
};

}  // namespace Application::Data::Player
