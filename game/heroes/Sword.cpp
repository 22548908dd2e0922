/*
 * Keeps a running contact timer and seats the blade again by its grade on every Update, so a pose
 * that OnCollisionEnter disturbs lasts until the next frame at most.
 */
#include "game/heroes/Sword.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/HeldWeapons.h"

void Sword::SetWeaponReference(int grade) { weaponGrade = grade; }

void Sword::Awake() { rigid = GetComponent<eng::Rigidbody>(); }

void Sword::Update() {
    time += eng::Time::deltaTime();
    HeldWeapons::SeatSword(transform(), weaponGrade);
}

bool Sword::Swinging() const { return PlayerSystem::IsUseSwordAttack; }

void Sword::OnCollisionEnter(const eng::Collision& c) {
    if (c.layer != Define::Layer::Monster && c.layer != Define::Layer::Boss) return;
    if (time < ContactInterval) return;
    // Cleared before the swing test, so a touch outside a swing uses up the interval too: a real
    // blow 0.3 s later is ignored.
    time = 0;
    if (!Swinging()) return;
    // knocked loose mid-swing: the next frame seats it in the hand again
    transform()->SetPosition({0, 0, 0});
    transform()->SetRotation({1, 0, 0, 0});
    if (eng::Rigidbody* body = rigid.get()) {
        body->velocity = {0, 0, 0};
        body->angularVelocity = {0, 0, 0};
    }
}
