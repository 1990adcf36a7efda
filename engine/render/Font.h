#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/Bitmap.h"
#include "engine/serialize/Enum.h"

namespace Engine {

AQ_ENUM(FontStyle, int, Normal = 0, Bold = 1)

/// A TrueType face (DejaVu Sans, regular or bold) read with stb_truetype. Metrics work without GL, so
/// text layout and layout groups run headless; glyphs for drawing are signed distance fields made at
/// one base size and scaled, so every font size stays sharp. Sizes are em sizes in pixels.
///
/// The font folder is $AQ_FONT_DIR, else /usr/share/fonts/truetype/dejavu. A missing font is logged
/// once; text then measures with a fixed advance and draws nothing.
class Font {
public:
    static const Font& Get(FontStyle style);

    static constexpr float SdfBaseSize = 48.0f;  ///< em size of the distance-field glyphs
    static constexpr int SdfPadding = 6;         ///< pixels of field around each glyph

    bool loaded() const { return !data_.empty(); }
    const std::string& key() const { return key_; }
    float Ascent(float size) const;
    float Descent(float size) const;  ///< negative: below the baseline
    float LineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;

    /// Distance field of a glyph at SdfBaseSize: white RGB, the field in alpha (0.5 on the outline).
    /// `left`/`top` place its top-left corner relative to the pen on the baseline (y down).
    struct Glyph {
        Bitmap image;
        float left = 0, top = 0;
        /// Its place in the shared atlas once drawn (text draws every frame; the key is built once).
        mutable const Atlas::Region* region = nullptr;
    };
    const Glyph& Sdf(uint32_t codepoint) const;
    /// A plain coverage bitmap of a glyph, em size `size` (glyph sprites).
    Bitmap GlyphBitmap(uint32_t codepoint, float size) const;

    ~Font();

private:
    explicit Font(FontStyle style);
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> data_;
    std::string key_;
    mutable std::unordered_map<uint32_t, Glyph> sdf_;
    mutable std::unordered_map<uint64_t, float> advance_;
};

/// Decodes the next UTF-8 code point at `i` (advancing it); U+FFFD for a bad sequence.
uint32_t DecodeUtf8(const std::string& text, size_t& i);

}  // namespace Engine
