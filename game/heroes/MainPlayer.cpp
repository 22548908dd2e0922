#include "game/heroes/MainPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/ConfigRecords.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/HeldWeapons.h"

void MainPlayer::Awake() {
    leftHand = transform()->Find(HeldWeapons::LeftHandPath);
    rightHand = transform()->Find(HeldWeapons::RightHandPath);
    PlayerSystem::EventRefreshWeapon.Add(this, &MainPlayer::PlayerSystem_EventRefreshWeapon);
}

void MainPlayer::Start() { SetWeapon(); }

void MainPlayer::OnDestroy() { PlayerSystem::EventRefreshWeapon.Remove(this, &MainPlayer::PlayerSystem_EventRefreshWeapon); }

void MainPlayer::PlayerSystem_EventRefreshWeapon() { SetWeapon(); }

void MainPlayer::SetWeapon() {
    for (eng::Ref<eng::GameObject>* held : {&bow, &arrow, &sword}) {
        if (eng::GameObject* go = held->get()) {
            go->SetActive(false);  // gone from the hands now; destroyed at the end of the frame
            eng::Destroy(go);
        }
        held->Reset();
    }
    const WeaponReference* weapon = GlobalConfig::GetWeaponReference(PlayerSystem::WeaponID);
    if (!weapon) return;
    weaponGrade = PlayerSystem::GetWeaponGrade(weapon->ID);
    const HeldWeapons held = HeldWeapons::Put(weapon->ID, weaponGrade, leftHand.get(), rightHand.get(), false);
    bow = held.bow;
    arrow = held.arrow;
    sword = held.sword;
}

void MainPlayer::Update() {
    // the sword stays seated in the hand whatever its template says
    if (eng::GameObject* go = sword.get()) HeldWeapons::SeatSword(go->transform(), weaponGrade);
}
