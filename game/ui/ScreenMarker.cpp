/*
 * Makes markers from templates and keeps them over world objects by projecting a world point to
 * the screen. Create builds the marker, Init gives it its host, and RiseFromHost then needs a call
 * per frame with a time the caller owns.
 */
#include "game/ui/ScreenMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

void ScreenMarker::Init(eng::Transform* host, const std::string&) {
    hostTrans = host;
    transform()->SetLocalScale({1, 1, 1});
}

void ScreenMarker::PlaceAt(eng::Transform* marker, const eng::Vector3& world) {
    const eng::Camera* cam = eng::Camera::main();
    // Without a main camera the marker stays where it was.
    if (!marker || !cam) return;
    const eng::Vector3 screen = cam->WorldToScreenPoint(world);
    // an overlay canvas has its world units in screen pixels
    marker->SetPosition({screen.x, screen.y, 0});
}

bool ScreenMarker::RiseFromHost(float& time, float showTime) {
    if (time > showTime) return false;
    time += eng::Time::deltaTime();
    // After 0.5 s the label stands 1 unit above the host. If the host is destroyed the label stops
    // moving, but time still grows, so the label still ends.
    if (eng::Transform* host = hostTrans.get()) PlaceAt(transform(), host->position() + eng::Vector3{0, 2.0f * time, 0});
    return true;
}

ScreenMarker* ScreenMarker::Create(const std::string& templatePath, const std::string& name,
                                   std::string_view typeName, eng::Transform* parent) {
    const eng::Prefab* prefab = eng::Resources::Load<eng::Prefab>(templatePath);
    if (!prefab) {
        BB_LOG_ERROR("no template '{}' for the marker '{}'", templatePath, name);
        return nullptr;
    }
    eng::GameObject* go = eng::Instantiate(prefab, parent);
    go->SetName(name);
    go->SetActive(true);
    auto* marker = dynamic_cast<ScreenMarker*>(UIPanelBehaviour::Require(go, typeName));
    // The cast gives null when the behaviour is no ScreenMarker, and the caller gets that null.
    if (!marker) BB_LOG_ERROR("'{}' is not a screen marker type", typeName);
    return marker;
}
