/*
 * Stages a single model for a camera that is made once and reused. Show replaces the model and
 * wakes the camera; Hide only deactivates both, so the next Show finds the camera still there.
 * TurnByFinger and CentreInView work on the model last shown and do nothing without one.
 * CentreInView measures the model as it stands, so its rotation and scale have to be set before
 * the call.
 */
#include "game/screens/ModelPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

eng::GameObject* ModelPreview::Show(const std::string& cameraTemplate, const std::string& cameraName,
                                    const eng::Vector3& cameraAt, const std::string& model) {
    // While the camera lives, a later call's template and name are ignored; only its position is
    // applied again.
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
    // Cleared before the load, so a missing prefab leaves no model rather than the destroyed one.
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

void ModelPreview::CentreInView() {
    eng::GameObject* shown = model_.get();
    eng::GameObject* cam = camera_.get();
    eng::Camera* view = cam ? cam->GetComponentInChildren<eng::Camera>() : nullptr;
    if (!shown || !view) return;
    bool any = false;
    eng::Bounds box;
    for (eng::Renderer* r : shown->GetComponentsInChildren<eng::Renderer>()) {
        if (!any) box = r->bounds();
        else box.Encapsulate(r->bounds());
        any = true;
    }
    if (!any) return;
    eng::Transform* eye = view->transform();
    const eng::Vector3 forward = eye->forward();
    eng::Vector3 offset = eye->position() - box.center;
    offset -= forward * glm::dot(offset, forward);  // across the view only: the distance stays
    eng::Transform* m = shown->transform();
    m->SetPosition(m->position() + offset);
    // half the picture's height, at the model's distance
    const float depth = glm::dot(box.center - eye->position(), forward);
    const float halfHeight = view->orthographic ? view->orthographicSize
                                                : depth * std::tan(glm::radians(view->fieldOfView) * 0.5f);
    const float aspect = view->aspect() > 0 ? view->aspect() : 1.0f;
    // Half the box's height and half its width as the camera sees them, the width divided by the
    // aspect to compare as a height: a half width of 2 at aspect 0.5 needs a half height of 4.
    const float needed = std::max(glm::dot(glm::abs(eye->up()), box.extents), glm::dot(glm::abs(eye->right()), box.extents) / aspect);
    const float room = 0.8f * halfHeight;
    if (needed > room && needed > 0) {
        // Scaling works about the pivot, so the middle would slide towards it: with k at 0.5, a
        // middle 2 above the pivot lands 1 above, and raising the model by 1 puts it back.
        const eng::Vector3 pivotToCentre = (box.center + offset) - m->position();
        const float k = room / needed;
        m->SetLocalScale(m->localScale() * k);
        m->SetPosition(m->position() + pivotToCentre * (1 - k));  // shrink about the model's middle
    }
}
