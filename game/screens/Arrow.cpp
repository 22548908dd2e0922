#include "game/screens/Arrow.h"

#include "engine/core/Transform.h"

void Arrow::Init(eng::Transform* host) { ScreenMarker::Init(host, {}); }

void Arrow::LateUpdate() {
    if (eng::Transform* host = hostTrans.get()) PlaceAt(transform(), host->position());
}
