#pragma once

namespace eng {

/// The narrow contract a backend fulfils: pump the window's (or a script's) events into the
/// engine's input, say how long the frame was, then draw and present what the engine holds.
class Platform {
public:
    virtual ~Platform() = default;
    virtual bool Headless() const = 0;
    /// Pumps events and feeds input; false when the application should quit. `dt` is the frame's real time.
    virtual bool BeginFrame(float& dt) = 0;
    /// Draws and presents the frame (nothing headless).
    virtual void EndFrame() = 0;
};

/// Runs frames until the platform or the runtime asks to quit (or `maxFrames` frames ran, when >= 0).
/// Returns the number of frames run.
long RunMainLoop(Platform& platform, long maxFrames = -1);

}  // namespace eng
