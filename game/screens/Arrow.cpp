/*
 * Gives the marker a FollowHost on awake and passes its host on with an empty text.
 */
#include "game/screens/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/screens/FollowHost.h"

void Arrow::OnAwake() { gameObject()->AddComponent<FollowHost>(); }

// The qualified call goes straight to the base. An unqualified one would pick the two-argument
// override, which calls back here without end.
void Arrow::Init(eng::Transform* host) { ScreenMarker::Init(host, {}); }
