/*
 * Builds one enemy pool per placeholder kind and fills it before play needs it. Initialize counts
 * the placeholders, and CreateEnemyPool makes a pool of that size whose factory,
 * CreatePooledEnemy, instantiates the prefab, sets the enemy up and tells it which pool it belongs
 * to. Data of the wrong class is reported when the scene is read and replaced by null in
 * Initialize, so that kind gets no enemies. The Get methods return nullptr until Initialize has
 * run.
 */
#include "Game/Unit/Enemy/PlaceHolderEnemyManager.h"

#include "Application/Data/Unit/Enemy/CrocodileEnemyData.h"
#include "Application/Data/Unit/Enemy/MushroomEnemyData.h"
#include "Application/Utils/ComponentValidation.h"
#include "Application/Utils/TemplateInstances.h"
#include "Game/Map/PlaceHolders/Enemies/BatEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrabEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrocodileEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/MushroomEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/SlimeEnemyPlaceHolder.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::PlaceHolderEnemyManager)

namespace Game::Unit::Enemy {

using namespace Application::Data::Unit::Enemy;
namespace Holders = Game::Map::PlaceHolders::Enemies;

namespace {
/// Active placeholders of one kind in the loaded scenes.
template <class THolder>
int CountPlaceHolders() {
    return int(Engine::FindObjectsOfType<THolder>().size());
}

/// Whether `data` is the class its kind's enemy reads (the shooters need their own data), with the
/// class it must be.
template <class TData>
bool IsA(const std::shared_ptr<const EnemyData>& data) {
    // Null passes, so a missing asset is not reported as a wrong class; CreatePooledEnemy reports
    // it instead.
    return !data || dynamic_cast<const TData*>(data.get());
}
}  // namespace

void PlaceHolderEnemyManager::Awake() {
    instance_ = this;
}

void PlaceHolderEnemyManager::OnAfterDeserialize() {
    auto check = [this](const char* field, bool fits, const char* needed, const Data& data) {
        if (fits) return;
        Application::Utils::ComponentValidation::Run(*this, [&](const Engine::AssetValidation& v) {
            // The message can read the data's type name because null data has already passed IsA.
            v.Fail(field, std::string("must be a ") + needed + ", found a " + data->TypeName());
        });
    };
    check("_mushroomEnemyData", IsA<MushroomEnemyData>(_mushroomEnemyData), MushroomEnemyData::StaticTypeName,
          _mushroomEnemyData);
    check("_crocodileEnemyData", IsA<CrocodileEnemyData>(_crocodileEnemyData),
          CrocodileEnemyData::StaticTypeName, _crocodileEnemyData);
    check("_crabEnemyData", IsA<RangedEnemyData>(_crabEnemyData), RangedEnemyData::StaticTypeName,
          _crabEnemyData);
}

void PlaceHolderEnemyManager::Initialize() {
    _slimeEnemyPool =
        CreateEnemyPool(_slimeEnemy, _slimeEnemyData, CountPlaceHolders<Holders::SlimeEnemyPlaceHolder>());
    // Wrong data becomes null here, since the enemy's set-up would otherwise read it as a class it
    // is not.
    _mushroomEnemyPool = CreateEnemyPool(
        _mushroomEnemy, IsA<MushroomEnemyData>(_mushroomEnemyData) ? _mushroomEnemyData : nullptr,
        CountPlaceHolders<Holders::MushroomEnemyPlaceHolder>());
    _batEnemyPool =
        CreateEnemyPool(_batEnemy, _batEnemyData, CountPlaceHolders<Holders::BatEnemyPlaceHolder>());
    _crocodileEnemyPool = CreateEnemyPool(
        _crocodileEnemy, IsA<CrocodileEnemyData>(_crocodileEnemyData) ? _crocodileEnemyData : nullptr,
        CountPlaceHolders<Holders::CrocodileEnemyPlaceHolder>());
    _crabEnemyPool =
        CreateEnemyPool(_crabEnemy, IsA<RangedEnemyData>(_crabEnemyData) ? _crabEnemyData : nullptr,
                        CountPlaceHolders<Holders::CrabEnemyPlaceHolder>());
}

std::shared_ptr<PlaceHolderEnemyManager::EnemyPool> PlaceHolderEnemyManager::CreateEnemyPool(
    const Engine::TemplateRef& prefab, const Data& data, int numberOfEnemies) {
    // The factory needs a pool that does not exist yet, so it captures this shared slot, which is
    // filled once the pool is made. The slot holds a weak pointer because a shared one would make
    // the pool own itself through its factory and never be freed.
    auto self = std::make_shared<std::weak_ptr<EnemyPool>>();
    auto pool = std::make_shared<EnemyPool>(Engine::ObjectPoolDef<Enemy>{
        .create = [this, prefab, data, self] { return CreatePooledEnemy(prefab, data, self->lock()); },
        .onDestroy = [](Enemy* enemy) { Engine::Destroy(enemy->gameObject()); },
        .collectionCheck = true,
        .defaultCapacity = numberOfEnemies,
        .maxSize = MaxPoolSize,
    });
    *self = pool;
    // Filling must follow the assignment to the slot, or the factory would lock an empty pointer
    // and give the enemies no pool.
    FillEnemyPool(*pool, numberOfEnemies);
    return pool;
}

void PlaceHolderEnemyManager::FillEnemyPool(EnemyPool& pool, int numberOfEnemies) {
    // Each new enemy goes back through its own release method, the same way it returns later.
    pool.Prefill(numberOfEnemies, [](Enemy* enemy) { enemy->ReleaseBackToPool(); });
}

Enemy* PlaceHolderEnemyManager::CreatePooledEnemy(const Engine::TemplateRef& prefab, const Data& data,
                                                  const std::shared_ptr<EnemyPool>& pool) {
    if (!data) {
        Engine::Log::Error("{0}: a pre-placed enemy kind lacks its fitting data; none is made",
                           gameObject()->DebugName());
        return nullptr;
    }
    Enemy* enemy = Application::Utils::TemplateInstances::Create<Enemy>(prefab, _enemyHolder.Get(), *this);
    if (!enemy) return nullptr;
    // This set-up runs once per object, when it is made, not each time the enemy is taken from the
    // pool.
    enemy->Initialize(data, StartingEnemyLevel);
    enemy->Pool = pool;
    return enemy;
}

}  // namespace Game::Unit::Enemy
