#pragma once
#include <string>
#include <string_view>

namespace eng::utf8 {

/// Number of code points; each malformed byte counts as one.
size_t Length(std::string_view s);
/// The first `count` code points (never cuts a character in two).
std::string_view Prefix(std::string_view s, size_t count);
/// `s` without its last code point.
std::string_view DropLast(std::string_view s);
/// Decodes the code point at `pos`, moving `pos` past it; malformed bytes give U+FFFD one at a time.
char32_t Next(std::string_view s, size_t& pos);
void Append(std::string& out, char32_t cp);
/// Well-formed UTF-8: malformed bytes become U+FFFD.
std::string Sanitize(std::string_view s);
/// The same into `out` (replacing what it held, keeping its room); `s` must not point into `out`.
void SanitizeInto(std::string_view s, std::string& out);

}  // namespace eng::utf8
