/*
 * Saves a bottom-up RGBA picture as an opaque PNG and builds time-stamped names for such files.
 * The two functions share no state: a caller can take a path from NextScreenshotPath and hand it
 * to WritePng. The stb_image_write code is compiled in here with static linkage, so its symbols
 * stay out of other units.
 */
#include "platform/sdl/Screenshot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/util/Clock.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    // A negative stride walks the rows from the last (the top of the picture) up.
    const int stride = width * 4;
    // For a 2x3 picture the stride is 8, so this points 16 bytes in, at the last stored row.
    const uint8_t* top = rgba.data() + static_cast<size_t>(height - 1) * stride;
    // Screenshots are opaque: a window has no background to show through.
    std::vector<uint8_t> opaque;
    bool anyTranslucent = false;
    // Alpha is every fourth byte from index 3; the pixels are copied only if one of them is not
    // 255.
    for (size_t i = 3; i < static_cast<size_t>(width) * height * 4; i += 4)
        if (rgba[i] != 255) { anyTranslucent = true; break; }
    if (anyTranslucent) {
        opaque.assign(rgba.begin(), rgba.begin() + static_cast<size_t>(width) * height * 4);
        for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
        top = opaque.data() + static_cast<size_t>(height - 1) * stride;
    }
    // Cleared so that an older errno is not reported as the reason for this failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, top, -stride)) {
        if (error) *error = std::string("cannot write ") + path + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

std::string NextScreenshotPath(const std::string& dir) {
    DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    namespace fs = std::filesystem;
    fs::path base = fs::path(dir) / (std::string("screenshot-") + stamp + ".png");
    std::error_code ec;
    // A second shot within the same second gets -2. With the error code, a failed lookup counts as
    // "does not exist" instead of throwing.
    for (int n = 2; fs::exists(base, ec) && n < 1000; ++n)
        base = fs::path(dir) / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    return base.string();
}

}  // namespace eng
