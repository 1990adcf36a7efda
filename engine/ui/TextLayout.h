#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/serialize/Enum.h"

namespace Engine {

AQ_ENUM(TextAnchor, int, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
        MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8)

/// Glyphs of a text placed in a rectangle (engine-internal, no GL): rich-text tags, word wrapping and
/// alignment. Tags: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <b>...</b> (bold face),
/// <size=N>...</size>, <i>...</i> (accepted, drawn upright). Unknown or broken tags show as text.
struct TextLayout {
    struct Settings {
        float fontSize = 32;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true;
        bool wrap = true;
        float lineSpacing = 1.0f;
        Color color = Color::White();
    };
    struct Glyph {
        uint32_t codepoint = 0;
        const Font* font = nullptr;
        float size = 0;
        Vector2 pen{0.0f};  ///< baseline origin, in the rectangle's space
        Color color;
    };
    std::vector<Glyph> glyphs;
    Vector2 size{0.0f};  ///< width of the widest line, height of all lines

    /// Lays `text` out in `rect` (y up).
    static TextLayout Build(const std::string& text, const Settings& settings, const Rect& rect);
    /// The same in place of what this layout held, keeping its storage (texts that change often).
    void Rebuild(const std::string& text, const Settings& settings, const Rect& rect);
    /// The text without tags (what shows).
    static std::string StripTags(const std::string& text);
    /// Width and height the text wants unwrapped.
    static Vector2 PreferredSize(const std::string& text, const Settings& settings);
};

}  // namespace Engine
