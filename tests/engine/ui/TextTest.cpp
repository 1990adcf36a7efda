/*
 * Checks text layout without drawing: each test builds a TextLayout from a string, settings and a
 * box, then reads the glyphs' colours and pen positions. Spaces and line breaks give no glyphs, so
 * indexes count visible characters only.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

using namespace Engine;

namespace {

TEST(TextLayout, ColourTagsColourTheirGlyphsAndUnknownTagsStayText) {
    TextLayout::Settings s;
    s.color = Color::White();
    TextLayout l =
        TextLayout::Build("<color=#FFD408>Ann</color> Lvl <color=#F78E18>3</color>", s, {0, 0, 1000, 100});
    ASSERT_EQ(l.glyphs.size(), 7u);  // "Ann", "Lvl", "3" without the spaces
    Color gold, orange;
    ASSERT_TRUE(Color::TryParseHex("FFD408", gold));
    ASSERT_TRUE(Color::TryParseHex("F78E18", orange));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l.glyphs[size_t(i)].color, gold);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(l.glyphs[size_t(i)].color, Color::White());
    EXPECT_EQ(l.glyphs[6].color, orange);
    EXPECT_EQ(TextLayout::StripTags("<color=#FFD408>Ann</color> <b>hi</b> <wat>"), "Ann hi <wat>");
    // The opening tag has no valid colour and stays as text, but the closing tag is still removed.
    EXPECT_EQ(TextLayout::StripTags("<color=nope>x</color>"), "<color=nope>x");
}

TEST(TextLayout, WrapsWordsAtTheWidthAndAlignsLines) {
    TextLayout::Settings s;
    s.fontSize = 20;
    s.alignment = TextAnchor::UpperCenter;
    Rect box{0, 0, 120, 200};
    TextLayout l = TextLayout::Build("alpha beta gamma delta", s, box);
    float firstY = l.glyphs.front().pen.y, lastY = l.glyphs.back().pen.y;
    EXPECT_LT(lastY, firstY);  // the last word went to a later line
    // Allows half a unit over the box width of 120.
    EXPECT_LE(l.size.x, 120.5f);
    float left = l.glyphs.front().pen.x;
    EXPECT_GT(left, 0.0f);  // centred, not flush left
    // The same text and box without wrapping: all on one line, even though it runs wider than the
    // box.
    s.wrap = false;
    TextLayout one = TextLayout::Build("alpha beta gamma delta", s, box);
    EXPECT_EQ(one.glyphs.front().pen.y, one.glyphs.back().pen.y);
    EXPECT_GT(one.size.x, 120.0f);
}

TEST(TextLayout, ACarriageReturnBeforeANewlineDrawsNothing) {
    TextLayout::Settings s;
    TextLayout crlf = TextLayout::Build("ab\r\ncd\r\n", s, {0, 0, 1000, 200});
    TextLayout lf = TextLayout::Build("ab\ncd\n", s, {0, 0, 1000, 200});
    ASSERT_EQ(crlf.glyphs.size(), 4u);
    // Equal pens show that the carriage return adds no width and no extra line.
    for (size_t i = 0; i < crlf.glyphs.size(); ++i) EXPECT_EQ(crlf.glyphs[i].pen, lf.glyphs[i].pen);
}

}  // namespace
