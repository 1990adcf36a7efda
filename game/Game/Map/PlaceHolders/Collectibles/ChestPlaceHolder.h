#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Collectibles {

/// Marks the chest spot of slot _playerIndex.
class ChestPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(ChestPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Collectibles
