/*
 * Marks its own game object to survive scene loads when it starts.
 */
#include "game/battle/DontDestroyScript.h"

#include "engine/core/GameObject.h"

void DontDestroyScript::Start() { eng::DontDestroyOnLoad(gameObject()); }
