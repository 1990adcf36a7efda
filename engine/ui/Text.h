#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

/// A text in its rectangle: DejaVu Sans at any size (sharp at every size), alignment, word wrap and
/// rich-text colour tags (`<color=#RRGGBB>...</color>`, also <b> and <size=N>). Does not catch presses
/// unless `_raycastTarget` is set. A shadow colour with alpha above 0 draws a drop shadow.
class Text : public Graphic {
    AQ_COMPONENT(Text, Graphic)
    std::string _text;
    float _fontSize = 40;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wrap = true;  ///< wrap words at the rectangle's width (else lines overflow)
    float _lineSpacing = 1.0f;
    Color _shadowColor = Color::Clear();
    Vector2 _shadowOffset{2.0f, -2.0f};
    AQ_FIELDS(_text, _fontSize, _fontStyle, _alignment, _richText, _wrap, _lineSpacing, _shadowColor,
              _shadowOffset)

public:
    Text();
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { _fontStyle = style; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool richText() const { return _richText; }
    void SetRichText(bool v) { _richText = v; }
    void SetShadow(const Color& color, const Vector2& offset) {
        _shadowColor = color;
        _shadowOffset = offset;
    }

    /// The glyphs as laid out in the current rectangle (cached until the text or its box changes).
    const TextLayout& layout();
    float preferredWidth() const;
    float preferredHeight() const;
    void Populate(UIMesh& mesh) override;

private:
    TextLayout::Settings Settings() const;
    TextLayout layout_;
    std::string cachedText_;
    Rect cachedRect_{-1, -1, -1, -1};
    TextLayout::Settings cachedSettings_;
    bool cached_ = false;
};

}  // namespace Engine
