/*
 * Loads an image file for the tests as tightly packed RGB bytes, copied into a vector so stb's
 * buffer can be freed at once.
 */
#include "tests/platform/sdl/PngRead.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace bbtest {
std::vector<unsigned char> ReadPng(const std::string& path, int& w, int& h) {
    int n = 0;
    // Three channels are forced, whatever the file holds; a failed load returns an empty vector.
    unsigned char* d = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!d) return {};
    std::vector<unsigned char> out(d, d + static_cast<size_t>(w) * h * 3);
    stbi_image_free(d);
    return out;
}
}  // namespace bbtest
