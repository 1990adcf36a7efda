/*
 * Reads and writes the player's name directly in PlayerPrefs under one key, with no copy in
 * memory, so each read asks the store for the current name.
 */
#include "Application/Data/Player/PlayerDataManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Player::PlayerDataManager)

namespace Application::Data::Player {

void PlayerDataManager::SetPlayerName(const std::string& playerName) {
    Engine::PlayerPrefs::SetString(PlayerNameKey, playerName);
}

std::string PlayerDataManager::GetPlayerName() const {
    return Engine::PlayerPrefs::GetString(PlayerNameKey);
}

}  // namespace Application::Data::Player
