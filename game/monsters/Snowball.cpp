/*
 * Moves a pooled ball along its local direction each frame and turns a touch of the hero into
 * damage. A factory scales the ball, then one of the two Init forms clears what its last use left
 * and sets record, skill, speed and lifespan. Update and OnCollisionEnter both end the flight by
 * raising Restore, and a ball with Restore raised no longer hurts.
 */
#include "game/monsters/Snowball.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"

void Snowball::Awake() { rigid = GetComponent<eng::Rigidbody>(); }

// A pooled body may still carry the speed and spin of its last contact, which would bend the new
// flight, so both are zeroed. Position and rotation are wiped too, so callers must set theirs
// afterwards.
void Snowball::ResetBody() {
    transform()->SetPosition({0, 0, 0});
    transform()->SetRotation({1, 0, 0, 0});
    if (eng::Rigidbody* r = rigid.get()) {
        r->velocity = {0, 0, 0};
        r->angularVelocity = {0, 0, 0};
    }
}

void Snowball::Init(eng::Transform* rider, const MonsterReference* mr, const SkillReference* sr,
                    const eng::Vector3& start, float speed, float sustain, float angle) {
    gameObject()->SetLayer(Define::Layer::MonsterBullet2);
    // The ride counts towards sustainTime: with a draw of 0.8 and a sustainTime of 5, about 4.2
    // seconds of flight remain.
    randomTime = eng::Random::Range(0.0f, 1.0f);
    ResetBody();
    transform()->SetPosition(start);
    monster = rider;
    monsterReference = mr;
    skillReference = sr;
    bulletSpeed = speed;
    sustainTime = sustain;
    // Forward in its own frame; the yaw set next turns it into the heading.
    direction = {0, 0, 1};
    transform()->SetLocalEulerAngles({0, angle, 0});
    isMove = true;
    time = 0;
    Restore = false;
}

void Snowball::Init(const MonsterReference* mr, const SkillReference* sr, const eng::Vector3& start, float speed,
                    float sustain, const eng::Vector3& dir) {
    gameObject()->SetLayer(Define::Layer::MonsterBullet1);
    // Zero makes Update fly from the first frame, so a rider left in `monster` by an earlier
    // angle-form use is not followed.
    randomTime = 0;
    ResetBody();
    transform()->SetPosition(start);
    monsterReference = mr;
    skillReference = sr;
    bulletSpeed = speed;
    sustainTime = sustain;
    // Brought to unit length so that bulletSpeed alone sets the pace, however long the vector
    // passed in.
    direction = eng::math::Normalized(dir);
    time = 0;
    isMove = true;
    Restore = false;
}

void Snowball::Update() {
    time += eng::Time::deltaTime();
    if (time > sustainTime) Restore = true;  // it keeps flying until its pool takes it back
    if (time >= randomTime) transform()->Translate(direction * (bulletSpeed * eng::Time::deltaTime()));
    else if (eng::Transform* rider = monster.get()) transform()->SetPosition(rider->position());
}

int Snowball::Damage(const MonsterReference* monsterReference, const SkillReference* skillReference) {
    if (!monsterReference || !skillReference) return 0;
    // Attack 25 with AttackPercent 1250 gives 31250 / 1000 = 31.25, so 31.
    return static_cast<int>(static_cast<float>(monsterReference->Attack * skillReference->AttackPercent) / 1000.0f);
}

void Snowball::OnCollisionEnter(const eng::Collision& collision) {
    // only the hero is hit; anything else, robots included, lets it pass
    if (Restore || collision.layer != Define::Layer::Player || !collision.gameObject) return;
    BasePlayer* hero = collision.gameObject->GetComponent<BasePlayer>();
    if (!hero || !hero->playerReference || hero->playerReference->PlayerType != Define::PlayerType::Player) return;
    ResetBody();
    PlayerSystem::OnPlayerAttacked(hero, skillReference, Damage(monsterReference, skillReference));
    // Blocks a second hit should another contact arrive before the pool takes the ball back.
    Restore = true;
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
