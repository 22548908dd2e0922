/*
 * Alternates the platform's and the runtime's halves of a frame until either asks to stop.
 */
#include "engine/core/Platform.h"

#include "engine/core/Runtime.h"

namespace eng {

long RunMainLoop(Platform& platform, long maxFrames) {
    long frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        float dt = 0;
        if (!platform.BeginFrame(dt)) break;
        Runtime::Get().Frame(dt);
        platform.EndFrame();
        ++frames;
        // Read after EndFrame, so the quitting frame is still presented.
        if (Runtime::Get().QuitRequested()) break;
    }
    return frames;
}

}  // namespace eng
