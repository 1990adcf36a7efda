#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Collectibles {

/// Marks an experience coin of the map.
class XpItemPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(XpItemPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Collectibles
