#include "game/screens/Name.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

void Name::OnAwake() { text = GetComponent<eng::Text>(); }

void Name::Init(eng::Transform* host, const std::string& name) {
    ScreenMarker::Init(host, name);
    if (eng::Text* label = text.get()) label->SetText(name);
}

void Name::LateUpdate() {
    if (eng::Transform* host = hostTrans.get()) PlaceAt(transform(), host->position());
}
