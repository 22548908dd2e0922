/*
 * Runs the shared prize screen: OnAwake finds the children and wires the button, OnUpdate spins
 * the shines and lets a finger turn the preview, and disabling hides the preview.
 */
#include "game/screens/AnnouncementPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/screens/FindChild.h"
#include "game/screens/SettlementPanel.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

void AnnouncementPanel::OnAwake() {
    shineSmall = FindChild<eng::Transform>(t, "ShineSmall");
    shineBig = FindChild<eng::Transform>(t, "ShineBig");
    title = FindChild<eng::Text>(t, "Title");
    getIt = FindChild<eng::Text>(t, "GetItButton/Text");
    getItButton = FindButton(t, "GetItButton");
    // The listener goes through the virtual OnGetItClick, so a derived screen can replace what the
    // button does.
    if (ButtonEffect* b = getItButton.get()) b->AddListener([this] { OnGetItClick(); }, true);
}

void AnnouncementPanel::OnUpdate() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    radian += dt;
    // radian adds up seconds, and speed makes them degrees: at speed 7, two seconds give 14 here
    // and -14 for the big shine.
    if (eng::Transform* s = shineSmall.get()) s->SetLocalEulerAngles({0, 0, radian * speed});
    if (eng::Transform* s = shineBig.get()) s->SetLocalEulerAngles({0, 0, -radian * speed});
    preview_.TurnByFinger();
}

void AnnouncementPanel::OnBeginDisable() { preview_.Hide(); }

void AnnouncementPanel::BackToSettlement() {
    UIManager::ShowPanel<SettlementPanel>(false);
    gameObject()->SetActive(false);
}
