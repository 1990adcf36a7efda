#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Game::Map::PlaceHolders {

/// An invisible marker of a map where something of the match is to appear. Placeholders are found by
/// their component type in every loaded scene and switched off once used.
class PlaceHolder : public Engine::Behaviour {
    AQ_COMPONENT(PlaceHolder, Engine::Behaviour)
    int _playerIndex = 0;  ///< the hero slot of a start point, key or chest spot; ignored by the others
    AQ_FIELDS(_playerIndex)

public:
    int GetPlaceHolderIndex() const { return _playerIndex; }
    /// The level tools and tests set the slot; in play it is editor data.
    void SetPlaceHolderIndex(int index) { _playerIndex = index; }
};

}  // namespace Game::Map::PlaceHolders
