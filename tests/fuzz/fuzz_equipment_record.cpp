// The saved equipment record: read leniently against the shipped catalogue; what it then saves must
// read back unchanged and with nothing left to repair.
#include <map>

#include "Application/Data/Equipment/Equipment.h"
#include "Fuzz.h"
#include "engine/serialize/AssetDatabase.h"

namespace {
using Application::Data::Equipment::Equipment;
using Application::Data::Equipment::EquipmentPieceData;

// Loaded on first use and kept for the whole process, so the plain pointers handed out by Find
// stay valid from one input to the next.
const std::map<int, std::shared_ptr<const EquipmentPieceData>>& Catalogue() {
    static const auto pieces = [] {
        auto& db = *AqFuzz::SharedRuntime().Get<Engine::AssetDatabase>();
        std::map<int, std::shared_ptr<const EquipmentPieceData>> byId;
        for (const auto& path : db.List("data/Equipment")) {
            auto piece = db.Load<EquipmentPieceData>(path);
            // If two files carry the same id, the one listed later replaces the earlier.
            byId[piece->Id()] = piece;
        }
        return byId;
    }();
    return pieces;
}

// Returns null for an id outside the catalogue.
const EquipmentPieceData* Find(int id) {
    auto it = Catalogue().find(id);
    return it == Catalogue().end() ? nullptr : it->second.get();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Builds the catalogue, and with it the shared runtime, even for an input that never gets as
    // far as looking up an id.
    Catalogue();
    Equipment::ReadResult first = Equipment::FromJson(std::string(AqFuzz::Text(data, size)), Find);
    const std::string saved = first.record->ToJson();
    Equipment::ReadResult again = Equipment::FromJson(saved, Find);
    // Both halves are needed: a repair could leave the text the same, and the text could change
    // without a repair being reported.
    if (!again.repairs.empty() || again.record->ToJson() != saved) {
        std::fprintf(stderr, "fault: the saved record %s reads back as %s (%s)\n", saved.c_str(),
                     again.record->ToJson().c_str(), again.repairs.empty() ? "" : again.repairs[0].c_str());
        std::abort();
    }
    return 0;
}
