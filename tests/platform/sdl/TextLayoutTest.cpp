/*
 * Lays out text with real fonts and checks line counts, glyph boxes and the measured size. Most
 * tests go through Lay, which makes one white run of the text and calls LayoutText; the tests for
 * mixed runs and missing fonts call it directly. Positions are in the box's own space with y
 * growing upwards, so the first line has the largest y. Bounds are loose where the outcome depends
 * on the font's shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/TextLayout.h"

namespace {

using namespace eng;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(fonts.Init("", err)) << err;
    }
    // The run takes its size from p.pixelSize, so text and box settings agree; tests that need
    // several sizes build their own runs.
    TextLayoutResult Lay(std::string_view text, TextLayoutParams p) {
        TextRunSpec run{text, Color::White(), p.pixelSize};
        TextLayoutResult r;
        LayoutText(fonts, std::span<const TextRunSpec>(&run, 1), p, r);
        return r;
    }
    static TextLayoutParams Box(float w, float h, float px = 20) {
        TextLayoutParams p;
        p.pixelSize = px;
        p.width = w;
        p.height = h;
        return p;
    }
    FontLibrary fonts;
};

TEST_F(TextLayoutTest, OneLineFitsAndCountsItsGlyphs) {
    TextLayoutResult r = Lay("Hello world", Box(1000, 100));
    EXPECT_EQ(r.lines, 1);
    // Eleven characters less the space: 5 + 5 = 10.
    EXPECT_EQ(r.glyphs.size(), 10u);  // the space has no quad
    EXPECT_GT(r.width, 80);
    EXPECT_LT(r.width, 160);
    // top-aligned: the glyphs sit in the upper part of the box
    for (const LaidGlyph& g : r.glyphs) EXPECT_GT(g.y0, 60);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndChineseAnywhere) {
    TextLayoutResult words = Lay("one two three four five six", Box(90, 400));
    EXPECT_GE(words.lines, 3);
    // Half a pixel over the box's 90 is allowed for rounding.
    EXPECT_LE(words.width, 90.5f);
    TextLayoutResult zh = Lay("猎人机器人和怪物猎人机器人和怪物", Box(90, 400));
    EXPECT_GE(zh.lines, 3);
    EXPECT_LE(zh.width, 90.5f);
    // a word longer than the box breaks inside rather than overflowing forever
    TextLayoutResult longWord = Lay("Supercalifragilistic", Box(60, 400));
    EXPECT_GE(longWord.lines, 2);
    // without wrapping it is one line, wider than the box
    TextLayoutParams p = Box(90, 400);
    p.wrap = false;
    TextLayoutResult one = Lay("one two three four five six", p);
    EXPECT_EQ(one.lines, 1);
    EXPECT_GT(one.width, 90);
}

// The box has room for the first two characters but not the comma. Breaking right before the comma
// would start the second line with it, so the second character has to move down too, leaving one
// on the first line.
TEST_F(TextLayoutTest, ClosingPunctuationDoesNotStartALine) {
    // the box ends exactly where the comma would fall
    TextLayoutResult r0 = Lay("猎人", Box(1000, 100));
    // Measured rather than assumed, so the box fits whatever font was loaded.
    float two = r0.width;
    TextLayoutResult r = Lay("猎人，机器", Box(two + 1, 400));
    ASSERT_GE(r.lines, 2);
    // the comma went down with the character before it: the first line holds one glyph
    float firstTop = r.glyphs.front().y1;
    // Tops differ a little between glyphs of one line, so anything within 8 pixels of the first
    // glyph's top counts as the same line.
    int onFirst = static_cast<int>(std::count_if(r.glyphs.begin(), r.glyphs.end(),
                                                 [&](const LaidGlyph& g) { return std::abs(g.y1 - firstTop) < 8; }));
    EXPECT_EQ(onFirst, 1);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextHAlign h;
        TextVAlign v;
        float minX, maxX, minY, maxY;  // where the ink's centre may be
    } cases[] = {
        {TextHAlign::Left, TextVAlign::Top, 0, 100, 150, 200},
        {TextHAlign::Center, TextVAlign::Middle, 150, 250, 75, 125},
        {TextHAlign::Right, TextVAlign::Bottom, 300, 400, 0, 50},
    };
    for (const Case& c : cases) {
        TextLayoutParams p = Box(400, 200);
        p.hAlign = c.h;
        p.vAlign = c.v;
        TextLayoutResult r = Lay("Bow", p);
        // Starts inside out, so the first glyph sets all four edges.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const LaidGlyph& g : r.glyphs) {
            x0 = std::min(x0, g.x0);
            x1 = std::max(x1, g.x1);
            y0 = std::min(y0, g.y0);
            y1 = std::max(y1, g.y1);
        }
        // The centre of the ink is compared, not its edges, since those shift with the glyph
        // shapes. In the 200 high box, top means a centre from 150 to 200 and bottom one from 0 to
        // 50.
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        EXPECT_GE(cx, c.minX);
        EXPECT_LE(cx, c.maxX);
        EXPECT_GE(cy, c.minY);
        EXPECT_LE(cy, c.maxY);
    }
}

TEST_F(TextLayoutTest, LineBreaksTruncationAndLineSpacing) {
    TextLayoutResult three = Lay("a\nb\n\nc", Box(400, 400));
    EXPECT_EQ(three.lines, 4);  // the empty line counts
    // A box 30 high has room for one line of 20 pixel text but not for a second.
    TextLayoutParams clip = Box(400, 30);
    clip.clipVertical = true;
    EXPECT_EQ(Lay("a\nb\nc", clip).lines, 1);
    TextLayoutParams wide = Box(400, 400);
    wide.lineSpacing = 2;
    // Two lines at double spacing measure about three lines against two, a ratio of 1.5, so 1.4
    // leaves some slack.
    EXPECT_GT(Lay("a\nb", wide).height, Lay("a\nb", Box(400, 400)).height * 1.4f);  // one more line of space
}

TEST_F(TextLayoutTest, RunsKeepTheirColourAndSize) {
    TextRunSpec runs[] = {{"Gold ", Color::White(), 20}, {"999", Color{1, 0, 0, 1}, 40, true}};
    TextLayoutResult r;
    LayoutText(fonts, runs, Box(1000, 100), r);
    // Four letters and three digits; the space again has no quad, so index 6 is the last digit of
    // the second run.
    ASSERT_EQ(r.glyphs.size(), 7u);
    EXPECT_EQ(r.glyphs[0].color, Color::White());
    EXPECT_EQ(r.glyphs[6].color, (Color{1, 0, 0, 1}));
    // The sizes are 40 and 20, but a digit is compared with a capital, so less than the full
    // factor of 2 is asked for.
    EXPECT_GT(r.glyphs[6].y1 - r.glyphs[6].y0, (r.glyphs[0].y1 - r.glyphs[0].y0) * 1.4f);
    EXPECT_GT(r.glyphs[6].bold, 0);
    EXPECT_EQ(r.glyphs[0].bold, 0);
}

TEST_F(TextLayoutTest, HugeAndEmptyTextsAreSafe) {
    EXPECT_TRUE(Lay("", Box(100, 100)).glyphs.empty());
    TextLayoutResult big = Lay("A", Box(1000, 1000, 400));  // above the rasterised size: scaled up
    ASSERT_EQ(big.glyphs.size(), 1u);
    EXPECT_GT(big.glyphs[0].y1 - big.glyphs[0].y0, 200);
    // These bytes are not valid UTF-8. How many glyphs stand in for them is left open, up to one a
    // byte.
    EXPECT_TRUE(Lay("\xFF\xFE", Box(100, 100)).glyphs.size() <= 2);
    // Init is not called on this one, unlike the fixture's library.
    FontLibrary none;  // no faces: nothing laid out, no crash
    TextRunSpec run{"abc", Color::White(), 20};
    TextLayoutResult r;
    LayoutText(none, std::span<const TextRunSpec>(&run, 1), Box(100, 100), r);
    EXPECT_TRUE(r.glyphs.empty());
}

}  // namespace
