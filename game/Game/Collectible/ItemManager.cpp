/*
 * Supplies collectibles from three pools and switches the player's quest goal markers as the key
 * and chest are taken. Initialize builds the pools, and until then the getters return nullptr. A
 * spawn takes an object from its pool and places it, and DropItem goes on to fill in its XP and
 * activate it. Separately, ShowItemIndicators looks up a hero's key and chest and, for the player,
 * subscribes to their pickup events, which move the display from the key goal to the chest goal
 * and then to none.
 */
#include "Game/Collectible/ItemManager.h"

#include "Application/Utils/SceneService.h"
#include "Application/Utils/TemplateInstances.h"
#include "Game/Map/PlaceHolders/Collectibles/XpItemPlaceHolder.h"
#include "Game/Map/PlaceHolders/IKeyChestSpawner.h"
#include "UI/IQuestGoalDisplay.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Collectible::ItemManager)

namespace Game::Collectible {

using Application::Utils::SceneService;

namespace {

// Looked up at each use instead of being stored, so a display that registers late or goes away is
// handled.
UI::IQuestGoalDisplay* Goals() {
    return SceneService<UI::IQuestGoalDisplay>::Get();
}

}  // namespace

// Builds or rebuilds one pool. `pool` must be the manager's own member, because the create
// function keeps a reference to it and is called again whenever the pool needs another object.
template <class T>
void ItemManager::MakePool(std::shared_ptr<Engine::ObjectPool<T>>& pool, const Engine::TemplateRef& prefab,
                           Engine::Transform* holder, int capacity) {
    Engine::ObjectPoolDef<T> def;
    def.collectionCheck = true;
    def.defaultCapacity = capacity;
    def.maxSize = MaxPoolSize;
    // The shared pointer is read when an item is made, not here, where it is still empty or holds
    // the previous pool. The holder is kept as a weak handle because it may be destroyed before a
    // later creation.
    def.create = [this, &pool, prefab, holderRef = Engine::Ref<Engine::Transform>(holder)]() -> T* {
        T* item = Application::Utils::TemplateInstances::Create<T>(prefab, holderRef.Get(), *this);
        if (item) item->Pool = pool;
        return item;
    };
    // A second Initialize empties the old pool before it is replaced.
    if (pool) pool->Clear();
    pool = std::make_shared<Engine::ObjectPool<T>>(std::move(def));
    // This has to follow the assignment above: the create function copies `pool` into each item,
    // and prefilled items would otherwise not know the new pool. Each one is then returned and
    // switched off, so it waits unseen.
    pool->Prefill(capacity, [&pool](T* item) {
        pool->Release(item);
        item->gameObject()->SetActive(false);
    });
}

void ItemManager::Awake() {
    instance_ = this;
}

void ItemManager::OnDestroy() {
    if (auto* key = _keyItem.Get()) key->OnItemObtained.Remove(this, &ItemManager::OnKeyObtained);
    if (auto* chest = _chestItem.Get()) chest->OnItemObtained.Remove(this, &ItemManager::OnChestObtained);
}

void ItemManager::Initialize() {
    // The XP pool is sized by the placeholders found now, so they must be in the scene before this
    // runs. With 40 placeholders, 40 coins are made up front.
    const int coins =
        int(Engine::FindObjectsOfType<Map::PlaceHolders::Collectibles::XpItemPlaceHolder>().size());
    MakePool(_xpItemPool, _xpItem, _xpItemHolder.Get(), coins);
    MakePool(_soulItemPool, _soulItem, _soulItemHolder.Get(), SoulItemPoolAmount);
    MakePool(_coinHotSpotPool, _coinHotSpot, _coinHotSpotsHolder.Get(), CoinHotSpotPoolAmount);
}

XpItem* ItemManager::GetXpItem() {
    return _xpItemPool ? _xpItemPool->Get() : nullptr;
}
XpItem* ItemManager::GetSoulItem() {
    return _soulItemPool ? _soulItemPool->Get() : nullptr;
}
Map::CoinHotSpot* ItemManager::GetCoinHotSpot() {
    return _coinHotSpotPool ? _coinHotSpotPool->Get() : nullptr;
}

// Only takes and places the item; activating it is left to the caller, as DropItem does. The same
// holds for the soul and hot spot versions.
XpItem* ItemManager::SpawnXpItem(const Engine::Vector3& position) {
    XpItem* item = GetXpItem();
    if (item) item->transform()->SetPosition(position);
    return item;
}
XpItem* ItemManager::SpawnSoulItem(const Engine::Vector3& position) {
    XpItem* item = GetSoulItem();
    if (item) item->transform()->SetPosition(position);
    return item;
}
Map::CoinHotSpot* ItemManager::SpawnCoinHotSpot(const Engine::Vector3& position) {
    Map::CoinHotSpot* spot = GetCoinHotSpot();
    if (spot) spot->transform()->SetPosition(position);
    return spot;
}

XpItem* ItemManager::DropItem(bool soul, const Engine::Vector3& position, int xpAmount) {
    XpItem* item = soul ? SpawnSoulItem(position) : SpawnXpItem(position);
    if (!item) return nullptr;
    // XP and position are set before activation, so a reused item does not show up at its last
    // spot or with its old amount.
    item->SetXpAmount(xpAmount);
    item->gameObject()->SetActive(true);
    item->Drop();
    return item;
}

void ItemManager::ShowItemIndicators(int heroIndex) {
    auto* items = SceneService<Map::PlaceHolders::IKeyChestSpawner>::Get();
    // These handles describe the latest hero asked for and replace the earlier ones; without a
    // registered spawner both become empty.
    _keyItem = items ? items->KeyItem(heroIndex) : nullptr;
    _chestItem = items ? items->ChestItem(heroIndex) : nullptr;
    // Other heroes' items are remembered but not listened to, since the goal markers belong to the
    // player.
    if (heroIndex != 0) return;
    // Each call adds one more subscription (a key or chest heard twice switches the goals twice, to the
    // same result); one that does not exist is left out.
    if (auto* key = _keyItem.Get()) key->OnItemObtained.Add(this, &ItemManager::OnKeyObtained);
    if (auto* chest = _chestItem.Get()) chest->OnItemObtained.Add(this, &ItemManager::OnChestObtained);
    // With no key there is nothing to point at first, so no goal is shown, though the chest
    // subscription above stays in place.
    if (!_keyItem.Get()) return;
    if (auto* goals = Goals()) goals->ShowKeyQuestGoal();
}

void ItemManager::OnKeyObtained(const Engine::Vector3& /*position*/) {
    if (auto* goals = Goals()) {
        // The key goal is hidden before the chest goal is shown, so the two are not requested
        // together.
        goals->HideKeyQuestGoal();
        goals->ShowChestQuestGoal();
    }
}

void ItemManager::OnChestObtained(const Engine::Vector3& /*position*/) {
    if (auto* goals = Goals()) goals->HideChestQuestGoal();
}

}  // namespace Game::Collectible
