/*
 * Prepares the plate once on awake; Init then lets the base class take the host before the label,
 * if there is one, gets the name.
 */
#include "game/screens/Name.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/screens/FollowHost.h"

void Name::OnAwake() {
    text = GetComponent<eng::Text>();
    if (eng::Text* label = text.get()) label->supportRichText = false;
    gameObject()->AddComponent<FollowHost>();
}

void Name::Init(eng::Transform* host, const std::string& name) {
    ScreenMarker::Init(host, name);
    if (eng::Text* label = text.get()) label->SetText(name);
}
