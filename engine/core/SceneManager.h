#pragma once
#include <functional>
#include <string>

namespace eng {

/// Scenes by name. A load takes effect at the end of the frame: the old scene's objects are
/// destroyed (persistent ones stay) and the new one is built by its registered builder or
/// from its data file "Scenes/<name>".
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    /// Builds a scene in code; wins over a data file of the same name.
    static void RegisterBuilder(const std::string& name, std::function<void()> builder);
    static bool HasScene(const std::string& name);
    static const std::string& ActiveSceneName();
    /// A load is queued for the end of this frame.
    static bool LoadPending();
    /// Frames since the active scene was loaded (0 during the frame it was built).
    static int64_t FramesSinceLoad();
    /// Called after a scene has been built (with its name).
    static void AddLoadedHandler(void (*fn)(const std::string&));
    /// Performs a pending load now (the frame loop calls this at the end of each frame).
    static void ProcessPendingLoad();
    static void Reset();
};

}  // namespace eng
