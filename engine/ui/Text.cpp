/*
 * Turns a label's text into runs of one style each, and fills numbered placeholders in format
 * strings. Rich text is cut into plain stretches and known tags, the tags are paired, and a stack
 * of styles then yields the runs. Text keeps its runs with the values they were made from: a new
 * text, font style or rich text switch rebuilds them, while a new colour or size only restyles
 * them in place.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {
enum class Tag { None, Color, Bold, Italic, Size };

// `raw` looks into the text being parsed, so a token is good only as long as that text lives.
struct Token {
    std::string_view raw;  // as written
    Tag tag = Tag::None;   // None: plain text
    bool closing = false;
    Color color;
    int size = 0;
    bool matched = false;
};

std::optional<Color> NamedColor(std::string_view n) {
    struct Named {
        const char* name;
        const char* hex;
    };
    static const Named names[] = {
        {"aqua", "#00ffff"},  {"black", "#000000"},  {"blue", "#0000ff"},     {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},  {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},  {"gray", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"maroon", "#800000"}, {"navy", "#000080"},   {"olive", "#808000"},
        {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#ff0000"},     {"silver", "#c0c0c0"},
        {"teal", "#008080"},  {"white", "#ffffff"},  {"yellow", "#ffff00"},
    };
    for (const auto& c : names)
        if (n == c.name) return Color::FromHtml(c.hex);
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads "<...>" at text[pos]; false when it is no tag we know.
bool ReadTag(std::string_view body, Token& t) {
    // `body` is what stands between the brackets. On false `t` may be half filled (`closing`
    // already set), so the caller must drop it.
    if (body.empty()) return false;
    if (body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "color") t.tag = Tag::Color;
        else if (body == "b") t.tag = Tag::Bold;
        else if (body == "i") t.tag = Tag::Italic;
        else if (body == "size") t.tag = Tag::Size;
        else return false;
        return true;
    }
    if (body == "b") { t.tag = Tag::Bold; return true; }
    if (body == "i") { t.tag = Tag::Italic; return true; }
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        std::optional<Color> c = (!value.empty() && value[0] == '#') ? Color::FromHtml(value) : NamedColor(value);
        if (!c) return false;
        t.tag = Tag::Color;
        t.color = *c;
        return true;
    }
    if (name == "size") {
        int n = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be a number: "12px" stops early and is refused, as is one too big
        // for int. Zero is refused because a sizeTag of 0 means no size tag.
        if (ec != std::errc() || p != value.data() + value.size() || n <= 0) return false;
        t.tag = Tag::Size;
        t.size = std::min(n, 1000);
        return true;
    }
    return false;
}

// Fills `out` (kept between calls, so changing a label allocates nothing once it has grown).
void Tokenize(std::string_view text, std::vector<Token>& out) {
    out.clear();
    size_t plainStart = 0, pos = 0;
    auto flush = [&](size_t end) {
        if (end > plainStart) out.push_back({text.substr(plainStart, end - plainStart)});
    };
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        const size_t close = text.find('>', pos + 1);
        // With no '>' further on, no later '<' can be closed either: the rest is plain text.
        if (close == std::string_view::npos) break;
        Token t;
        t.raw = text.substr(pos, close - pos + 1);
        if (ReadTag(text.substr(pos + 1, close - pos - 1), t)) {
            flush(pos);
            out.push_back(t);
            plainStart = pos = close + 1;
        } else {
            // Step over the '<' alone, since a real tag may begin before the '>'. In "<<b>" the
            // first try reads "<b" and fails, the second finds the tag.
            ++pos;
        }
    }
    flush(text.size());
}

struct Style {
    bool colorTag = false;
    Color tagColor;
    int sizeTag = 0;
    bool bold = false, italic = false;
};

// A run's style without its text, to merge neighbours of one style.
bool SameStyle(const TextRun& a, const TextRun& b) {
    // Looking alike is not enough: Text::runs() restyles by the tag fields. Red from a tag and red
    // from the base colour must stay apart, or a new base colour would recolour both.
    return a.color == b.color && a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic &&
           a.colorFromTag == b.colorFromTag && a.tagColor == b.tagColor && a.sizeFromTag == b.sizeFromTag;
}
}  // namespace

void ParseRichText(std::string_view text, const Color& base, int fontSize, FontStyle style, std::vector<TextRun>& runs) {
    // the engine runs on one thread: these lists serve every label in turn
    static std::vector<Token> tokens;
    static std::vector<size_t> open;
    static std::vector<Style> stack;
    Tokenize(text, tokens);
    // pair opening and closing tags; what does not pair is shown as written
    open.clear();
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.tag == Tag::None) continue;
        // A closing tag pairs only with the innermost opening tag still waiting. In "<b><i>x</b>"
        // the last tag meets the italic one, so nothing pairs or is popped, and all three tags are
        // shown.
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].tag == t.tag) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    stack.assign(1, Style{false, Color(), 0, style == FontStyle::Bold || style == FontStyle::BoldAndItalic,
                          style == FontStyle::Italic || style == FontStyle::BoldAndItalic});
    size_t used = 0;  // runs filled so far; the ones after keep their strings' room for next time
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        const Style& st = stack.back();
        TextRun r;
        r.colorFromTag = st.colorTag;
        r.tagColor = st.colorTag ? st.tagColor : Color();
        r.sizeFromTag = st.sizeTag > 0;
        r.fontSize = st.sizeTag > 0 ? st.sizeTag : fontSize;
        r.color = st.colorTag ? Color{st.tagColor.r, st.tagColor.g, st.tagColor.b, st.tagColor.a * base.a} : base;
        r.bold = st.bold;
        r.italic = st.italic;
        // Not runs.back(): entries from `used` on are left over from an earlier parse.
        if (used > 0 && SameStyle(runs[used - 1], r)) {
            runs[used - 1].text += s;
            return;
        }
        if (used == runs.size()) runs.emplace_back();
        TextRun& slot = runs[used++];
        // r.text is empty here. The swap gives it the slot's old string and the move puts that
        // string back, for assign to overwrite; a plain move would replace it with the empty one.
        r.text.swap(slot.text);  // keep the slot's string and its room
        slot = std::move(r);
        slot.text.assign(s);
    };
    for (const Token& t : tokens) {
        if (t.tag == Tag::None || !t.matched) {
            emit(t.raw);
            continue;
        }
        if (t.closing) {
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        // A copy of the enclosing style, so inner tags add to outer ones and one pop undoes the
        // whole tag.
        Style st = stack.back();
        switch (t.tag) {
            case Tag::Color:
                st.colorTag = true;
                st.tagColor = t.color;
                break;
            case Tag::Bold: st.bold = true; break;
            case Tag::Italic: st.italic = true; break;
            case Tag::Size: st.sizeTag = t.size; break;
            case Tag::None: break;
        }
        stack.push_back(st);
    }
    runs.resize(used);
}

std::vector<TextRun> ParseRichText(std::string_view text, const Color& base, int fontSize, FontStyle style) {
    std::vector<TextRun> runs;
    ParseRichText(text, base, fontSize, style, runs);
    return runs;
}

namespace {
template <class Get>
std::string Format(std::string_view f, size_t count, Get get) {
    std::string out;
    out.reserve(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        // Tested before placeholders, so "{{0}}" gives "{0}" and not the argument.
        if (c == '{' && i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = f.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = f.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The index must fill the braces and be below `count`, which keeps `get` in range.
                // Otherwise only the '{' is copied and the scan goes on behind it: "{x{0}" still
                // gets its argument.
                if (ec == std::errc() && p == digits.data() + digits.size() && index < count) {
                    out += get(index);
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}
}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    return Format(format, args.size(), [&](size_t i) { return *(args.begin() + i); });
}
std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    return Format(format, args.size(), [&](size_t i) { return std::string_view(args[i]); });
}

void Text::SetText(std::string_view t) {
    if (t == text_) return;
    // A view into text_ itself would be overwritten while it is read, so this case builds a new
    // string first.
    if (t.data() >= text_.data() && t.data() <= text_.data() + text_.size()) {
        text_ = utf8::Sanitize(t);  // a part of its own text
    } else {
        utf8::SanitizeInto(t, text_);  // in place: the label's room is reused
    }
    ++version_;
}

const std::vector<TextRun>& Text::runs() const {
    // cachedVersion_ starts at 0 and version_ at 1, so the first call builds the runs. The font
    // style counts here because it decides which neighbouring runs merge.
    const bool sameText = cachedVersion_ == version_ && cachedStyle_ == fontStyle && cachedRich_ == supportRichText;
    if (sameText && cachedColor_ == color && cachedSize_ == fontSize) return runs_;
    if (sameText) {
        // only the colour or size moved (fades, shrinking numbers): restyle in place, no new text
        for (TextRun& r : runs_) {
            // tagColor keeps the tag's own alpha, so fades do not pile up: 0.5 gives 0.25 at a
            // label alpha of 0.5, and 0.5 again at 1.
            r.color = r.colorFromTag ? Color{r.tagColor.r, r.tagColor.g, r.tagColor.b, r.tagColor.a * color.a} : color;
            if (!r.sizeFromTag) r.fontSize = fontSize;
        }
    } else if (supportRichText) {
        ParseRichText(text_, color, fontSize, fontStyle, runs_);
    } else {
        runs_.resize(text_.empty() ? 0 : 1);
        if (!text_.empty()) {
            TextRun& r = runs_[0];
            r.text.assign(text_);
            r.color = color;
            r.fontSize = fontSize;
            r.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
            r.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
            // The entry may come from a rich parse; flags left set would make the restyling above
            // use the old tag's colour or size.
            r.colorFromTag = r.sizeFromTag = false;
            r.tagColor = Color();
        }
    }
    cachedVersion_ = version_;
    cachedColor_ = color;
    cachedSize_ = fontSize;
    cachedStyle_ = fontStyle;
    cachedRich_ = supportRichText;
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    // Tags that did not pair belong to the runs, so they stay in the result.
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

}  // namespace eng
