/*
 * Loads weapon models by path and hangs them on the hand pivots the caller passes in. Put picks
 * the models by weapon ID, and Hold loads each one and clears its local pose. A missing hand or
 * model leaves that member null, so callers must test each one before use.
 */
#include "game/heroes/HeldWeapons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace {
eng::GameObject* Hold(const std::string& model, const std::string& name, eng::Transform* hand) {
    if (!hand) return nullptr;
    eng::GameObject* go = eng::InstantiatePath("Prefabs/Models/" + model, hand);
    if (!go) {
        BB_LOG_ERROR("no weapon model 'Prefabs/Models/{}'", model);
        return nullptr;
    }
    go->SetName(name);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    return go;
}
}  // namespace

HeldWeapons HeldWeapons::Put(int weaponID, int grade, eng::Transform* leftHand, eng::Transform* rightHand,
                             bool gradeInNames) {
    HeldWeapons held;
    const std::string g = std::to_string(grade);
    // The grade always selects the model; only the object's name varies. Grade 3 loads "Sword3"
    // and names it "Sword3" or "Sword".
    const std::string suffix = gradeInNames ? g : std::string();
    if (weaponID == 2) {
        if ((held.sword = Hold("Sword" + g, "Sword" + suffix, rightHand)))
            held.sword->transform()->SetLocalScale(eng::Vector3(grade == 0 ? 2.0f : 0.03f));
    } else if (weaponID == 1) {
        if ((held.bow = Hold("Bow" + g, "Bow" + suffix, leftHand))) held.bow->transform()->SetLocalScale(eng::Vector3(0.03f));
        if ((held.arrow = Hold("Arrow", "Arrow", rightHand))) {
            // Hold has just zeroed the pose, so the arrow's own offset and tilt have to come after
            // it.
            held.arrow->transform()->SetLocalPosition({0.00161f, -0.01068f, 0});
            held.arrow->transform()->SetLocalEulerAngles({0, 0, -70});
            held.arrow->transform()->SetLocalScale(eng::Vector3(5.0f));
        }
    }
    return held;
}

void HeldWeapons::SeatSword(eng::Transform* sword, int grade) {
    if (!sword) return;
    sword->SetLocalPosition(SwordSeat(grade));
    sword->SetLocalRotation({1, 0, 0, 0});
}
