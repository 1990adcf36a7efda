#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Collectibles {

/// Marks the key spot of slot _playerIndex.
class KeyPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(KeyPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Collectibles
