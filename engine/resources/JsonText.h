#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// How deeply arrays and objects may nest in a data file. Deeper text is refused before it is parsed:
/// everything that walks a parsed tree (line mapping, messages, building) recurses once per level.
inline constexpr int kMaxJsonDepth = 256;

/// Why a text did not become JSON, and the byte where that was found.
struct JsonTextError {
    size_t offset = 0;
    std::string message;  ///< "syntax error ...", "number overflow parsing '1e400'", "nests deeper than 256 levels"
};

/// Where the text first opens more than `maxDepth` arrays and objects (the offset of that bracket), if it does.
std::optional<size_t> FindTooDeep(std::string_view text, int maxDepth = kMaxJsonDepth);

/// One pass over the text; then the line and column of any byte by binary search.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);
    int LineOf(size_t offset) const;    ///< from 1
    int ColumnOf(size_t offset) const;  ///< from 1, in bytes

private:
    std::vector<size_t> starts_;
};

namespace detail {
// Forwards to the library's tree builder, keeping the position and text of the first error instead of throwing.
template <class J>
struct QuietSax : nlohmann::detail::json_sax_dom_parser<J> {
    using Base = nlohmann::detail::json_sax_dom_parser<J>;
    std::optional<JsonTextError> error;
    explicit QuietSax(J& out) : Base(out, false) {}
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& ex) {
        if (!error) error = JsonTextError{position > 0 ? position - 1 : 0, ex.what()};
        return false;
    }
};
std::string PlainMessage(std::string message);
// Calls `visit(offset)` for each value of `node` in document order, with a parallel walk over the text.
struct TextWalker {
    std::string_view text;
    size_t pos = 0;
    void SkipSpace();
    bool ReadString(std::string* out);  // at a '"'; decodes escapes when `out` is given
    void SkipScalar();
};
}  // namespace detail

/// Parses a data file's text without throwing: a syntax error, a number beyond the range of a double
/// (`1e400`), nesting deeper than kMaxJsonDepth, or anything else the JSON library objects to comes back
/// as an error with the byte offset where it was found; `out` is then null.
template <class J>
std::optional<JsonTextError> ParseJson(std::string_view text, J& out) {
    out = J();
    if (auto deep = FindTooDeep(text))
        return JsonTextError{*deep, "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects"};
    detail::QuietSax<J> sax(out);
    try {
        J::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {
        // The builder may still throw (out of memory, an odd input it checks itself): the same answer.
        if (!sax.error) sax.error = JsonTextError{0, e.what()};
    }
    if (sax.error) {
        out = J();
        sax.error->message = detail::PlainMessage(std::move(sax.error->message));
        return sax.error;
    }
    return std::nullopt;
}

/// Tells where each value of `doc` stands in the `text` it was parsed from, in one pass: `visit(node, offset)`
/// for the root at its first byte, for an object's member at its key's opening quote, and for an array
/// element at its first byte. A repeated key reports its last place, the one whose value the tree kept.
template <class J, class Visit>
void ForEachValueStart(const J& doc, std::string_view text, Visit&& visit) {
    detail::TextWalker w{text};
    // `node` may be null where the text and the tree part ways (a repeated key's earlier value): then only skip.
    auto walk = [&](auto& self, const J* node, size_t reportAt, int depth) -> void {
        if (depth > kMaxJsonDepth) return;  // not text that ParseJson took
        w.SkipSpace();
        if (w.pos >= text.size()) return;
        if (node) visit(*node, reportAt == std::string_view::npos ? w.pos : reportAt);
        const char c = text[w.pos];
        if (c == '{') {
            ++w.pos;
            for (;;) {
                w.SkipSpace();
                if (w.pos >= text.size() || text[w.pos] == '}') break;
                if (text[w.pos] == ',') {
                    ++w.pos;
                    continue;
                }
                const size_t keyAt = w.pos;
                std::string key;
                if (!w.ReadString(node && node->is_object() ? &key : nullptr)) return;
                w.SkipSpace();
                if (w.pos < text.size() && text[w.pos] == ':') ++w.pos;
                const J* child = nullptr;
                if (node && node->is_object()) {
                    auto it = node->find(key);
                    if (it != node->end()) child = &*it;
                }
                self(self, child, keyAt, depth + 1);
            }
            if (w.pos < text.size()) ++w.pos;
        } else if (c == '[') {
            ++w.pos;
            size_t index = 0;
            for (;;) {
                w.SkipSpace();
                if (w.pos >= text.size() || text[w.pos] == ']') break;
                if (text[w.pos] == ',') {
                    ++w.pos;
                    continue;
                }
                const J* child = node && node->is_array() && index < node->size() ? &(*node)[index] : nullptr;
                ++index;
                self(self, child, std::string_view::npos, depth + 1);
            }
            if (w.pos < text.size()) ++w.pos;
        } else if (c == '"') {
            w.ReadString(nullptr);
        } else {
            w.SkipScalar();
        }
    };
    walk(walk, &doc, std::string_view::npos, 0);
}

}  // namespace eng
