#pragma once
#include "Game/Map/PlaceHolders/PlaceHolder.h"

namespace Game::Map::PlaceHolders::Heroes {

/// Marks the start point of hero slot _playerIndex.
class HeroStartPointPlaceHolder : public PlaceHolder {
    AQ_COMPONENT(HeroStartPointPlaceHolder, PlaceHolder)
};

}  // namespace Game::Map::PlaceHolders::Heroes
