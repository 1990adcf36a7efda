/*
 * Loads the two font faces and answers text metrics and glyph pictures from them. Everything is
 * measured for an em of one pixel through emScale and multiplied by the asked size, so one cached
 * advance serves all sizes. Distance fields are made once per code point at the base size. When
 * loading fails, data_ is left empty, and each metric and glyph method checks that through
 * loaded() before touching stb_truetype.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace Engine {

// Defined here so the header needs no stb_truetype types.
struct Font::Info {
    stbtt_fontinfo font{};
    float emScale = 0;  // font units to pixels for an em of 1 px
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
std::filesystem::path FontDir() {
    // A variable that is set but empty counts as unset.
    if (const char* d = std::getenv("AQ_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype/dejavu";
}
}  // namespace

const Font& Font::Get(FontStyle style) {
    static Font regular(FontStyle::Normal);
    static Font bold(FontStyle::Bold);
    // A missing bold face falls back to the regular one. Both faces are loaded on the first call,
    // whichever style is asked for.
    return style == FontStyle::Bold ? (bold.loaded() ? bold : regular) : regular;
}

Font::Font(FontStyle style) : info_(std::make_unique<Info>()) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    key_ = style == FontStyle::Bold ? "DejaVuSans-Bold" : "DejaVuSans";
    std::filesystem::path path = FontDir() / file;
    std::ifstream in(path, std::ios::binary);
    if (in) data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // stb_truetype keeps a pointer to these bytes instead of copying them, so data_ must not
    // change while the font is in use.
    if (data_.empty() ||
        !stbtt_InitFont(&info_->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        data_.clear();
        Log::Error(
            "Font '{0}' could not be read: texts will not show (install fonts-dejavu-core or set "
            "AQ_FONT_DIR)",
            path.string());
        return;
    }
    // With 2048 units to the em this is 1/2048, so an advance of 1024 units at size 20 is 10
    // pixels.
    info_->emScale = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
    stbtt_GetFontVMetrics(&info_->font, &info_->ascent, &info_->descent, &info_->lineGap);
}

// Stays in this file because unique_ptr can only delete Info where the type is complete.
Font::~Font() = default;

float Font::Ascent(float size) const {
    return loaded() ? float(info_->ascent) * info_->emScale * size : size * 0.93f;
}
float Font::Descent(float size) const {
    return loaded() ? float(info_->descent) * info_->emScale * size : -size * 0.24f;
}
float Font::LineHeight(float size) const {
    if (!loaded()) return size * 1.17f;
    // Descent is negative, so subtracting it adds the part below the baseline.
    return float(info_->ascent - info_->descent + info_->lineGap) * info_->emScale * size;
}

float Font::Advance(uint32_t codepoint, float size) const {
    if (!loaded()) return size * 0.55f;
    auto it = advance_.find(codepoint);
    if (it == advance_.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, int(codepoint), &advance, &bearing);
        it = advance_.emplace(codepoint, float(advance) * info_->emScale).first;
    }
    return it->second * size;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    if (!loaded() || !info_->font.kern) return 0;
    return float(stbtt_GetCodepointKernAdvance(&info_->font, int(left), int(right))) * info_->emScale * size;
}

const Font::Glyph& Font::Sdf(uint32_t codepoint) const {
    auto it = sdf_.find(codepoint);
    if (it != sdf_.end()) return it->second;
    Glyph g;
    if (loaded()) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        float scale = info_->emScale * SdfBaseSize;
        // The outline gets the value 128, and each pixel of distance changes it by 128 / 6, about
        // 21.3: 3 pixels inside gives 192, and 6 pixels outside reaches 0, just where the padding
        // ends.
        unsigned char* field = stbtt_GetCodepointSDF(&info_->font, scale, int(codepoint), SdfPadding, 128,
                                                     128.0f / float(SdfPadding), &w, &h, &xoff, &yoff);
        // Null for a glyph without an outline, such as a space. The empty Glyph is still cached,
        // so it is not tried again.
        if (field) {
            g.image = Bitmap(w, h);
            for (int i = 0; i < w * h; ++i) {
                uint8_t* p = &g.image.pixels[size_t(i) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = field[i];
            }
            g.left = float(xoff);
            g.top = float(yoff);
            stbtt_FreeSDF(field, nullptr);
        }
    }
    // References into an unordered_map survive later insertions, so callers may keep this one.
    return sdf_.emplace(codepoint, std::move(g)).first->second;
}

Bitmap Font::GlyphBitmap(uint32_t codepoint, float size) const {
    Bitmap out;
    if (!loaded()) return out;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    float scale = info_->emScale * size;
    unsigned char* bitmap =
        stbtt_GetCodepointBitmap(&info_->font, scale, scale, int(codepoint), &w, &h, &xoff, &yoff);
    if (!bitmap) return out;
    out = Bitmap(w, h);
    for (int i = 0; i < w * h; ++i) {
        uint8_t* p = &out.pixels[size_t(i) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = bitmap[i];
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    return out;
}

// Needs i < text.size(), as the first byte is read unchecked. Example: E2 82 AC has two extra
// bytes; E2 & 0x0F is 2, then (2 << 6) | 2 = 130, then (130 << 6) | 0x2C = 0x20AC.
uint32_t DecodeUtf8(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes at it. At least one byte has
        // been taken by now, so a caller's loop moves on.
        if (i >= text.size() || (byte(i) >> 6) != 0x2) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace Engine
