// The engine's own component types, known to data files by name.
// Each engine module adds its registration function here.
#include "engine/resources/Reflection.h"

namespace eng {

void RegisterEngineTypes() {
    // modules add: RegisterPhysicsTypes(); RegisterRenderTypes(); ...
}

}  // namespace eng
