#include "engine/render/Screen.h"

namespace eng {
namespace {
int g_width = 1080;
int g_height = 1920;
float g_dpi = 160.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::SetSize(int w, int h) {
    // a minimised window reports 0; keep a 1-pixel screen so projections stay finite
    g_width = w > 0 ? w : 1;
    g_height = h > 0 ? h : 1;
}
void Screen::SetDpi(float d) { g_dpi = d > 0 ? d : 160.0f; }

}  // namespace eng
