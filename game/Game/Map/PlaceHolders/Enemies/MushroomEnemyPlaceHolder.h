#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Enemies {

/// Where the map's author placed a mushroom.
class MushroomEnemyPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(MushroomEnemyPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Enemies
