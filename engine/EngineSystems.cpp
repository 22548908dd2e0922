// The engine's systems, made with the runtime. This list is the frame order: within each phase
// of Runtime::Frame the systems run top to bottom. Nothing is created on first use, so the lists
// a frame walks never change under it.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace eng::detail {

void AddEngineSystems(Runtime& runtime) {
    runtime.AddSystem<InputSystem>();      // early: this frame's input edges, before anyone reads them
    runtime.AddSystem<UiSystem>();         // early: canvases fitted, so pointers hit what is drawn; late: layout
    runtime.AddSystem<EventSystem>();      // early: pointer events to the UI
    runtime.AddSystem<PhysicsWorld>();     // fixed step, after the components' FixedUpdate
    runtime.AddSystem<TweenSystem>();      // after the routines
    runtime.AddSystem<AnimationSystem>();  // after tweens, so a tweened parent is where it is this frame
    runtime.AddSystem<RenderWorld>();      // particles and trails follow what moved
    runtime.AddSystem<AudioSystem>();      // real time, last
}

}  // namespace eng::detail
