/*
 * Runs the game loop against the wall clock and condenses the result into one printable line.
 * RunBench drives Step, which takes one frame through platform, runtime and platform again, and
 * then fills the report that Line formats.
 */
#include "app/window/Bench.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "platform/sdl/SdlPlatform.h"

namespace {
// False means BeginFrame refused the frame; then neither the runtime nor EndFrame runs.
bool Step(eng::SdlPlatform& p) {
    float dt = 0;
    if (!p.BeginFrame(dt)) return false;
    eng::Runtime::Get().Frame(dt);
    p.EndFrame();
    return true;
}
}  // namespace

BenchReport RunBench(eng::SdlPlatform& p, float seconds) {
    using Clock = std::chrono::steady_clock;
    BenchReport r;
    auto warm = Clock::now();
    // If the frames stop during the warm-up, the report comes back with all its zeros.
    while (std::chrono::duration<double>(Clock::now() - warm).count() < 0.5)
        if (!Step(p)) return r;
    auto start = Clock::now();
    double elapsed = 0;
    while (elapsed < seconds) {
        if (!Step(p)) break;
        ++r.frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    r.seconds = elapsed;
    // Divides by the time really taken, which runs slightly past the request because the last
    // frame is finished: 121 frames in 2.01 s give 60.2.
    r.fps = elapsed > 0 ? r.frames / elapsed : 0;
    r.msPerFrame = r.frames > 0 ? elapsed * 1000.0 / r.frames : 0;
    const eng::RenderStats& s = p.renderer().stats();
    r.drawCalls = s.drawCalls;
    r.triangles = s.triangles;
    r.cameras = s.cameras;
    r.canvases = s.canvases;
    return r;
}

std::string BenchReport::Line(const std::string& scene, int width, int height, const std::string& gl) const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "bench scene=%s size=%dx%d frames=%d seconds=%.2f fps=%.1f ms/frame=%.2f draw_calls=%d triangles=%d "
                  "cameras=%d canvases=%d renderer=\"%s\"",
                  scene.c_str(), width, height, frames, seconds, fps, msPerFrame, drawCalls, triangles, cameras, canvases,
                  gl.c_str());
    return buf;
}
