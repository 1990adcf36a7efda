#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Enemies {

/// Where the map's author placed a crocodile.
class CrocodileEnemyPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(CrocodileEnemyPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Enemies
