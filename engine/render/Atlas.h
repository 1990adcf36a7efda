#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

/// One RGBA texture page on the CPU holding every sprite and text glyph the UI, sprite renderers and
/// particles draw, so a whole canvas draws with one texture. Shared by the process: pixels are made
/// once and each renderer uploads what was added since its last look.
class Atlas {
public:
    static constexpr int Size = 2048;
    static constexpr int Padding = 2;

    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        Vector4 uv{0.0f};  ///< u0, v0 (top), u1, v1 (bottom); v grows downward like the image rows
        bool valid = false;
    };

    static Atlas& Shared();

    /// The region stored under `key`, made by `rasterize` the first time; an invalid region when the
    /// page is full (logged once).
    const Region& Find(const std::string& key, const std::function<Bitmap()>& rasterize);
    /// A small opaque white square, for untextured quads.
    const Region& White();

    const Bitmap& image() const { return image_; }
    /// Regions in the order they were added; a renderer uploads those past the count it has.
    const std::vector<Region>& added() const { return added_; }

private:
    Atlas();
    bool Allocate(int w, int h, int& x, int& y);
    Bitmap image_;
    std::unordered_map<std::string, Region> regions_;  // nodes: the regions never move
    const Region* white_ = nullptr;
    std::vector<Region> added_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullLogged_ = false;
};

}  // namespace Engine
