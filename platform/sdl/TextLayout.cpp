/*
 * Turns runs of UTF-8 text into glyph quads in several passes over thread-local scratch lists.
 * Runs are first decoded into one list of characters with their glyph metrics; that list is cut
 * into lines, each line is placed with kerning and measured, the lines that fit are counted, and
 * quads are emitted for those. Lines refer to characters by index, so the character list must keep
 * its length and order once cutting starts. The result is overwritten on each call, with y growing
 * upwards from the bottom of the box.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Fonts.h"

namespace eng {

// Fullwidth forms and CJK punctuation count too, while Hangul syllables (U+AC00 onwards) lie
// outside the ranges, so Korean text breaks like spaced words.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

/// Closing punctuation stays with the character before it.
bool NoLineStart(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'、': case U'！': case U'？': case U'：': case U'；': case U'）': case U'」':
        case U'』': case U'》': case U'…': case ',': case '.': case '!': case '?': case ':': case ';': case ')':
            return true;
        default: return false;
    }
}

struct Char {
    char32_t cp;
    int run;
    int raster;    // pixel size it is rasterised at
    float scale;   // drawn size / raster size
    GlyphInfo g;
    float x = 0;   // pen position on its line
};

struct Line {
    size_t begin = 0, end = 0;  // [begin, end) into chars
    float width = 0;
    float ascent = 0, descent = 0, height = 0;
};

}  // namespace

void LayoutText(FontLibrary& fonts, std::span<const TextRunSpec> runs, const TextLayoutParams& p, TextLayoutResult& out) {
    out.glyphs.clear();
    out.lines = 0;
    out.width = out.height = 0;
    if (p.pixelSize <= 0 || !fonts.HasFaces()) return;

    // kept between calls: a HUD number that changes every frame lays out without allocating
    static thread_local std::vector<Char> chars;
    static thread_local std::vector<Line> lines;
    static thread_local std::u32string decoded;
    chars.clear();
    lines.clear();
    for (size_t r = 0; r < runs.size(); ++r) {
        // A fractional size takes the nearest whole raster and is stretched to fit: 16.4 gives
        // raster 16 and scale 1.025. Above kMaxRasterSize the raster stops growing and only the
        // scale does.
        float px = std::max(runs[r].pixelSize, 1.0f);
        int raster = std::clamp(static_cast<int>(std::lround(px)), 1, FontLibrary::kMaxRasterSize);
        float scale = px / static_cast<float>(raster);
        DecodeUtf8(runs[r].text, decoded);
        for (char32_t cp : decoded) {
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            Char c{cp, static_cast<int>(r), raster, scale, {}};
            if (cp != '\n') c.g = fonts.Glyph(cp, raster);  // copied: later glyphs may move the table
            chars.push_back(c);
        }
    }

    // lines: explicit breaks, then wrapping at the last place a line may break
    Line cur;
    cur.begin = 0;
    float x = 0;
    size_t lastBreak = SIZE_MAX;  // chars index where the next line would start
    auto finish = [&](size_t end, size_t next) {
        cur.end = end;
        lines.push_back(cur);
        cur = Line{};
        cur.begin = next;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.cp == '\n') {
            finish(i, i + 1);
            x = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        float adv = c.g.advance * c.scale;
        const bool space = c.cp == ' ';
        // At least one character is placed before a line may wrap, so a box narrower than a glyph
        // still makes progress. Spaces never start a wrap and may hang over the edge. The half
        // pixel absorbs rounding: at width 100, a line reaching 100.4 stays whole and 101 wraps.
        if (p.wrap && p.width > 0 && !space && x + adv > p.width + 0.5f && i > cur.begin) {
            size_t at = lastBreak != SIZE_MAX && lastBreak > cur.begin ? lastBreak : i;
            if (NoLineStart(c.cp) && at == i && i - 1 > cur.begin) at = i - 1;  // take the last character along
            finish(at, at);
            // re-lay the characters carried over
            x = 0;
            lastBreak = SIZE_MAX;
            // The loop's ++i lands on at, the first character of the new line. at is greater than
            // the old line's begin, so this cannot go below zero, and each wrapped line takes in
            // at least one character.
            i = at - 1;
            continue;
        }
        c.x = x;
        x += adv;
        if (space) lastBreak = i + 1;
        else if (IsIdeographic(c.cp) && i + 1 < chars.size() && !NoLineStart(chars[i + 1].cp)) lastBreak = i + 1;
        else if (i + 1 < chars.size() && IsIdeographic(chars[i + 1].cp) && !NoLineStart(chars[i + 1].cp)) lastBreak = i + 1;
    }
    // Runs even with no text left, so empty text gives one empty line and text ending in a newline
    // gives an extra one after it.
    finish(chars.size(), chars.size());

    // positions on each line with kerning, and each line's size
    for (Line& l : lines) {
        float pen = 0;
        float maxPx = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            Char& c = chars[i];
            if (i > l.begin && chars[i - 1].raster == c.raster)
                pen += fonts.Kerning(chars[i - 1].cp, c.cp, c.raster) * c.scale;
            c.x = pen;
            pen += c.g.advance * c.scale;
            maxPx = std::max(maxPx, c.raster * c.scale);
        }
        // trailing spaces do not count for alignment
        float w = pen;
        // Backs up to the first trailing space: its pen position is where the visible text ends,
        // and a line of spaces alone gets width 0.
        for (size_t i = l.end; i > l.begin && chars[i - 1].cp == ' '; --i) w = chars[i - 1].x;
        l.width = w;
        if (maxPx <= 0) maxPx = p.pixelSize;  // an empty line keeps the text's height
        int rs = std::clamp(static_cast<int>(std::lround(maxPx)), 1, FontLibrary::kMaxRasterSize);
        float s = maxPx / static_cast<float>(rs);
        l.ascent = fonts.Ascender(rs) * s;
        l.descent = -fonts.Descender(rs) * s;
        l.height = fonts.LineHeight(rs) * s * p.lineSpacing;
    }

    float total = 0;
    size_t shown = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first line is kept even if it is too tall. The last line counts only ascent plus
        // descent, without spacing below. With ascent 12, descent 4 and height 20, a 50-pixel box
        // takes two of three lines: 20 + 16 fits, 40 + 16 does not, and total stays 40.
        if (p.clipVertical && p.height > 0 && i > 0 && total + lines[i].ascent + lines[i].descent > p.height + 0.5f) {
            shown = i;
            break;
        }
        total += i + 1 < lines.size() ? lines[i].height : lines[i].ascent + lines[i].descent;
    }
    out.lines = static_cast<int>(shown);
    out.height = total;
    float top;  // y of the first line's top, from the box bottom
    switch (p.vAlign) {
        case TextVAlign::Top: top = p.height; break;
        case TextVAlign::Middle: top = (p.height + total) * 0.5f; break;
        default: top = total; break;
    }
    const float inv = 1.0f / static_cast<float>(FontLibrary::kAtlasSize);
    float lineTop = top;
    for (size_t li = 0; li < shown; ++li) {
        const Line& l = lines[li];
        out.width = std::max(out.width, l.width);
        float baseline = lineTop - l.ascent;
        float left = p.hAlign == TextHAlign::Left ? 0 : p.hAlign == TextHAlign::Center ? (p.width - l.width) * 0.5f
                                                                                         : p.width - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            // Characters with no atlas picture still moved the pen in the placing pass; they just
            // emit no quad.
            if (!c.g.inAtlas) continue;
            LaidGlyph g;
            g.x0 = left + c.x + c.g.bearingX * c.scale;
            g.y1 = baseline + c.g.bearingY * c.scale;
            g.x1 = g.x0 + static_cast<float>(c.g.width) * c.scale;
            g.y0 = g.y1 - static_cast<float>(c.g.height) * c.scale;
            g.u0 = static_cast<float>(c.g.atlasX) * inv;
            g.u1 = static_cast<float>(c.g.atlasX + c.g.width) * inv;
            g.vTop = static_cast<float>(c.g.atlasY) * inv;
            g.vBottom = static_cast<float>(c.g.atlasY + c.g.height) * inv;
            const TextRunSpec& run = runs[static_cast<size_t>(c.run)];
            g.color = run.color;
            const float size = static_cast<float>(c.raster) * c.scale;
            g.slant = run.italic ? (g.y1 - g.y0) * 0.2f : 0.0f;
            // One extra pixel up to size 24, then in proportion: size 48 gives 2.
            g.bold = run.bold ? std::max(1.0f, size / 24.0f) : 0.0f;
            out.glyphs.push_back(g);
        }
        lineTop -= l.height;
    }
}

}  // namespace eng
