#pragma once
#include "engine/core/Component.h"

namespace eng {

/// The ear of the scene. Its statics are the global controls: a pause that holds every source
/// (adverts, the app going to the background) and a master volume.
class AudioListener : public Component {
public:
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float v);
};

}  // namespace eng
