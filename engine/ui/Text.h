#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

/// A stretch of text drawn in one style. `text` is UTF-8 and may hold line breaks.
struct TextRun {
    std::string text;
    Color color;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    // what the tags set (the rest follows the text's own colour and size)
    bool colorFromTag = false;
    Color tagColor;
    bool sizeFromTag = false;
    bool operator==(const TextRun&) const = default;
};

/// Splits rich text into runs: <color=#rrggbb>, <color=#rrggbbaa>, <color=red> (and the other
/// common colour names), <b>, <i>, <size=N>, each closed by its </tag>; tags nest. A tag that is
/// not closed (or a closing tag without its opening) is shown as it is written, like any text
/// that only looks like a tag. A run's alpha is its tag's alpha times the base colour's alpha, so
/// fading the text fades coloured parts too. Neighbouring runs of one style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& base, int fontSize, FontStyle style);
/// The same into `runs`, reusing its entries and their text's room.
void ParseRichText(std::string_view text, const Color& base, int fontSize, FontStyle style, std::vector<TextRun>& runs);

/// Fills "{0}", "{1}" ... with the arguments ("{{" and "}}" stand for braces). A placeholder
/// without its argument, or a brace that opens no placeholder, stays as written.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

/// A label: UTF-8 text in a rect, in one font size, colour and alignment, optionally rich.
/// The engine keeps what to show (runs()); the renderer sets the glyphs with its fonts.
class Text : public Graphic {
public:
    Text() { raycastTarget = true; }

    const std::string& text() const { return text_; }
    /// Malformed UTF-8 is repaired (each bad byte shows as a replacement character).
    void SetText(std::string_view t);
    /// Shorthand for SetText(FormatText(format, args)).
    void SetFormat(std::string_view format, std::initializer_list<std::string_view> args) { SetText(FormatText(format, args)); }

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// A font file or family the renderer should prefer ("" = the game's default faces).
    std::string font;

    /// What to draw: one run without rich text, the parsed runs with it.
    const std::vector<TextRun>& runs() const;
    /// The text without its tags.
    std::string plainText() const;

    /// Texts are laid out by the renderer: no mesh here.
    void PopulateMesh(UiMesh&) const override {}

private:
    std::string text_;
    uint64_t version_ = 1;
    mutable std::vector<TextRun> runs_;
    // what the runs were made from
    mutable uint64_t cachedVersion_ = 0;
    mutable Color cachedColor_;
    mutable int cachedSize_ = -1;
    mutable FontStyle cachedStyle_ = FontStyle::Normal;
    mutable bool cachedRich_ = false;
};

}  // namespace eng
