#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Enemies {

/// Where the map's author placed a slime.
class SlimeEnemyPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(SlimeEnemyPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Enemies
