/*
 * Keeps at most one overlay through a static reference: Show does nothing while it is set, and
 * Hide destroys the overlay and clears it so that a later Show can load a new one.
 */
#include "game/heroes/DecreaseHeartAni.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

void DecreaseHeartAni::Show() {
    if (s_decreaseHeartAni) return;
    eng::GameObject* overlay = eng::InstantiatePath("Nubrix/DecreaseHeartAni");
    if (!overlay) return;
    s_decreaseHeartAni = overlay;
    overlay->transform()->SetLocalScale({1, 1, 1});
}

void DecreaseHeartAni::Hide() {
    if (eng::GameObject* overlay = s_decreaseHeartAni.get()) {
        overlay->SetActive(false);
        eng::Destroy(overlay);
    }
    s_decreaseHeartAni.Reset();
}
