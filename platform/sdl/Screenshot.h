#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Writes RGBA8 pixels whose rows run bottom to top (as OpenGL reads them) as a PNG, top row first.
/// False with `error` set when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp,
              std::string* error = nullptr);

/// A file name for a screenshot taken now: "<dir>/screenshot-YYYYMMDD-HHMMSS[-N].png", not yet taken.
std::string NextScreenshotPath(const std::string& dir);

}  // namespace eng
