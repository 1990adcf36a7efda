#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// RGBA8 pixels in rows from the top: a screenshot or a rasterised sprite.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    /// Colour at a pixel counted from the bottom-left corner (screen convention).
    Color PixelFromBottom(int x, int y) const;
    /// Writes a PNG into an existing folder; false (with an error log naming the file and the cause) when
    /// any write or the close fails.
    bool WritePng(const std::filesystem::path& file) const;
};

}  // namespace Engine
