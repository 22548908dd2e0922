/*
 * Decodes and encodes UTF-8, turning malformed input into U+FFFD. Next is the one decoder, and it
 * moves pos on by at least one byte per call, so the loops built on it end on any input and agree
 * on what one character is. Next reads s[pos] unchecked, so pos must be below the size.
 */
#include "engine/ui/Utf8.h"

namespace eng::utf8 {

char32_t Next(std::string_view s, size_t& pos) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(pos);
    int len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // For the bytes C3 A9 the lead gives length 2 and cp 3; the loop below then makes (3 << 6) |
    // 0x29 = 0xE9.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end costs one U+FFFD per byte: a final E2 82 gives two.
    if (pos + static_cast<size_t>(len) > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < len; ++i) {
        const unsigned char cc = b(pos + static_cast<size_t>(i));
        if ((cc & 0xC0) != 0x80) {
            // Skips only the lead, so C3 41 gives U+FFFD and then 'A'.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // overlong forms, surrogates and values past the last plane are not characters
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<size_t>(len);
    return cp;
}

size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) Next(s, pos);
    return n;
}

std::string_view Prefix(std::string_view s, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < s.size(); ++n) Next(s, pos);
    return s.substr(0, pos);
}

std::string_view DropLast(std::string_view s) {
    size_t pos = 0, last = 0;
    while (pos < s.size()) {
        last = pos;
        Next(s, pos);
    }
    return s.substr(0, last);
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Sanitize(std::string_view s) {
    std::string out;
    SanitizeInto(s, out);
    return out;
}

void SanitizeInto(std::string_view s, std::string& out) {
    // Clearing comes first, so s must not view out. The reserve is only a first guess: one bad
    // byte becomes three.
    out.clear();
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) Append(out, Next(s, pos));
}

}  // namespace eng::utf8
