// The engine's own component types, known to data files by name.
// Each engine module adds its registration function here.
#include "engine/resources/Reflection.h"

namespace eng {

void RegisterAnimTypes();  // engine/anim/Animator.cpp
void RegisterRenderTypes();  // engine/render/RenderTypes.cpp
void RegisterAudioTypes();   // engine/audio/AudioTypes.cpp
void RegisterPhysicsTypes(); // engine/physics/PhysicsTypes.cpp
void RegisterUiTypes();      // engine/ui/UiTypes.cpp

void RegisterEngineTypes() {
    // modules add: RegisterPhysicsTypes(); RegisterRenderTypes(); ...
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
}

}  // namespace eng
