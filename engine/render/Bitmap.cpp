#include "engine/render/Bitmap.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    // Encoded in memory first, so every write and the close are checked: a full disk or a device that
    // takes nothing (/dev/full) is a failure, not a picture.
    std::vector<uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        auto& buffer = *static_cast<std::vector<uint8_t>*>(context);
        buffer.insert(buffer.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Cannot encode the PNG '{0}'", file.string());
        return false;
    }
    // The folder is not made here: a mistyped path must not create folders.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        Log::Error("Cannot write the PNG '{0}': {1}", file.string(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    int error = errno;
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        Log::Error("Cannot write the PNG '{0}': {1}", file.string(), std::strerror(error));
        // Leave no half-written picture behind (only a plain file: never a device such as /dev/full).
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        return false;
    }
    return true;
}

}  // namespace Engine
