/*
 * Switches multi-touch off in the engine's input when the component starts.
 */
#include "game/battle/Background.h"

#include "engine/input/Input.h"

void Background::Start() { eng::Input::SetMultiTouchEnabled(false); }
