#pragma once
#include <memory>

#include "Game/Collectible/ChestItem.h"
#include "Game/Collectible/KeyItem.h"
#include "Game/Collectible/XpItem.h"
#include "Game/Map/CoinHotSpot.h"
#include "engine/serialize/Template.h"

namespace Game::Collectible {

/// The pools of the arena's repeatable things (experience coins, souls, coin hot spots), handed out at
/// positions, and the link from the player's key and chest to the two quest-goal indicators: the key's
/// while the player looks for its key, then the chest's, then none.
class ItemManager : public Engine::Behaviour {
    AQ_COMPONENT(ItemManager, Engine::Behaviour)
    Engine::TemplateRef _xpItem;  ///< a CoinItem, so that coins count for coin steps
    Engine::Ref<Engine::Transform> _xpItemHolder;
    Engine::TemplateRef _soulItem;  ///< a SoulItem
    Engine::Ref<Engine::Transform> _soulItemHolder;
    Engine::TemplateRef _coinHotSpot;
    Engine::Ref<Engine::Transform> _coinHotSpotsHolder;
    AQ_FIELDS(_xpItem, _xpItemHolder, _soulItem, _soulItemHolder, _coinHotSpot, _coinHotSpotsHolder)

public:
    static constexpr int SoulItemPoolAmount = 20;
    static constexpr int CoinHotSpotPoolAmount = 20;
    static constexpr int MaxPoolSize = 10000;

    static ItemManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;

    /// Builds and fills the three pools (coins: one per active coin placeholder of the loaded scenes).
    void Initialize();
    /// A coin moved to the position, still inactive.
    XpItem* SpawnXpItem(const Engine::Vector3& position);
    /// A soul moved to the position, still inactive.
    XpItem* SpawnSoulItem(const Engine::Vector3& position);
    Map::CoinHotSpot* SpawnCoinHotSpot(const Engine::Vector3& position);
    XpItem* GetXpItem();
    XpItem* GetSoulItem();
    Map::CoinHotSpot* GetCoinHotSpot();
    /// An enemy's drop: an item of the pool at the position with the amount, activated and jumping.
    XpItem* DropItem(bool soul, const Engine::Vector3& position, int xpAmount);

    /// Remembers the hero's key and chest; for the player's hero (0) the key goal shows, and taking the
    /// key switches to the chest goal, taking the chest hides it. A key or chest that does not exist
    /// (a quest without them) is left out.
    void ShowItemIndicators(int heroIndex);
    /// The key and chest of the last ShowItemIndicators (the indicators follow them).
    Collectible::KeyItem* KeyItem() const { return _keyItem.Get(); }
    Collectible::ChestItem* ChestItem() const { return _chestItem.Get(); }

    Engine::ObjectPool<XpItem>* xpItemPool() const { return _xpItemPool.get(); }
    Engine::ObjectPool<XpItem>* soulItemPool() const { return _soulItemPool.get(); }
    Engine::ObjectPool<Map::CoinHotSpot>* coinHotSpotPool() const { return _coinHotSpotPool.get(); }

private:
    /// The pool in `pool`: each object made under the holder from the template and told its pool; filled
    /// in advance with `capacity` objects, returned and inactive.
    template <class T>
    void MakePool(std::shared_ptr<Engine::ObjectPool<T>>& pool, const Engine::TemplateRef& prefab,
                  Engine::Transform* holder, int capacity);
    void OnKeyObtained(const Engine::Vector3& position);
    void OnChestObtained(const Engine::Vector3& position);

    std::shared_ptr<Engine::ObjectPool<XpItem>> _xpItemPool;
    std::shared_ptr<Engine::ObjectPool<XpItem>> _soulItemPool;
    std::shared_ptr<Engine::ObjectPool<Map::CoinHotSpot>> _coinHotSpotPool;
    Engine::Ref<Collectible::KeyItem> _keyItem;
    Engine::Ref<Collectible::ChestItem> _chestItem;
    static inline Engine::Ref<ItemManager> instance_;
};

}  // namespace Game::Collectible
