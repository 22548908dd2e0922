#include "game/screens/PreviewStage.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace {
// Our weapons are built for the hand: a sword's blade runs along +z, a bow's limbs curve in the y-z
// plane. A preview first stands the sword up (blade along +y) and turns the bow side-on, then turns
// either as the screen asks, so the camera looks at the blade's face and the bow's curve.
const eng::Quaternion kSwordFacesCamera = eng::math::Euler(-90.0f, 0.0f, 0.0f);
const eng::Quaternion kBowFacesCamera = eng::math::Euler(0.0f, 90.0f, 0.0f);
}  // namespace

eng::GameObject* PreviewStage::Holder(eng::Ref<eng::GameObject>& holder, const std::string& templatePath,
                                      const std::string& name, const eng::Vector3& position) {
    if (eng::GameObject* g = holder.get()) {
        g->SetActive(true);
        return g;
    }
    eng::GameObject* g = eng::InstantiatePath(templatePath);
    if (!g) return nullptr;
    g->SetName(name);
    g->transform()->SetLocalPosition(position);
    holder = g;
    return g;
}

eng::GameObject* PreviewStage::Renew(eng::GameObject* holder, eng::Ref<eng::GameObject>& inner, const std::string& name) {
    Clear(inner);
    if (!holder) return nullptr;
    eng::GameObject* g = eng::GameObject::Create(name, holder->transform());
    inner = g;
    return g;
}

void PreviewStage::Clear(eng::Ref<eng::GameObject>& inner) {
    if (eng::GameObject* old = inner.get()) {
        // gone at the end of the frame; hide it now so this frame draws only the new one
        old->SetActive(false);
        eng::Destroy(old);
    }
    inner = nullptr;
}

void PreviewStage::PutAway(eng::Ref<eng::GameObject>& holder) {
    if (eng::GameObject* g = holder.get()) g->SetActive(false);
}

eng::GameObject* PreviewStage::Model(eng::Transform* parent, const std::string& model, const eng::Vector3& position,
                                     const eng::Vector3& euler, float scale) {
    eng::GameObject* g = eng::InstantiatePath("Prefabs/Models/" + model, parent);
    if (!g) return nullptr;
    g->SetName(model);
    eng::Transform* t = g->transform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(eng::Vector3(scale));
    return g;
}

eng::GameObject* PreviewStage::WeaponModel(eng::Transform* parent, int weaponID, int grade, const eng::Vector3& offset,
                                           const eng::Vector3& euler) {
    const std::string g = std::to_string(grade);
    if (weaponID == 1) {
        eng::GameObject* bow = Model(parent, "Bow" + g, offset, euler, 1.0f);
        if (bow) bow->transform()->SetLocalRotation(eng::math::Euler(euler) * kBowFacesCamera);
        return bow;
    }
    if (weaponID != 2) return nullptr;
    const bool small = grade == 0;
    eng::GameObject* sword = Model(parent, "Sword" + g, small ? offset + eng::Vector3(-0.5f, -0.5f, 0) : offset, euler,
                                   small ? SmallSwordScale : 1.0f);
    if (sword) sword->transform()->SetLocalRotation(eng::math::Euler(euler) * kSwordFacesCamera);
    return sword;
}

void PreviewStage::TurnByFinger(eng::Transform* t) {
    if (!t || eng::Input::touchCount() != 1) return;
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (touch.phase != eng::TouchPhase::Moved) return;
    t->Rotate({0, DegreesPerPixel * touch.deltaPosition.x, 0}, true);
}
