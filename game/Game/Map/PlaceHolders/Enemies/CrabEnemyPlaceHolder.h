#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Enemies {

/// Where the map's author placed a crab.
class CrabEnemyPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(CrabEnemyPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Enemies
