#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/resources/Resources.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Conf.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/Bleed.h"
#include "game/monsters/Dinosaur.h"
#include "game/monsters/Dragon.h"
#include "game/monsters/FireExplosion.h"
#include "game/monsters/Fireball.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/Golem.h"
#include "game/monsters/Meteorite.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/Snowman.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/Stone.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShell.h"
#include "game/monsters/TurtleShellStrike.h"
#include "game/ScenarioFixture.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"

/// The components of type T on active objects of the scene.
template <class T>
std::vector<T*> Live() {
    std::vector<T*> out;
    for (eng::GameObject* root : eng::GameObject::Roots())
        for (T* t : root->GetComponentsInChildren<T>()) out.push_back(t);
    return out;
}

/// A fighter for the monster tests: it stands where it is put and writes down every blow a monster
/// aims at it through PlayerSystem's events (the hit, the charge, the charge's mark cleared).
class TestFighter : public BasePlayer {
public:
    struct Blow {
        int attack = 0;
        const SkillReference* skill = nullptr;
        bool strike = false;
        double at = 0;  // game seconds
    };
    std::vector<Blow> blows;
    int strikeMarksCleared = 0;

    void OnRegEvent() override {
        PlayerSystem::EventPlayerAttacked.Add(this, &TestFighter::Attacked);
        PlayerSystem::EventPlayerStriked.Add(this, &TestFighter::Striked);
        PlayerSystem::EventInitPlayerStriked.Add(this, &TestFighter::StrikeMarkCleared);
    }
    void OnUnregEvent() override {
        PlayerSystem::EventPlayerAttacked.Remove(this, &TestFighter::Attacked);
        PlayerSystem::EventPlayerStriked.Remove(this, &TestFighter::Striked);
        PlayerSystem::EventInitPlayerStriked.Remove(this, &TestFighter::StrikeMarkCleared);
    }
    void Attacked(BasePlayer* who, const SkillReference* skill, int attack) {
        if (who == this) blows.push_back({attack, skill, false, eng::Time::time()});
    }
    void Striked(BasePlayer* who, const SkillReference* skill, int attack) {
        if (who == this) blows.push_back({attack, skill, true, eng::Time::time()});
    }
    void StrikeMarkCleared(BasePlayer* who) {
        if (who == this) ++strikeMarksCleared;
    }
    int Hits() const {
        int n = 0;
        for (const Blow& b : blows) n += b.strike ? 0 : 1;
        return n;
    }
    int Strikes() const { return static_cast<int>(blows.size()) - Hits(); }
};

/// A small arena for the monster tests, without a battle controller: every pool and factory the
/// monsters use, fighters standing in for the hero and the robots, and monsters made from records
/// of the test's own (added to the loaded tables under ids no shipped row uses). Frames are 1/60 s.
class MonsterTest : public ScenarioTest {
protected:
    void SetUp() override {
        Pool<MeteoriteRedCircleFactory>("MeteoriteRedCircleObjectPool");
        Pool<FireballRedCircleFactory>("FireballRedCircleObjectPool");
        Pool<StoneRedCircleFactory>("StoneRedCircleObjectPool");
        Pool<StompRedCircleFactory>("StompRedCircleObjectPool");
        Pool<StompFactory>("StompObjectPool");
        Pool<FireExplosionFactory>("FireExplosionObjectPool");
        Pool<RefreshMonsterFactory>("RefreshMonsterObjectPool");
        Pool<MeteoriteFactory>("MeteoriteObjectPool");
        Pool<FireballFactory>("FireballObjectPool");
        Pool<StoneFactory>("StoneObjectPool");
        Pool<SnowballFactory>("SnowballObjectPool");
        Pool<BleedFactory>("BleedObjectPool");
        Pool<StrikeFactory>("StrikeObjectPool");
        Pool<TurtleShellStrikeFactory>("TurtleShellStrikeObjectPool");
        Pool<RectangleFactory>("RectangleObjectPool");
        Pool<SmallDinosaurFactory>("SmallDinosaurObjectPool");
        Pool<DinosaurFactory>("DinosaurObjectPool");
        Pool<SmallDragonFactory>("SmallDragonObjectPool");
        Pool<DragonFactory>("DragonObjectPool");
        Pool<SmallGolemFactory>("SmallGolemObjectPool");
        Pool<GolemFactory>("GolemObjectPool");
        Pool<SmallTurtleShellFactory>("SmallTurtleShellObjectPool");
        Pool<TurtleShellFactory>("TurtleShellObjectPool");
        Pool<SmallSnowmanFactory>("SmallSnowmanObjectPool");
        Pool<SnowmanFactory>("SnowmanObjectPool");
        game.Step(1);
    }

    /// The pool object "Prefabs/ObjectPools/<name>" with its factory.
    template <class Factory>
    static void Pool(const std::string& name) {
        eng::GameObject* go = eng::InstantiatePath("Prefabs/ObjectPools/" + name);
        ASSERT_NE(go, nullptr) << name;
        go->SetName(name);
        go->AddComponent<Factory>();
    }
    static U3DAutoRestoreObjectPool* PoolNamed(const std::string& name) {
        eng::GameObject* go = eng::GameObject::Find(name);
        return go ? go->GetComponent<U3DAutoRestoreObjectPool>() : nullptr;
    }
    /// Copies of a pool handed out now.
    static int Out(const std::string& pool) {
        U3DAutoRestoreObjectPool* p = PoolNamed(pool);
        return p ? p->ActiveCount() : -1;
    }
    /// Every warning marker handed out now, of all kinds.
    static int Markers() {
        int n = 0;
        for (const char* pool : {"MeteoriteRedCircleObjectPool", "FireballRedCircleObjectPool", "StoneRedCircleObjectPool",
                                 "StompRedCircleObjectPool", "StrikeObjectPool", "TurtleShellStrikeObjectPool",
                                 "RectangleObjectPool"})
            n += Out(pool);
        return n;
    }

    /// A fighter at `at`: the hero (and PlayerSystem::Player) unless `robot`. Listed in Players.
    TestFighter* AddFighter(const eng::Vector3& at, bool robot = false) {
        eng::GameObject* go = eng::GameObject::Create(robot ? "Robot" : "Hero");
        go->SetLayer(robot ? Define::Layer::Robot : Define::Layer::Player);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<eng::CharacterController>();
        body->radius = 0.4f;
        body->center = {0, 1, 0};
        TestFighter* f = go->AddComponent<TestFighter>();
        f->playerReference = robot ? GlobalConfig::GetRobotList().front() : GlobalConfig::GetPlayerReference();
        f->currentHp = 100;
        f->hp = 100;
        PlayerSystem::Players.Add(f);
        if (!robot) PlayerSystem::Player = f;
        return f;
    }

    /// A skill row of the test's own; `type` is its SkillType, and its SkillID is `id` too.
    static const SkillReference* AddSkill(int id, int type, int attackPercent, double radius, double range,
                                          double cycle = 3.0, int count = 0, double interval = 0.6,
                                          int speedPercent = 1000, double sustain = 3.0) {
        SkillReference s;
        s.ID = id;
        s.SkillID = id;
        s.SkillType = type;
        s.AttackPercent = attackPercent;
        s.Radius = radius;
        s.Range = range;
        s.SkillTimeCycle = cycle;
        s.Count = count;
        s.IntervalTime = interval;
        s.SpeedPercent = speedPercent;
        s.SustainTime = sustain;
        Conf::SkillReference.Add(s);
        return Conf::SkillReference.Get(id);
    }
    /// A monster row of the test's own, standing at (x, 0, z) with these "UseMin,UseMax,SkillID" entries.
    static const MonsterReference* AddMonster(int id, int monsterType, const std::string& skills, int hp = 100,
                                              int attack = 10, int speed = 3, float x = 0, float z = 0,
                                              int parent = 0) {
        MonsterReference m;
        m.ID = id;
        m.MonsterType = monsterType;
        m.Model = Define::Model::Of(monsterType);
        m.Skills = skills;
        m.Hp = hp;
        m.Attack = attack;
        m.Speed = speed;
        m.X = x;
        m.Z = z;
        m.MonsterID = parent;
        m.Stage = 99;
        Conf::MonsterReference.Add(m);
        return Conf::MonsterReference.Get(id);
    }

    /// Takes a monster of the record's kind from its factory, turned to `yaw`, listed in Monsters.
    static BaseMonster* Spawn(const MonsterReference* row, float yaw = 0) {
        BaseMonster* m = nullptr;
        switch (row->MonsterType) {
            case 1: m = SmallDinosaurFactory::Instance->CreateSmallDinosaur(row); break;
            case 2: m = DinosaurFactory::Instance->CreateDinosaur(row); break;
            case 3: m = SmallDragonFactory::Instance->CreateSmallDragon(row); break;
            case 4: m = DragonFactory::Instance->CreateDragon(row); break;
            case 5: m = SmallGolemFactory::Instance->CreateSmallGolem(row); break;
            case 6: m = GolemFactory::Instance->CreateGolem(row); break;
            case 7: m = SmallTurtleShellFactory::Instance->CreateSmallTurtleShell(row); break;
            case 8: {
                // the first shell of a family, as the battle controller makes it
                auto entry = std::make_shared<TurtleShellHp>(TurtleShellHp{row->Hp, row->Hp});
                MonsterSystem::TurtleShellHp.push_back(entry);
                m = TurtleShellFactory::Instance->CreateTurtleShell(row, entry, 0, {0, 0, 0}, -1);
                break;
            }
            case 9: m = SmallSnowmanFactory::Instance->CreateSmallSnowman(row); break;
            case 10: m = SnowmanFactory::Instance->CreateSnowman(row); break;
            default: break;
        }
        if (!m) return nullptr;
        m->transform()->SetLocalEulerAngles({0, yaw, 0});
        MonsterSystem::Monsters.Add(m);
        return m;
    }

    /// A plain hit (arrow or sword) from `by`, at the monster.
    static void Hit(BaseMonster* m, BasePlayer* by, int attack) {
        MonsterSystem::OnAttacked(m, by, attack, m->transform()->position(), Define::BloodType::Normal);
    }

    /// Steps frames until `done` or `seconds` have passed; true when it came.
    template <class Pred>
    bool StepUntil(Pred done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game.Step(1);
        }
        return done();
    }
    static double Now() { return eng::Time::time(); }
};
