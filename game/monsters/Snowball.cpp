#include "game/monsters/Snowball.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "game/data/Define.h"

// Its hit on the hero arrives with the monsters; until then it flies and goes back after its time.

void Snowball::Awake() { rigid = GetComponent<eng::Rigidbody>(); }

void Snowball::Init(eng::Transform* rider, const MonsterReference* mr, const SkillReference* sr,
                    const eng::Vector3& start, float speed, float sustain, float angle) {
    gameObject()->SetLayer(Define::Layer::MonsterBullet2);
    randomTime = eng::Random::Range(0.0f, 1.0f);
    transform()->SetPosition(start);
    transform()->SetLocalEulerAngles({0, angle, 0});
    monster = rider;
    monsterReference = mr;
    skillReference = sr;
    bulletSpeed = speed;
    sustainTime = sustain;
    direction = {0, 0, 1};
    isMove = true;
    time = 0;
    Restore = false;
}

void Snowball::Init(const MonsterReference* mr, const SkillReference* sr, const eng::Vector3& start, float speed,
                    float sustain, const eng::Vector3& dir) {
    gameObject()->SetLayer(Define::Layer::MonsterBullet1);
    randomTime = 0;
    transform()->SetLocalEulerAngles({0, 0, 0});
    transform()->SetPosition(start);
    monsterReference = mr;
    skillReference = sr;
    bulletSpeed = speed;
    sustainTime = sustain;
    direction = glm::length(dir) > 0 ? glm::normalize(dir) : eng::Vector3{0, 0, 1};
    time = 0;
    isMove = true;
    Restore = false;
}

void Snowball::Update() {
    time += eng::Time::deltaTime();
    if (time > sustainTime) Restore = true;
    if (time >= randomTime) transform()->Translate(direction * (bulletSpeed * eng::Time::deltaTime()));
    else if (eng::Transform* rider = monster.get()) transform()->SetPosition(rider->position());
}

Snowball* SnowballFactory::CreateSnowball(eng::Transform* monster, const MonsterReference* monsterReference,
                                          const SkillReference* skillReference, const eng::Vector3& startPosition,
                                          float bulletSpeed, float sustainTime, float angle) {
    return Spawn([&](Snowball& s) {
        s.transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
        s.Init(monster, monsterReference, skillReference, startPosition, bulletSpeed, sustainTime, angle);
    });
}

Snowball* SnowballFactory::CreateSnowball(const MonsterReference* monsterReference, const SkillReference* skillReference,
                                          const eng::Vector3& localScale, const eng::Vector3& startPosition,
                                          float bulletSpeed, float sustainTime, const eng::Vector3& direction) {
    return Spawn([&](Snowball& s) {
        s.transform()->SetLocalScale(localScale);
        s.Init(monsterReference, skillReference, startPosition, bulletSpeed, sustainTime, direction);
    });
}
