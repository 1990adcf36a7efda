// Registration of the placeholder markers.
#include "Game/Map/PlaceHolders/Collectibles/ChestPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/KeyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/XpItemPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/BatEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrabEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrocodileEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/MushroomEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/SlimeEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Heroes/HeroStartPointPlaceHolder.h"
#include "engine/serialize/TypeRegistry.h"

// The marker classes live entirely in headers, so their registrations are gathered in this one
// source file; placed in a header, each would be repeated in every source file that includes it.
// The base PlaceHolder is listed along with the start point, the five enemy markers and the three
// collectible ones. A new marker type needs its include and its own line here, as the others have.
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::PlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Heroes::HeroStartPointPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Enemies::SlimeEnemyPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Enemies::MushroomEnemyPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Enemies::BatEnemyPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Enemies::CrocodileEnemyPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Enemies::CrabEnemyPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Collectibles::KeyPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Collectibles::ChestPlaceHolder)
AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::Collectibles::XpItemPlaceHolder)
