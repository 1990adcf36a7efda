/*
 * Packs pictures into one CPU page in shelves: left to right until a row is full, then a new row
 * below the tallest picture of the last. Find looks a key up, or rasterizes it, copies the pixels
 * in and records the region twice: in regions_ for lookup and in added_ for the renderers. Space
 * is never given back.
 */
#include "engine/render/Atlas.h"

#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

Atlas& Atlas::Shared() {
    static Atlas atlas;
    return atlas;
}

Atlas::Atlas() : image_(Size, Size) {}

// Writes x and y only on success. After a 100x50 picture shelfX_ is 102 and shelfHeight_ 52; a
// picture 1950 wide then needs 102 + 1952 = 2054, more than 2048, so it starts a new shelf at (0,
// 52).
bool Atlas::Allocate(int w, int h, int& x, int& y) {
    int pw = w + Padding, ph = h + Padding;
    if (pw > Size || ph > Size) return false;
    if (shelfX_ + pw > Size) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + ph > Size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

const Atlas::Region& Atlas::Find(const std::string& key, const std::function<Bitmap()>& rasterize) {
    auto it = regions_.find(key);
    if (it != regions_.end()) return it->second;
    Bitmap pixels = rasterize();
    Region r;
    int x = 0, y = 0;
    if (pixels.empty()) {
        r = White();
    } else if (Allocate(pixels.width, pixels.height, x, y)) {
        for (int row = 0; row < pixels.height; ++row)
            std::memcpy(image_.At(x, y + row), pixels.At(0, row), size_t(pixels.width) * 4);
        r.x = x;
        r.y = y;
        r.width = pixels.width;
        r.height = pixels.height;
        // Half a pixel in from the edges so filtering never reaches a neighbour.
        float s = float(Size);
        r.uv = {(float(x) + 0.5f) / s, (float(y) + 0.5f) / s, (float(x + r.width) - 0.5f) / s,
                (float(y + r.height) - 0.5f) / s};
        r.valid = true;
        added_.push_back(r);
    } else if (!fullLogged_) {
        fullLogged_ = true;
        Log::Error("The sprite atlas is full; '{0}' and later pictures draw blank", key.substr(0, 80));
    }
    // Failures are stored too: a key that found no room keeps its invalid region and is not
    // rasterized again.
    return regions_.emplace(key, r).first->second;
}

const Atlas::Region& Atlas::White() {
    if (white_) return *white_;
    Bitmap white(4, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), uint8_t(255));
    int x = 0, y = 0;
    Allocate(4, 4, x, y);
    for (int row = 0; row < 4; ++row) std::memcpy(image_.At(x, y + row), white.At(0, row), 16);
    Region r;
    r.x = x;
    r.y = y;
    r.width = r.height = 4;
    float s = float(Size);
    // All four corners sit at the square's centre, so a quad of any size samples only white.
    r.uv = {(float(x) + 2.0f) / s, (float(y) + 2.0f) / s, (float(x) + 2.0f) / s, (float(y) + 2.0f) / s};
    r.valid = true;
    added_.push_back(r);
    white_ = &regions_.emplace("white", r).first->second;
    return *white_;
}

}  // namespace Engine
