#pragma once

namespace eng {

/// The size of the window (or of the headless frame) in pixels; the backend sets it.
/// Starts as a 1080 x 1920 portrait phone screen so headless runs match the UI reference.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace eng
