/*
 * Supports reading JSON text with positions: it measures nesting before a parse, turns byte
 * offsets into lines and columns, shortens the library's error messages, and steps over strings
 * and scalars for a walk that runs beside the parsed tree. These are lexical scans that do not
 * validate the grammar. The walker's methods share one position, advanced as they consume text.
 */
#include "engine/resources/JsonText.h"

#include <algorithm>

namespace eng {

std::optional<size_t> FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string and
            // brackets inside it stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, the text [[[ returns offset 2, the first bracket too many.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets stop at zero; a negative depth would let later nesting go
            // past the limit.
            depth = std::max(0, depth - 1);
        }
    }
    return std::nullopt;
}

LineIndex::LineIndex(std::string_view text) {
    starts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts_.push_back(i + 1);
}

int LineIndex::LineOf(size_t offset) const {
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
}

int LineIndex::ColumnOf(size_t offset) const {
    return static_cast<int>(offset - starts_[static_cast<size_t>(LineOf(offset) - 1)]) + 1;
}

namespace detail {

std::string PlainMessage(std::string message) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
    if (message.rfind("[json.exception.", 0) == 0)
        if (auto p = message.find("] "); p != std::string::npos) message.erase(0, p + 2);
    // Tested after the bracketed tag is gone, because this prefix must then stand at the very
    // start.
    if (message.rfind("parse error", 0) == 0)
        if (auto p = message.find(": "); p != std::string::npos) message.erase(0, p + 2);
    return message;
}

void TextWalker::SkipSpace() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t')) ++pos;
}

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Emits one to four bytes depending on the size of cp; 0x20AC becomes E2 82 AC.
void PutUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

bool TextWalker::ReadString(std::string* out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    ++pos;
    auto read4 = [&](unsigned& v) {
        if (pos + 4 > text.size()) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = Hex(text[pos + static_cast<size_t>(k)]);
            if (h < 0) return false;
            v = v * 16 + static_cast<unsigned>(h);
        }
        pos += 4;
        return true;
    };
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c == '"') return true;
        if (c != '\\') {
            if (out) out->push_back(c);
            continue;
        }
        if (pos >= text.size()) return false;
        const char e = text[pos++];
        if (!out) {
            continue;
        }
        switch (e) {
            case 'b': out->push_back('\b'); break;
            case 'f': out->push_back('\f'); break;
            case 'n': out->push_back('\n'); break;
            case 'r': out->push_back('\r'); break;
            case 't': out->push_back('\t'); break;
            case 'u': {
                unsigned cp = 0;
                if (!read4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF && pos + 1 < text.size() && text[pos] == '\\' && text[pos + 1] == 'u') {
                    pos += 2;
                    unsigned low = 0;
                    if (!read4(low)) return false;
                    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                PutUtf8(*out, cp);
                break;
            }
            default: out->push_back(e); break;  // \" \\ \/
        }
    }
    return false;
}

void TextWalker::SkipScalar() {
    // Always moves on, so a walk over text it does not expect still ends.
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\n' || c == '\r' || c == '\t') break;
        ++pos;
    }
}

}  // namespace detail
}  // namespace eng
