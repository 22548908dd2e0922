/*
 * Checks font lookup, glyph rasterising, kerning and UTF-8 decoding against the fonts installed on
 * the machine, with no window opened. The font tests make a FontLibrary, call Init with an
 * override path or an empty string, then ask for glyphs and metrics by code point and size. Glyph
 * pixels are read from the library's own atlas buffer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/sdl/Fonts.h"

namespace {

using eng::FontLibrary;

TEST(Fonts, FontconfigFindsTheLatinAndChineseFaces) {
    eng::SystemFonts f = eng::FindSystemFonts();
    EXPECT_NE(f.latin.find("DejaVuSans"), std::string::npos) << "DejaVu Sans not found: install fonts-dejavu-core";
    EXPECT_NE(f.cjk.find("wqy-microhei"), std::string::npos) << "WenQuanYi Micro Hei not found: install fonts-wqy-microhei";
}

TEST(Fonts, BadOverrideIsOneClearError) {
    std::string path = testing::TempDir() + "/not-a-font.ttf";
    {
        // The inner scope closes the stream, so the text is on disk before Init opens the file.
        std::ofstream out(path);
        out << "this is text, not a font";
    }
    struct Case {
        std::string file;
        std::string says;
    } cases[] = {
        {"/nonexistent/Nothing.ttf", "font /nonexistent/Nothing.ttf not found"},
        {path, "font " + path + " is not a font FreeType can read"},
        {testing::TempDir(), "not found"},  // a folder is not a font file
    };
    for (const Case& c : cases) {
        FontLibrary lib;
        std::string err;
        EXPECT_FALSE(lib.Init(c.file, err)) << c.file;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(lib.HasFaces());
        // asking for glyphs without faces gives empty ones, never a crash
        EXPECT_FALSE(lib.Glyph('A', 20).inAtlas);
        // Metrics must stay usable after a failed Init too.
        EXPECT_GT(lib.LineHeight(20), 0);
    }
    std::remove(path.c_str());
}

TEST(Fonts, OverrideComesFirstAndSystemFacesFillIn) {
    eng::SystemFonts sys = eng::FindSystemFonts();
    if (sys.latin.empty()) GTEST_SKIP() << "no DejaVu Sans";
    std::string bold = sys.latin.substr(0, sys.latin.rfind('/')) + "/DejaVuSans-Bold.ttf";
    if (!std::ifstream(bold)) GTEST_SKIP() << "no " << bold;
    FontLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.Init(bold, err)) << err;
    // One entry is the override itself, so at least one system face has to follow it.
    ASSERT_GE(lib.FaceFiles().size(), 2u);
    EXPECT_EQ(lib.FaceFiles()[0], bold);
    // Chinese still comes from the fallback face
    EXPECT_GT(lib.Glyph(U'中', 24).width, 0);
}

TEST(Fonts, GlyphsOfBothScriptsLandInTheAtlas) {
    FontLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.Init("", err)) << err;
    // Each reference is read before the next Glyph call, so the test does not rely on it outliving
    // a later insertion.
    const eng::GlyphInfo& a = lib.Glyph('A', 32);
    EXPECT_TRUE(a.inAtlas);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.advance, 15);
    const eng::GlyphInfo& zh = lib.Glyph(U'猎', 32);
    EXPECT_TRUE(zh.inAtlas);
    EXPECT_GT(zh.width, 20);
    // the glyph's pixels are really in the atlas
    int ink = 0;
    // The atlas is row-major with one byte per pixel, so pixel (x, y) is at y * kAtlasSize + x.
    // Only values above 128 count, which leaves out faint edge pixels.
    for (int y = zh.atlasY; y < zh.atlasY + zh.height; ++y)
        for (int x = zh.atlasX; x < zh.atlasX + zh.width; ++x)
            ink += lib.AtlasPixels()[static_cast<size_t>(y) * FontLibrary::kAtlasSize + x] > 128;
    EXPECT_GT(ink, 50);
    const eng::GlyphInfo& space = lib.Glyph(' ', 32);
    EXPECT_FALSE(space.inAtlas);
    EXPECT_GT(space.advance, 5);
    // the same glyph at the same size is rasterised once
    int before = lib.glyphCount();
    lib.Glyph('A', 32);
    EXPECT_EQ(lib.glyphCount(), before);
    EXPECT_LT(lib.Descender(32), 0);
    EXPECT_GT(lib.Ascender(32), 20);
}

TEST(Fonts, KerningPullsPairsTogether) {
    FontLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.Init("", err)) << err;
    EXPECT_LT(lib.Kerning('A', 'V', 40), -0.5f);
    EXPECT_EQ(lib.Kerning('A', U'中', 40), 0.0f);  // across faces there is no pair
}

TEST(Fonts, AFullAtlasAsksToBeClearedAndStartsAfresh) {
    FontLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.Init("", err)) << err;
    // big Chinese glyphs fill the atlas quickly
    char32_t cp = 0x4E00;
    // Each pass asks for a new code point, so no glyph is reused and the atlas keeps filling. The
    // limit of 600 ends the loop if the flag never rises, and the assertion below then reports it.
    for (int i = 0; i < 600 && !lib.WantsClear(); ++i) lib.Glyph(cp++, FontLibrary::kMaxRasterSize);
    ASSERT_TRUE(lib.WantsClear());
    uint64_t v = lib.AtlasVersion();
    lib.ClearAtlas();
    EXPECT_FALSE(lib.WantsClear());
    EXPECT_EQ(lib.glyphCount(), 0);
    EXPECT_NE(lib.AtlasVersion(), v);
    EXPECT_TRUE(lib.Glyph('A', 32).inAtlas);
}

TEST(Fonts, Utf8DecodingKeepsGoodTextAndMarksBadBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"Bow", U"Bow"},
        {"\xE7\x8C\x8E\xE4\xBA\xBA", U"猎人"},
        {"a\xC3\xA9z", U"aéz"},
        {"\xF0\x9F\x8F\xB9", U"\U0001F3F9"},
        {"a\xE7\x8C", U"a\uFFFD\uFFFD"},           // cut short at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},             // overlong '/'
        {"\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx"},  // a surrogate
        {"\xFFok", U"\uFFFDok"},
        {"", U""},
    };
    // A bad sequence gives one U+FFFD for each of its bytes: ED A0 80 becomes three, and the x
    // after it is kept.
    for (const Case& c : cases) EXPECT_EQ(eng::DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
