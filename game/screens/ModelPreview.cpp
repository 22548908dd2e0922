#include "game/screens/ModelPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"

eng::GameObject* ModelPreview::Show(const std::string& cameraTemplate, const std::string& cameraName,
                                    const eng::Vector3& cameraAt, const std::string& model) {
    if (!camera_) {
        // a missing template is logged by the load
        eng::GameObject* cam = eng::InstantiatePath(cameraTemplate);
        if (cam) cam->SetName(cameraName);
        camera_ = cam;
    }
    if (eng::GameObject* cam = camera_.get()) {
        cam->transform()->SetPosition(cameraAt);
        cam->SetActive(true);
    }
    if (eng::GameObject* old = model_.get()) eng::Destroy(old);
    model_.Reset();
    eng::GameObject* shown = eng::InstantiatePath("Prefabs/Models/" + model);
    if (!shown) return nullptr;
    shown->SetName(model);
    shown->SetActive(true);
    model_ = shown;
    return shown;
}

void ModelPreview::TurnByFinger() {
    eng::GameObject* shown = model_.get();
    if (!shown || eng::Input::touchCount() != 1) return;
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (touch.phase != eng::TouchPhase::Moved) return;
    shown->transform()->Rotate({0, TurnPerPixel * touch.deltaPosition.x, 0}, true);
}

void ModelPreview::Hide() {
    if (eng::GameObject* cam = camera_.get()) cam->SetActive(false);
    if (eng::GameObject* shown = model_.get()) shown->SetActive(false);
}
