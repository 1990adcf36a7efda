// The level tool's map layouts (content/maps): read, then every cell and marker looked up.
#include "Fuzz.h"
#include "Tools/LevelBuilder/MapLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AqFuzz::ExpectContentErrorOnly([&] {
        const std::string file = "maps/Fuzz.json";
        auto layout =
            Tools::LevelBuilder::MapLayout::Parse(Engine::ParseJson(AqFuzz::Text(data, size), file), file);
        for (int level = 0; level < int(layout.levels.size()); ++level)
            for (int row = 0; row < layout.rows; ++row)
                for (int column = 0; column < layout.columns; ++column) layout.At(level, row, column);
        for (const auto& m : layout.markers) (void)(layout.X(m.column) + layout.Z(m.row));
    });
    return 0;
}
