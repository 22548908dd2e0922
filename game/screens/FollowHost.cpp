#include "game/screens/FollowHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/ScreenMarker.h"

void FollowHost::Awake() {
    eng::LayoutController::Awake();
    marker_ = GetComponent<ScreenMarker>();
}

void FollowHost::ApplyLayout() {
    ScreenMarker* marker = marker_.get();
    eng::Transform* host = marker ? marker->hostTrans.get() : nullptr;
    if (host) ScreenMarker::PlaceAt(transform(), host->position());
}
