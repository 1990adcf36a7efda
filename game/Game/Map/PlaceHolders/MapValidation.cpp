/*
 * Stops a match on a map that cannot seat its heroes, throwing a ContentError at the first broken
 * rule. Validate checks the number of start points, then their slots, and last looks up a key and
 * a chest spot for each slot collected on the way. Fail builds the message from the map given by
 * MapOf and the name of the object at fault. The scene is only read, not changed.
 */
#include "Game/Map/PlaceHolders/MapValidation.h"

#include <map>
#include <string>

#include "Game/Map/PlaceHolders/Collectibles/ChestPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/KeyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Heroes/HeroStartPointPlaceHolder.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"

namespace Game::Map::PlaceHolders {

namespace {

// Accepts null, because Validate passes the result of a search that may find no placeholder at
// all. A scene without a path is named by its name.
std::string MapOf(const Engine::Component* c) {
    const Engine::Scene* scene = c ? c->gameObject()->scene() : nullptr;
    if (!scene) return "(no map)";
    return scene->path().empty() ? scene->name() : scene->path();
}

[[noreturn]] void Fail(const Engine::Component* at, const std::string& rule) {
    throw Engine::ContentError(MapOf(at) + ": '" + at->gameObject()->name() + "': " + rule);
}

}  // namespace

void MapValidation::Validate() {
    const auto starts = Engine::FindObjectsOfType<Heroes::HeroStartPointPlaceHolder>();
    if (starts.empty()) {
        // Named by the scene of any other placeholder: the map.
        const Engine::Component* any = Engine::FindObjectOfType<PlaceHolder>(true);
        throw Engine::ContentError(MapOf(any) +
                                   ": no hero start point (HeroStartPointPlaceHolder): the match "
                                   "seats no hero");
    }
    const int heroes = int(starts.size());
    // With more start points than MaxHeroes the index MaxHeroes exists, and it names the first one
    // too many.
    if (heroes > Unit::Hero::HeroManager::MaxHeroes)
        Fail(starts[size_t(Unit::Hero::HeroManager::MaxHeroes)],
             "a start point past the fourth: a match seats " +
                 std::to_string(Unit::Hero::HeroManager::MaxHeroes) + " heroes");
    std::map<int, const Heroes::HeroStartPointPlaceHolder*> bySlot;
    for (const auto* start : starts) {
        const int slot = start->GetPlaceHolderIndex();
        // Together with the duplicate test below, this makes the slots exactly 0 to heroes - 1.
        // With three start points, slot 3 fails here and a second slot 1 fails there, leaving only
        // 0, 1 and 2, once each.
        if (slot < 0 || slot >= heroes)
            Fail(start, "start point slot " + std::to_string(slot) + " must lie between 0 and " +
                            std::to_string(heroes - 1) + " (one less than the " + std::to_string(heroes) +
                            " start points)");
        if (auto [it, added] = bySlot.try_emplace(slot, start); !added)
            Fail(start, "start point slot " + std::to_string(slot) + " is also '" +
                            it->second->gameObject()->name() +
                            "''s: two heroes would share a key and a chest");
    }
    // Reduces the spots to the set of their slots, so several spots of one slot count as one.
    auto spots = [](const auto& found) {
        std::map<int, bool> slots;
        for (const auto* spot : found) slots[spot->GetPlaceHolderIndex()] = true;
        return slots;
    };
    const auto keys = spots(Engine::FindObjectsOfType<Collectibles::KeyPlaceHolder>());
    const auto chests = spots(Engine::FindObjectsOfType<Collectibles::ChestPlaceHolder>());
    // Only slots that have a start point are looked up; a key or chest spot of another slot is no
    // error.
    for (const auto& [slot, start] : bySlot) {
        if (!keys.count(slot))
            Fail(start, "no key spot (KeyPlaceHolder) of slot " + std::to_string(slot) +
                            ": the hero's key would lie at the world's origin");
        if (!chests.count(slot))
            Fail(start, "no chest spot (ChestPlaceHolder) of slot " + std::to_string(slot) +
                            ": the hero's chest would lie at the world's origin");
    }
}

}  // namespace Game::Map::PlaceHolders
