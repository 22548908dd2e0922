/*
 * Stretches a marker child along z, keeping its x and y scale, and switches Restore between shown
 * and finished.
 */
#include "game/monsters/ChargeMarker.h"

#include "engine/core/Transform.h"

void ChargeMarker::FindMarker(const char* child) { marker = transform()->Find(child); }

void ChargeMarker::Init(float scale) {
    Restore = false;
    if (eng::Transform* s = marker.get()) {
        const eng::Vector3 was = s->localScale();
        s->SetLocalScale({was.x, was.y, scale});
    }
}

void ChargeMarker::CheckRestore() { Restore = true; }
