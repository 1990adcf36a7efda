#pragma once

namespace Game::Map::PlaceHolders {

/// Checks the placeholders of the loaded map before the match places anything on them: one to four
/// hero start points of distinct slots below their count, and a key and a chest spot for every slot a
/// start point has. A broken map is bad content: ContentError "<map>: <object>: <rule>".
struct MapValidation {
    static void Validate();
};

}  // namespace Game::Map::PlaceHolders
