#pragma once
// Checks shared by the data assets' Validate: readers index these tables without a bounds test, so a
// table must be long enough for every index its readers can reach.
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/DataAsset.h"

namespace Application::Data {

/// `table` must hold at least `needed` entries; `why` names where the count comes from.
template <class Table>
void RequireEntries(const Engine::AssetValidation& v, const std::string& field, const Table& table,
                    size_t needed, const std::string& why) {
    if (table.size() < needed)
        v.Fail(field, "needs at least " + std::to_string(needed) + " entries (" + why + "), has " +
                          std::to_string(table.size()));
}

/// Every entry of a list of assets must be set.
template <class Asset>
void RequireNoEmptyEntries(const Engine::AssetValidation& v, const std::string& field,
                           const std::vector<std::shared_ptr<const Asset>>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) v.Fail(field + "/" + std::to_string(i), "must name an asset, found nothing");
}

/// The entry of a per-level table at `index`, read as a float; an index outside the table reads its
/// nearest end (a damaged record or a level past a short table never reads past it); 0 for an empty one.
template <class Table>
float EntryOrNearest(const Table& table, long long index) {
    if (table.empty()) return 0;
    if (index < 0) index = 0;
    if (size_t(index) >= table.size()) index = (long long)table.size() - 1;
    return float(table[size_t(index)]);
}

}  // namespace Application::Data
