#pragma once
#include <string>

namespace eng {
class SdlPlatform;
}

/// What --bench measured: real frames as fast as they go (no vsync, no frame cap).
struct BenchReport {
    int frames = 0;
    double seconds = 0;
    double fps = 0;
    double msPerFrame = 0;
    int drawCalls = 0;  // of the last frame
    int triangles = 0;
    int cameras = 0;
    int canvases = 0;
    std::string Line(const std::string& scene, int width, int height, const std::string& gl) const;
};

/// Runs frames for half a second to warm up, then measures for `seconds`.
BenchReport RunBench(eng::SdlPlatform& platform, float seconds);
