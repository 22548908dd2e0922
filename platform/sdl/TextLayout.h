#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class FontLibrary;

/// A stretch of text with one look (rich text gives several).
struct TextRunSpec {
    std::string_view text;
    Color color = Color::White();
    float pixelSize = 16;
    bool bold = false;    // drawn thicker (our faces have no bold of their own here)
    bool italic = false;  // drawn slanted
};

enum class TextHAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign { Top = 0, Middle = 1, Bottom = 2 };

struct TextLayoutParams {
    float pixelSize = 16;  // for lines without characters
    float width = 0, height = 0;  // the box, in pixels
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool wrap = true;            // break lines at the box's width (words; any CJK character)
    bool clipVertical = false;   // drop lines that do not fit the box's height
    float lineSpacing = 1.0f;
};

/// One glyph quad, in pixels from the box's bottom-left corner (y up), with its atlas corners.
struct LaidGlyph {
    float x0, y0, x1, y1;
    float u0, vTop, u1, vBottom;
    Color color;
    float slant = 0;  // pixels the top edge leans right (italic)
    float bold = 0;   // pixels of extra stroke to the right (bold)
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    int lines = 0;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

/// Sets runs of UTF-8 text into a box: line breaks, wrapping, kerning, alignment.
void LayoutText(FontLibrary& fonts, std::span<const TextRunSpec> runs, const TextLayoutParams& params,
                TextLayoutResult& out);

/// Whether a line may break before or after this character without a space (Chinese and Japanese).
bool IsIdeographic(char32_t c);

}  // namespace eng
