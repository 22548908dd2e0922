/*
 * Puts the marker at its host's position, then measures the placed rectangle and slides it
 * sideways if it crosses a screen edge. The order matters, since the corners are read after the
 * placing.
 */
#include "game/screens/FollowHost.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenMarker.h"

void FollowHost::Awake() {
    eng::LayoutController::Awake();
    marker_ = GetComponent<ScreenMarker>();
}

void FollowHost::ApplyLayout() {
    ScreenMarker* marker = marker_.get();
    eng::Transform* host = marker ? marker->hostTrans.get() : nullptr;
    if (!host) return;
    ScreenMarker::PlaceAt(transform(), host->position());
    // a fighter at the side of the view keeps its whole plate on the screen, pushed in from the edge
    eng::RectTransform* rect = rectTransform();
    if (!rect) return;
    eng::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float screen = static_cast<float>(eng::Screen::width());
    float shift = 0;
    // A plate as wide as the screen cannot fit, so it stays centred on its host's placement.
    if (right - left >= screen) return;
    // On a 1080 wide screen, a left edge at -20 shifts by 20 and a right edge at 1100 by -20.
    if (left < 0) shift = -left;
    else if (right > screen) shift = screen - right;
    if (shift == 0) return;
    eng::Vector3 at = transform()->position();
    at.x += shift;
    transform()->SetPosition(at);
}
