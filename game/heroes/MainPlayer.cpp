/*
 * Shows the equipped weapon on the lobby figure. Awake finds the hand pivots and subscribes to
 * weapon changes; Start and each refresh event go through SetWeapon, which empties the hands and
 * builds the models again from the tables. Update uses the stored grade to keep a held sword in
 * its seat.
 */
#include "game/heroes/MainPlayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/data/ConfigRecords.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"

namespace {
// Returns null for a missing hand or model, so SetWeapon fills a reference only with a model that
// was really created.
eng::GameObject* Hold(const std::string& model, const char* name, eng::Transform* hand) {
    if (!hand) return nullptr;
    eng::GameObject* go = eng::InstantiatePath("Prefabs/Models/" + model, hand);
    if (!go) return nullptr;
    go->SetName(name);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    return go;
}
}  // namespace

void MainPlayer::Awake() {
    leftHand = transform()->Find(LeftHandPath);
    rightHand = transform()->Find(RightHandPath);
    PlayerSystem::EventRefreshWeapon.Add(this, &MainPlayer::PlayerSystem_EventRefreshWeapon);
}

void MainPlayer::Start() { SetWeapon(); }

void MainPlayer::OnDestroy() { PlayerSystem::EventRefreshWeapon.Remove(this, &MainPlayer::PlayerSystem_EventRefreshWeapon); }

void MainPlayer::PlayerSystem_EventRefreshWeapon() { SetWeapon(); }

void MainPlayer::SetWeapon() {
    // Clearing first lets SetWeapon run any number of times, for example from a refresh event
    // before Start, and still leave one set of models.
    for (eng::Ref<eng::GameObject>* held : {&bow, &arrow, &sword}) {
        if (eng::GameObject* go = held->get()) {
            go->SetActive(false);  // gone from the hands now; destroyed at the end of the frame
            eng::Destroy(go);
        }
        held->Reset();
    }
    const WeaponReference* weapon = GlobalConfig::GetWeaponReference(PlayerSystem::WeaponID);
    // An unknown weapon ID leaves the hands empty, as the old models are already gone.
    if (!weapon) return;
    // Kept in the member because Update needs it to choose the sword's seat.
    weaponGrade = PlayerSystem::GetWeaponGrade(weapon->ID);
    const std::string grade = std::to_string(weaponGrade);
    if (weapon->ID == 2) {
        if (eng::GameObject* go = Hold("Sword" + grade, "Sword", rightHand.get())) {
            go->transform()->SetLocalScale(eng::Vector3(weaponGrade == 0 ? 2.0f : 0.03f));
            sword = go;
        }
    } else if (weapon->ID == 1) {
        if (eng::GameObject* go = Hold("Bow" + grade, "Bow", leftHand.get())) {
            go->transform()->SetLocalScale(eng::Vector3(0.03f));
            bow = go;
        }
        if (eng::GameObject* go = Hold("Arrow", "Arrow", rightHand.get())) {
            go->transform()->SetLocalPosition({0.00161f, -0.01068f, 0});
            go->transform()->SetLocalEulerAngles({0, 0, -70});
            go->transform()->SetLocalScale(eng::Vector3(5.0f));
            arrow = go;
        }
    }
}

void MainPlayer::Update() {
    // the sword stays seated in the hand whatever its template says
    if (eng::GameObject* go = sword.get()) {
        // Forged grades sit 0.02 up in the hand, grade 0 exactly at the pivot.
        go->transform()->SetLocalPosition(weaponGrade != 0 ? eng::Vector3{0, 0.02f, 0} : eng::Vector3{0, 0, 0});
        go->transform()->SetLocalEulerAngles({0, 0, 0});
    }
}
