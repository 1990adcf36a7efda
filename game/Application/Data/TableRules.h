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
void RequireEntries(const Engine::AssetValidation& v, const std::string& field, const Table& table, size_t needed,
                    const std::string& why) {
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

}  // namespace Application::Data
