#include "engine/render/Bitmap.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace Engine {

Color Bitmap::PixelFromBottom(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = At(x, height - 1 - y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Bitmap::WritePng(const std::filesystem::path& file) const {
    if (empty()) {
        Log::Error("Cannot write '{0}': the image is empty", file.string());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Cannot write the PNG '{0}'", file.string());
        return false;
    }
    return true;
}

}  // namespace Engine
