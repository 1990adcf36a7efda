#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Enemies {

/// Where the map's author placed a bat.
class BatEnemyPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(BatEnemyPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Enemies
