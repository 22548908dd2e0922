#pragma once
#include "engine/core/Singleton.h"

/// A nesting pause of the game clock for screens that freeze the game while shown. Pause and
/// Resume come in pairs; the clock runs again when the last pause is released. Without a live
/// TimeScaler in the scene both do nothing.
class TimeScaler : public eng::SceneSingleton<TimeScaler> {
public:
    static inline TimeScaler*& _Instance = Instance;

    static void Pause();
    static void Resume();

    /// Open pause requests.
    static int Count() { return _Count; }

    void Awake() override;

    /// Back to no pause requests (registered with eng::Statics).
    static void Reset();

private:
    static inline int _Count = 0;
};
