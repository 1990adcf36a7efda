/*
 * Places the glyphs of a text inside a rectangle. Runs decodes the string into one entry per
 * character, with font, size and colour taken from stacks that ParseTag updates. Rebuild then
 * makes two passes over those runs: the first cuts them into lines, the second aligns each line
 * and writes pen positions. The scratch lists are thread-local and reused, so repeated layouts
 * need few allocations.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace {

// One decoded character with the style in force at its place, line breaks and spaces included.
struct Run {
    uint32_t codepoint;
    const Font* font;
    float size;
    Color color;
};

/// Parses a tag at text[i] == '<'; true (and advances i) when it is one we understand.
bool ParseTag(const std::string& text, size_t& i, std::vector<Color>& colors, std::vector<float>& sizes,
              int& bold) {
    // On failure neither `i` nor the stacks are touched, so the caller goes on to treat the '<' as
    // an ordinary character.
    size_t close = text.find('>', i);
    if (close == std::string::npos) return false;
    std::string tag = text.substr(i + 1, close - i - 1);
    auto done = [&] {
        i = close + 1;
        return true;
    };
    if (tag.rfind("color=", 0) == 0) {
        std::string value = tag.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        Color c;
        if (!Color::TryParseHex(value, c)) return false;
        colors.push_back(c);
        return done();
    }
    if (tag == "/color") {
        // The bottom entry is the base colour and stays, so a stray closing tag is swallowed and
        // back() remains valid.
        if (colors.size() > 1) colors.pop_back();
        return done();
    }
    if (tag.rfind("size=", 0) == 0) {
        char* end = nullptr;
        float s = std::strtof(tag.c_str() + 5, &end);
        // The whole remainder must be a number above zero: "size=20px" stops at 'p' and is
        // refused. The negated test refuses NaN too.
        if (!end || *end != '\0' || !(s > 0)) return false;
        sizes.push_back(s);
        return done();
    }
    if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return done();
    }
    if (tag == "b") {
        ++bold;
        return done();
    }
    if (tag == "/b") {
        // Bold is a depth, not a flag, so nested bold tags need as many closers; surplus closers
        // stop at 0.
        bold = std::max(bold - 1, 0);
        return done();
    }
    if (tag == "i" || tag == "/i") return done();
    return false;
}

// Fills `out` with the visible characters and line breaks. Both stacks start with the settings'
// own values, which apply wherever no tag is open.
void Runs(const std::string& text, const TextLayout::Settings& s, std::vector<Run>& out) {
    thread_local std::vector<Color> colors;
    thread_local std::vector<float> sizes;
    out.clear();
    colors.assign(1, s.color);
    sizes.assign(1, s.fontSize);
    int bold = s.style == FontStyle::Bold ? 1 : 0;
    size_t i = 0;
    while (i < text.size()) {
        if (s.richText && text[i] == '<' && ParseTag(text, i, colors, sizes, bold)) continue;
        uint32_t cp = DecodeUtf8(text, i);
        if (cp == '\r') continue;  // part of a "\r\n" line break, not a glyph
        const Font& f = Font::Get(bold > 0 ? FontStyle::Bold : FontStyle::Normal);
        Color c = colors.back();
        c.a *= s.color.a;
        out.push_back({cp, &f, sizes.back(), c});
    }
}

}  // namespace

// Removes tags whether or not a text has rich text switched on. The stacks exist only to satisfy
// ParseTag; the rest is copied byte by byte, which leaves multi-byte characters intact.
std::string TextLayout::StripTags(const std::string& text) {
    std::string out;
    std::vector<Color> colors{Color::White()};
    std::vector<float> sizes{1};
    int bold = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && ParseTag(text, i, colors, sizes, bold)) continue;
        out += text[i++];
    }
    return out;
}

TextLayout TextLayout::Build(const std::string& text, const Settings& settings, const Rect& rect) {
    TextLayout layout;
    layout.Rebuild(text, settings, rect);
    return layout;
}

void TextLayout::Rebuild(const std::string& text, const Settings& s, const Rect& rect) {
    glyphs.clear();
    // Scratch lists kept between calls.
    thread_local std::vector<Run> runs;
    Runs(text, s, runs);
    // Break into lines: explicit newlines, then words that overflow the width.
    struct Line {
        size_t begin, end;
        float width;
    };
    thread_local std::vector<Line> lines;
    lines.clear();
    // Without wrapping the limit is too large to reach, so only newlines break lines.
    float maxWidth = s.wrap ? rect.width : 1e30f;
    // Pen movement from run k to the next. Kerning applies only between neighbours of the same
    // font, so it drops out where bold starts or ends.
    auto advance = [&](size_t k) {
        float a = runs[k].font->Advance(runs[k].codepoint, runs[k].size);
        if (k + 1 < runs.size() && runs[k + 1].font == runs[k].font)
            a += runs[k].font->Kerning(runs[k].codepoint, runs[k + 1].codepoint, runs[k].size);
        return a;
    };
    size_t lineStart = 0, lastSpace = std::string::npos;
    float width = 0, widthAtSpace = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        uint32_t cp = runs[k].codepoint;
        if (cp == '\n') {
            lines.push_back({lineStart, k, width});
            lineStart = k + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        float a = advance(k);
        if (cp == ' ') {
            lastSpace = k;
            widthAtSpace = width;
        }
        // Spaces never cause a break but hang past the edge, and `k > lineStart` keeps at least
        // one glyph on each line, however narrow the rectangle. The 0.01 absorbs rounding when a
        // text is fitted to its own measured width.
        if (width + a > maxWidth + 0.01f && k > lineStart && cp != ' ') {
            // Breaks at the last space, dropping it, and measures again what moved down. With a
            // limit of 100, letters 20 wide and a space of 10, "aaa bbb" overflows at the second b
            // (90 + 20): the first line ends with width 60 and the next starts over with the first
            // b, 20.
            if (lastSpace != std::string::npos && lastSpace > lineStart) {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                width = 0;
                for (size_t m = lineStart; m < k; ++m) width += advance(m);
            } else {
                // No usable space on this line: the word is longer than the rectangle and is cut
                // before this glyph.
                lines.push_back({lineStart, k, width});
                lineStart = k;
                width = 0;
            }
            lastSpace = std::string::npos;
        }
        width += a;
    }
    // The last line is added even when empty, so an empty text is one line high and a trailing
    // newline adds a line.
    lines.push_back({lineStart, runs.size(), width});

    // Spacing comes from the base style and size; size tags do not spread the lines.
    float lineHeight = Font::Get(s.style).LineHeight(s.fontSize) * s.lineSpacing;
    float ascent = Font::Get(s.style).Ascent(s.fontSize);
    float total = lineHeight * float(lines.size());
    // The enum runs row by row: MiddleRight, 5, gives column 2 and row 1.
    int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
    float top = rect.y + rect.height;
    // With y 0, height 100 and 40 of text, the top lies at 100, 70 or 40 for upper, middle or
    // lower.
    if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
    if (row == 2) top = rect.y + total;
    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        // Trailing spaces do not count toward alignment.
        float w = lines[l].width;
        for (size_t k = lines[l].end; k > lines[l].begin && runs[k - 1].codepoint == ' ';) w -= advance(--k);
        widest = std::max(widest, w);
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - w) * 0.5f;
        if (column == 2) x = rect.x + rect.width - w;
        float baseline = top - ascent - lineHeight * float(l);
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            // Blanks move the pen but make no glyph.
            if (runs[k].codepoint != ' ' && runs[k].codepoint != '\t')
                glyphs.push_back(
                    {runs[k].codepoint, runs[k].font, runs[k].size, {x, baseline}, runs[k].color});
            x += advance(k);
        }
    }
    size = {widest, total};
}

Vector2 TextLayout::PreferredSize(const std::string& text, const Settings& settings) {
    Settings s = settings;
    // Unwrapped, the size does not depend on the rectangle, so an empty one will do.
    s.wrap = false;
    thread_local TextLayout scratch;
    scratch.Rebuild(text, s, {0, 0, 0, 0});
    return scratch.size;
}

}  // namespace Engine
