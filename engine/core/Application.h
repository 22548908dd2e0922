#pragma once
#include <string>

namespace eng {

/// What a phone application can ask of its host: frame rate, version, links.
class Application {
public:
    /// Frames per second the window backend aims for (vsync permitting); -1 means as fast as possible.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static const std::string& version();
    static std::string platformName();
    /// Opens an http(s) link in the desktop's browser, without a shell; anything else is refused
    /// with a log line. Returns whether the opener could be started. Headless runs only log it.
    static bool OpenURL(const std::string& url);
    /// Headless runs (tests, the simulator) never start programs.
    static void SetHeadless(bool headless);
    static bool isHeadless();
};

}  // namespace eng
