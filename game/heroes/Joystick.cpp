#include "game/heroes/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void Joystick::Awake() {
    if (eng::Transform* t = transform()->Find("Background")) background = eng::RectTransform::Of(t->gameObject());
    if (eng::Transform* t = transform()->Find("Background/Handle")) handle = eng::RectTransform::Of(t->gameObject());
    if (eng::Transform* t = transform()->Find("Background/Direction")) direction = eng::RectTransform::Of(t->gameObject());
    if (background) background->gameObject()->SetActive(false);
    if (direction) direction->gameObject()->SetActive(false);
}

void Joystick::OnPointerDown(eng::PointerEventData&) {}
void Joystick::OnDrag(eng::PointerEventData&) {}
void Joystick::OnPointerUp(eng::PointerEventData&) {}
void Joystick::Update() {}
void Joystick::OnDisable() {}
void Joystick::OnApplicationFocus(bool) {}
void Joystick::OnApplicationPause(bool) {}
