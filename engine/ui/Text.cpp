/*
 * Turns a text component into quads from the shared glyph atlas. Populate takes glyph positions
 * from layout(), which rebuilds them only when the string, the rectangle or a setting differs from
 * the copy it kept. Tint and shadow are applied while emitting, so changing them leaves the layout
 * alone.
 */
#include "engine/ui/Text.h"

#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

AQ_REGISTER_COMPONENT(Text)

namespace {
// Decides whether a cached layout still holds: a setting not compared here could change without a
// rebuild.
bool Same(const TextLayout::Settings& a, const TextLayout::Settings& b) {
    return a.fontSize == b.fontSize && a.style == b.style && a.alignment == b.alignment &&
           a.richText == b.richText && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.color == b.color;
}
}  // namespace

Text::Text() {
    SetRaycastTarget(false);
}

TextLayout::Settings Text::Settings() const {
    TextLayout::Settings s;
    s.fontSize = _fontSize;
    s.style = _fontStyle;
    s.alignment = _alignment;
    s.richText = _richText;
    s.wrap = _wrap;
    s.lineSpacing = _lineSpacing;
    // White keeps the tint out of the cached layout; Populate multiplies it in.
    s.color = Color::White();
    return s;
}

const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    TextLayout::Settings s = Settings();
    if (!cached_ || cachedText_ != _text || !(cachedRect_ == r) || !Same(s, cachedSettings_)) {
        layout_.Rebuild(_text, s, r);
        cachedText_ = _text;
        cachedRect_ = r;
        cachedSettings_ = s;
        cached_ = true;
    }
    return layout_;
}

float Text::preferredWidth() const {
    return TextLayout::PreferredSize(_text, Settings()).x;
}
float Text::preferredHeight() const {
    return TextLayout::PreferredSize(_text, Settings()).y;
}

void Text::Populate(UIMesh& mesh) {
    const TextLayout& l = layout();
    Color base = DrawColor();
    Atlas& atlas = Atlas::Shared();
    auto emit = [&](Vector2 offset, const Color* override) {
        for (const TextLayout::Glyph& g : l.glyphs) {
            const Font::Glyph& sdf = g.font->Sdf(g.codepoint);
            if (sdf.image.empty()) continue;
            // Looked up once and kept with the font's glyph. The key has no size, because one
            // distance-field image serves every size.
            if (!sdf.region) {
                std::string key = "glyph:" + g.font->key() + ":" + std::to_string(g.codepoint);
                sdf.region = &atlas.Find(key, [&] { return sdf.image; });
            }
            const Atlas::Region& region = *sdf.region;
            if (!region.valid) continue;
            // At half the base size the scale is 0.5, halving both the offsets and the quad. `top`
            // counts downward from the baseline.
            float scale = g.size / Font::SdfBaseSize;
            Vector2 min(g.pen.x + sdf.left * scale, g.pen.y - (sdf.top + float(sdf.image.height)) * scale);
            Vector2 max(min.x + float(sdf.image.width) * scale, g.pen.y - sdf.top * scale);
            Color c = override ? *override
                               : Color(g.color.r * base.r, g.color.g * base.g, g.color.b * base.b,
                                       g.color.a * base.a);
            // A shadow ignores tag colours but fades with the graphic.
            if (override) c.a *= base.a;
            mesh.Quad(min + offset, max + offset, region.uv, c, 1.0f);
        }
    };
    // Emitted first so that the glyphs are drawn over it.
    if (_shadowColor.a > 0) emit(_shadowOffset, &_shadowColor);
    emit({0, 0}, nullptr);
}

}  // namespace Engine
