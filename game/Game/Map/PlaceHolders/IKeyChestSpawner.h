#pragma once

namespace Game::Collectible {
class KeyItem;
class ChestItem;
}  // namespace Game::Collectible

namespace Game::Map::PlaceHolders {

/// The heroes' keys and chests: made at the spots of a hero's slot when its quest asks for them, then
/// looked up by hero index. The placeholder manager provides it (registered through
/// Application::Utils::SceneService); until that manager exists the quest test bed does.
class IKeyChestSpawner {
public:
    virtual ~IKeyChestSpawner() = default;
    virtual void SpawnKey(int heroIndex) = 0;
    virtual void SpawnChest(int heroIndex) = 0;
    /// The hero's current key; nullptr when it has none.
    virtual Collectible::KeyItem* KeyItem(int heroIndex) const = 0;
    virtual Collectible::ChestItem* ChestItem(int heroIndex) const = 0;
};

}  // namespace Game::Map::PlaceHolders
