#pragma once
// Small stand-ins for the fighters whose behaviour arrives with the heroes: they act only through
// the game's own channels (the hub's events, the joystick's value), as the real ones will.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/ControllCamera.h"
#include "game/heroes/Joystick.h"
#include "game/monsters/BaseMonster.h"

/// Hits the earliest-spawned live monster every `interval` frames for `damage`, through
/// MonsterSystem::OnAttacked, as the hero's arrows do (it carries the hero's record).
class TestStriker : public BasePlayer {
public:
    int interval = 20;
    int damage = 100000;
    int hits = 0;

    static TestStriker* Make(int interval, int damage) {
        auto* s = eng::GameObject::Create("TestStriker")->AddComponent<TestStriker>();
        s->playerReference = GlobalConfig::GetPlayerReference();
        s->interval = interval;
        s->damage = damage;
        return s;
    }

    void Update() override {
        if (++frames_ % interval != 0) return;
        for (BaseMonster* m : MonsterSystem::Monsters)
            if (m->currentHp > 0) {
                MonsterSystem::OnAttacked(m, this, damage, m->transform()->position() + eng::Vector3{0, 1, 0},
                                          Define::BloodType::Normal);
                ++hits;
                return;
            }
    }

private:
    int frames_ = 0;
};

/// Runs where the joystick steers it at the hero's speed and puts the follow rig over itself
/// after everything has moved, as the hero does. Its spawn ends after `spawnFrames` and starts the
/// battle (the hero's spawn clip does that).
class TestRunner : public BasePlayer {
public:
    int spawnFrames = 0;

    static TestRunner* Make(int spawnFrames) {
        const PlayerReference* row = GlobalConfig::GetPlayerReference();
        auto* r = eng::GameObject::Create("TestRunner")->AddComponent<TestRunner>();
        r->playerReference = row;
        r->spawnFrames = spawnFrames;
        r->transform()->SetPosition({static_cast<float>(row->X), 0, static_cast<float>(row->Z)});
        if (eng::GameObject* stick = eng::GameObject::Find("Canvas/Joystick"))
            if (auto* j = stick->GetComponent<Joystick>()) j->OnValueChanged.Add(r, &TestRunner::OnJoystickValueChanged);
        return r;
    }

    void OnJoystickValueChanged(eng::Vector2 v) {
        const float speed = static_cast<float>(playerReference->MoveSpeed);
        transform()->Translate(eng::Vector3{v.x, 0, v.y} * (speed * eng::Time::deltaTime()), true);
    }

    void Update() override {
        if (spawnFrames >= 0 && spawnFrames-- == 0) PlayerSystem::IsStartBattle = true;
    }

    void LateUpdate() override {
        if (eng::GameObject* rig = eng::GameObject::Find("Camera")) ControllCamera::FollowTarget(rig->transform(), transform()->position());
    }
};
