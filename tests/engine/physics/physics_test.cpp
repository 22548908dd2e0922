#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// ---------------------------------------------------------------- scene helpers
GameObject* Make(const char* name, Vector3 pos, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->SetLayer(layer);
    return g;
}

SphereCollider* AddSphere(GameObject* g, float r, bool trigger = false) {
    auto* c = g->AddComponent<SphereCollider>();
    c->radius = r;
    c->isTrigger = trigger;
    return c;
}

BoxCollider* AddBox(GameObject* g, Vector3 size) {
    auto* c = g->AddComponent<BoxCollider>();
    c->size = size;
    return c;
}

Rigidbody* AddBody(GameObject* g, bool kinematic) {
    auto* b = g->AddComponent<Rigidbody>();
    b->isKinematic = kinematic;
    b->useGravity = false;
    return b;
}

// A ground slab with its top at y = 0 and four walls whose inner faces are 10 from the centre.
void BuildArena() {
    AddBox(Make("Ground", {0, -0.5f, 0}), {22, 1, 22});
    AddBox(Make("WallE", {10.5f, 1, 0}), {1, 4, 22});
    AddBox(Make("WallW", {-10.5f, 1, 0}), {1, 4, 22});
    AddBox(Make("WallN", {0, 1, 10.5f}), {22, 4, 1});
    AddBox(Make("WallS", {0, 1, -10.5f}), {22, 4, 1});
}

CharacterController* MakeHero(Vector3 pos, int layer = 8) {
    GameObject* g = Make("Hero", pos, layer);
    auto* cc = g->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    cc->radius = 0.5f;
    cc->height = 2;
    return cc;
}

// Steers a character body the way the joystick does: a move every frame.
struct Walker : Component {
    Vector3 direction{0};
    float speed = 6;
    void Update() override { GetComponent<CharacterController>()->Move(direction * speed * Time::deltaTime()); }
};

// Moves an object by its transform every frame, as tweens and projectile code do.
struct Mover : Component {
    Vector3 velocity{0};
    void Update() override { transform()->SetPosition(transform()->position() + velocity * Time::deltaTime()); }
};

// Every notice a component hears, in order.
struct Note {
    std::string self, kind, other;
    int layer = -1;
    Vector3 point{0}, normal{0};
};
std::vector<Note> g_notes;

struct Recorder : Component {
    std::string tag;  // tells two recorders on one object apart
    std::function<void(Recorder&, const std::string& kind, Collider* other)> react;
    void Hear(const char* kind, Collider* other, const Collision* c) {
        Note n{name() + tag, kind, other->name(), other->gameObject()->layer()};
        if (c) {
            n.layer = c->layer;
            n.point = c->point;
            n.normal = c->normal;
            EXPECT_EQ(c->gameObject, other->gameObject());
            EXPECT_EQ(c->thisCollider->gameObject()->transform()->root(), transform()->root());
        }
        g_notes.push_back(n);
        if (react) {
            auto fn = react;  // the reaction may destroy this very component
            fn(*this, kind, other);
        }
    }
    void OnTriggerEnter(Collider* o) override { Hear("TriggerEnter", o, nullptr); }
    void OnTriggerStay(Collider* o) override { Hear("TriggerStay", o, nullptr); }
    void OnTriggerExit(Collider* o) override { Hear("TriggerExit", o, nullptr); }
    void OnCollisionEnter(const Collision& c) override { Hear("CollisionEnter", c.collider, &c); }
    void OnCollisionStay(const Collision& c) override { Hear("CollisionStay", c.collider, &c); }
    void OnCollisionExit(const Collision& c) override { Hear("CollisionExit", c.collider, &c); }
};

int Count(const std::string& self, const std::string& kind, const std::string& other = "") {
    int n = 0;
    for (const Note& x : g_notes) n += x.self == self && x.kind == kind && (other.empty() || x.other == other);
    return n;
}
int CountFor(const std::string& self) {
    int n = 0;
    for (const Note& x : g_notes) n += x.self == self;
    return n;
}
const Note* First(const std::string& self, const std::string& kind) {
    for (const Note& x : g_notes)
        if (x.self == self && x.kind == kind) return &x;
    return nullptr;
}

struct PhysicsTest : ::testing::Test {
    TestProcess proc;
    PhysicsTest() { g_notes.clear(); }
};

}  // namespace

// ---------------------------------------------------------------- character body
TEST_F(PhysicsTest, CharacterSlidesAlongAWallAndStopsAtTheArenaEdge) {
    BuildArena();
    CharacterController* hero = MakeHero({8, 0, 0});
    auto* walk = hero->gameObject()->AddComponent<Walker>();
    hero->gameObject()->AddComponent<Recorder>();
    walk->direction = math::Normalized({1, 0, 1});

    // into the east wall at 45 degrees: x stops at the wall, z keeps its full share of the speed
    proc.StepSeconds(2.0f);
    Vector3 p = hero->transform()->position();
    EXPECT_NEAR(p.x, 9.5f, 1e-3f);
    EXPECT_NEAR(p.z, 6.0f * std::sqrt(0.5f) * Time::time(), 0.06f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_TRUE(HasFlag(hero->collisionFlags(), CollisionFlags::Sides));

    // on into the corner, where it stays however long the stick is held
    proc.StepSeconds(3.0f);
    ExpectNear(hero->transform()->position(), {9.5f, 0, 9.5f}, 1e-3f);
    proc.StepSeconds(1.0f);
    ExpectNear(hero->transform()->position(), {9.5f, 0, 9.5f}, 1e-3f);
    EXPECT_NEAR(glm::length(hero->velocity()), 0.0f, 1e-2f);

    // pressing against walls for seconds is one contact each, not one per step
    EXPECT_EQ(Count("Hero", "CollisionEnter", "WallE"), 1);
    EXPECT_EQ(Count("Hero", "CollisionEnter", "WallN"), 1);
    EXPECT_EQ(Count("Hero", "CollisionEnter", "Ground"), 1);
    EXPECT_EQ(Count("Hero", "CollisionExit"), 0);
}

TEST_F(PhysicsTest, CharacterNeverStepsThroughAWallHoweverLongTheMove) {
    BuildArena();
    AddBox(Make("Fence", {3, 1, 0}), {0.05f, 2, 4});  // thin, and ends at z = +-2
    CharacterController* hero = MakeHero({0, 0, 0});
    hero->Move({20, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 3 - 0.025f - 0.5f, 1e-3f);
    hero->transform()->SetPosition({0, 0, 3});  // past the fence's end: only the arena wall stops it
    hero->Move({40, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 9.5f, 1e-3f);
    // one long diagonal move: up to the wall, then the rest of it slides along
    hero->transform()->SetPosition({0, 0, -6});
    hero->Move({20, 0, 8});
    ExpectNear(hero->transform()->position(), {9.5f, 0, 2.0f}, 2e-3f);
    hero->Move({0, -5, 0});  // the ground holds
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(HasFlag(hero->collisionFlags(), CollisionFlags::Below));
}

TEST_F(PhysicsTest, CharacterPassesThroughTriggersBodiesAndIgnoredLayers) {
    BuildArena();
    AddSphere(Make("Zone", {2, 1, 0}), 1.0f, true);
    GameObject* rolling = Make("Ball", {4, 1, 0});
    AddSphere(rolling, 0.5f);
    AddBody(rolling, true);
    AddBox(Make("Prop", {6, 1, 0}, 11), {1, 2, 1});
    CharacterController* hero = MakeHero({0, 0, 0});

    hero->Move({8, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 6 - 0.5f - 0.5f, 1e-3f);  // the static prop stops it
    Physics::IgnoreLayerCollision(8, 11);
    hero->Move({4, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 9.0f, 1e-3f);
}

TEST_F(PhysicsTest, WhatBlocksACharacterFollowsBodiesTriggersParentsAndMoves) {
    // a character body walks only into static solid colliders; whether the prop is one changes
    // between the walks, and every walk must see it as it is now
    BuildArena();
    GameObject* prop = Make("Prop", {6, 1, 0});
    BoxCollider* box = AddBox(prop, {1, 2, 1});
    GameObject* cart = Make("Cart", {0, 5, 5});
    AddBody(cart, true);
    GameObject* holder = Make("Holder", {0, 0, 0});
    CharacterController* hero = MakeHero({0, 0, 0});
    const float stopped = 6 - 0.5f - 0.5f, through = 8.0f;
    struct Step {
        const char* what;
        std::function<void()> change;
        float expect;
    };
    Rigidbody* body = nullptr;
    const Step steps[] = {
        {"a static prop", [] {}, stopped},
        {"with a body of its own", [&] { body = AddBody(prop, true); }, through},
        {"its body gone again", [&] { body->SetEnabled(false); }, stopped},
        {"under an object with a body", [&] { prop->transform()->SetParent(cart->transform()); }, through},
        {"back out on its own", [&] { prop->transform()->SetParent(nullptr); }, stopped},
        {"a trigger", [&] { box->isTrigger = true; }, through},
        {"solid again and moved on", [&] {
             box->isTrigger = false;
             prop->transform()->SetPosition({4, 1, 0});
         }, 4 - 0.5f - 0.5f},
        {"made wider", [&] { box->size = {3, 2, 1}; }, 4 - 1.5f - 0.5f},
        {"carried on by a holder without a body", [&] {
             prop->transform()->SetParent(holder->transform());
             holder->transform()->SetPosition({1, 0, 0});
         }, 5 - 1.5f - 0.5f},
        {"switched off", [&] { box->SetEnabled(false); }, through},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        hero->transform()->SetPosition({0, 0, 0});
        hero->Move({8, 0, 0});
        EXPECT_NEAR(hero->transform()->position().x, st.expect, 1e-3f);
    }
}

TEST_F(PhysicsTest, SimpleMoveFallsToTheGroundAndWalks) {
    BuildArena();
    CharacterController* hero = MakeHero({0, 3, 0});
    struct Stroll : Component {
        void Update() override { GetComponent<CharacterController>()->SimpleMove({3, 7, 0}); }
    };
    hero->gameObject()->AddComponent<Stroll>();
    proc.StepSeconds(1.0f);
    Vector3 p = hero->transform()->position();
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);  // the y of the speed is ignored; gravity brought it down
    EXPECT_NEAR(p.x, 3.0f * Time::time(), 0.06f);
    EXPECT_TRUE(hero->isGrounded());
}

// ---------------------------------------------------------------- rays and overlaps
TEST_F(PhysicsTest, TapRayFromTheCameraReturnsTheFirstObjectOnTheMaskedLayer) {
    GameObject* camGo = Make("Camera", {0, 12, -9});
    camGo->transform()->SetEulerAngles({45, 0, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    constexpr int kGold = 17, kMonster = 9;
    GameObject* gold = Make("Gold", {2, 0.5f, 1}, kGold);
    AddSphere(gold, 0.5f);
    GameObject* farGold = Make("FarGold", {2, 0.5f, 1}, kGold);
    AddSphere(farGold, 0.5f);
    // a monster standing between the camera and the pile, on the line of sight
    Vector3 eye = camGo->transform()->position(), pile = gold->transform()->position();
    GameObject* monster = Make("Monster", eye + (pile - eye) * 0.5f, kMonster);
    AddSphere(monster, 0.8f);
    farGold->transform()->SetPosition(pile + math::Normalized(pile - eye) * 3.0f);

    Vector3 screen = cam->WorldToScreenPoint(pile);
    Ray ray = cam->ScreenPointToRay(Vector2{screen.x, screen.y});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), monster);  // everything: the monster is in front
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, LayerBit(kGold)));
    EXPECT_EQ(hit.gameObject(), gold);  // gold only: the monster is looked through, the nearer pile wins
    EXPECT_EQ(hit.transform, gold->transform());
    EXPECT_NEAR(hit.distance, glm::length(pile - ray.origin) - 0.5f, 1e-3f);
    ExpectNear(hit.point, pile - ray.direction * 0.5f, 1e-3f);
    ExpectNear(hit.normal, -ray.direction, 1e-3f);

    EXPECT_FALSE(Physics::Raycast(ray, hit, 1.0f, LayerBit(kGold)));  // too short
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::Infinity, LayerBit(3)));
    gold->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, LayerBit(kGold)));
    EXPECT_EQ(hit.gameObject(), farGold);
    EXPECT_FALSE(Physics::Raycast(Vector3{0}, Vector3{0}, hit));  // no direction, no hit
}

struct RayCase {
    const char* name;
    std::function<void(GameObject*)> build;
    Vector3 origin, dir;
    float distance;
    Vector3 normal;
};

TEST(Physics, RaysMeetEachShapeAtItsSurface) {
    const float s2 = std::sqrt(2.0f);
    const RayCase cases[] = {
        {"sphere", [](GameObject* g) { AddSphere(g, 1); }, {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        {"scaled sphere", [](GameObject* g) { AddSphere(g, 0.5f); g->transform()->SetLocalScale(Vector3{3}); },
         {0, 0, 0}, {0, 0, 1}, 3.5f, {0, 0, -1}},
        {"capsule side", [](GameObject* g) { auto* c = g->AddComponent<CapsuleCollider>(); c->radius = 0.5f; c->height = 3; },
         {0, 1, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"capsule cap", [](GameObject* g) { auto* c = g->AddComponent<CapsuleCollider>(); c->radius = 0.5f; c->height = 3; },
         {0, -5, 5}, {0, 1, 0}, 3.5f, {0, -1, 0}},
        {"lying capsule", [](GameObject* g) { auto* c = g->AddComponent<CapsuleCollider>(); c->radius = 0.5f; c->height = 3; c->direction = 0; },
         {-5, 0, 5}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
        {"turned box", [](GameObject* g) { AddBox(g, {2, 2, 2}); g->transform()->SetEulerAngles({0, 45, 0}); },
         {0.2f, 0, 0}, {0, 0, 1}, 5 - s2 + 0.2f, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"box with centre", [](GameObject* g) { AddBox(g, {1, 1, 1})->center = {0, 0, -1}; },
         {0, 0, 0}, {0, 0, 2}, 3.5f, {0, 0, -1}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProcess fresh;
        GameObject* g = Make(c.name, {0, 0, 5});
        c.build(g);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        ExpectNear(hit.normal, c.normal, 1e-3f);
        ExpectNear(hit.point, c.origin + math::Normalized(c.dir) * c.distance, 1e-3f);
        // from inside, the shape is not hit
        EXPECT_FALSE(Physics::Raycast(g->GetComponent<Collider>()->bounds().center, {0, 0, 1}, hit));
    }
}

TEST_F(PhysicsTest, OverlapSphereAndSizesFollowTheObjectsScale) {
    GameObject* parent = Make("Parent", {0, 0, 0});
    parent->transform()->SetLocalScale(Vector3{2});
    GameObject* big = GameObject::Create("Big", parent->transform());
    big->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* sphere = AddSphere(big, 0.5f);  // world radius 0.5 x 1.5 x 2 = 1.5
    ExpectNear(sphere->bounds().extents, Vector3{1.5f}, 1e-5f);
    EXPECT_EQ(Physics::OverlapSphere({1.9f, 0, 0}, 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({2.1f, 0, 0}, 0.5f).empty());

    GameObject* wide = Make("Wide", {10, 0, 0}, 4);
    wide->transform()->SetLocalScale({2, 1, 3});
    auto* box = AddBox(wide, {1, 2, 1});
    ExpectNear(box->bounds().extents, {1, 1, 1.5f}, 1e-5f);
    auto* cap = wide->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    cap->height = 4;  // along y (scale 1); radius by the larger of x and z (3)
    ExpectNear(cap->bounds().extents, {1.5f, 2.0f, 1.5f}, 1e-5f);

    auto hits = Physics::OverlapSphere({10, 0, 0}, 0.1f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], box);  // oldest first
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 0.1f, LayerBit(5)).empty());
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, -1.0f).empty());

    // into a list the caller keeps: the same answers, the old contents gone
    std::vector<Collider*> into = {sphere, sphere, sphere};
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f, into), 2);
    EXPECT_EQ(into, hits);
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, std::nanf(""), into), 0);
    EXPECT_TRUE(into.empty());
}

// ---------------------------------------------------------------- contacts and triggers
struct ContactCase {
    const char* name;
    bool trigger;    // the target is a trigger
    bool character;  // the target is a character body, the shot a free rigid body (a snowball at the hero)
};
class PhysicsContacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(PhysicsContacts, BothSidesHearTheOtherAndItsLayerOncePerTouch) {
    TestProcess proc;
    g_notes.clear();
    const bool trig = GetParam().trigger;
    const std::string enter = trig ? "TriggerEnter" : "CollisionEnter";
    const std::string stay = trig ? "TriggerStay" : "CollisionStay";
    const std::string exit = trig ? "TriggerExit" : "CollisionExit";

    GameObject* monster = Make("Monster", {0, 0, 5}, 9);
    if (GetParam().character) {
        auto* cc = monster->AddComponent<CharacterController>();
        cc->radius = 1;
        cc->height = 2;
    } else {
        AddSphere(monster, 1.0f, trig);
    }
    monster->AddComponent<Recorder>()->tag = "#1";
    monster->AddComponent<Recorder>()->tag = "#2";
    // an arrow driven by its transform, with a kinematic body, on layer 10
    GameObject* arrow = Make("Arrow", {0, 0, 0}, 10);
    auto* shaft = arrow->AddComponent<CapsuleCollider>();
    shaft->direction = 2;
    shaft->radius = 0.1f;
    shaft->height = 1;
    AddBody(arrow, !GetParam().character);
    arrow->AddComponent<Mover>()->velocity = {0, 0, 6};
    arrow->AddComponent<Recorder>();

    proc.StepSeconds(2.0f);  // through the monster and out the other side
    for (const char* self : {"Arrow", "Monster#1", "Monster#2"}) {
        SCOPED_TRACE(self);
        EXPECT_EQ(Count(self, enter), 1);
        EXPECT_EQ(Count(self, exit), 1);
        EXPECT_GT(Count(self, stay), 5);
        EXPECT_EQ(CountFor(self), Count(self, enter) + Count(self, stay) + Count(self, exit));
    }
    EXPECT_EQ(First("Arrow", enter)->other, "Monster");
    EXPECT_EQ(First("Arrow", enter)->layer, 9);
    EXPECT_EQ(First("Monster#1", enter)->layer, 10);
    if (!trig) {
        const Note* a = First("Arrow", enter);
        const Note* m = First("Monster#1", enter);
        EXPECT_GT(a->point.z, 3.4f);  // near the monster's surface, where the tip came in
        EXPECT_LT(a->point.z, 4.1f);
        ExpectNear(a->normal, {0, 0, -1}, 1e-3f);  // from the monster towards the arrow
        ExpectNear(m->normal, {0, 0, 1}, 1e-3f);
        ExpectNear(a->point, m->point, 1e-6f);
    }
    // the enter came before any stay, the exit after
    size_t firstStay = g_notes.size(), enterAt = 0, exitAt = 0;
    for (size_t i = 0; i < g_notes.size(); ++i) {
        if (g_notes[i].self != "Arrow") continue;
        if (g_notes[i].kind == enter) enterAt = i;
        if (g_notes[i].kind == stay) firstStay = std::min(firstStay, i);
        if (g_notes[i].kind == exit) exitAt = i;
    }
    EXPECT_LT(enterAt, firstStay);
    EXPECT_GT(exitAt, firstStay);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContacts,
                         ::testing::Values(ContactCase{"Solid", false, false}, ContactCase{"Trigger", true, false},
                                           ContactCase{"Character", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AChildColliderTellsItsBodysObjectToo) {
    GameObject* monster = Make("Monster", {0, 0, 0}, 9);
    AddSphere(monster, 1.0f);
    GameObject* sword = Make("Sword", {5, 0, 0});
    AddBody(sword, true);
    sword->AddComponent<Recorder>();
    GameObject* blade = GameObject::Create("Blade", sword->transform());
    AddBox(blade, {1, 0.1f, 0.1f});
    blade->AddComponent<Recorder>();
    EXPECT_EQ(blade->GetComponent<Collider>()->attachedRigidbody(), sword->GetComponent<Rigidbody>());
    sword->transform()->SetPosition({1.2f, 0, 0});
    proc.StepFrames(2);
    EXPECT_EQ(Count("Blade", "CollisionEnter", "Monster"), 1);
    EXPECT_EQ(Count("Sword", "CollisionEnter", "Monster"), 1);
}

TEST_F(PhysicsTest, OnlyPairsWithAMovingSideTalkAndTheLayerMatrixSilencesPairs) {
    // static against static: a trigger zone over a prop says nothing
    GameObject* zone = Make("Zone", {0, 0, 0});
    AddSphere(zone, 2.0f, true);
    zone->AddComponent<Recorder>();
    AddBox(Make("Prop", {0, 0, 0}), {1, 1, 1});

    GameObject* ball = Make("Ball", {20, 0, 0}, 10);
    AddSphere(ball, 0.5f);
    AddBody(ball, true);
    ball->AddComponent<Recorder>();
    Physics::IgnoreLayerCollision(0, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 9));
    ball->transform()->SetPosition({0.5f, 0, 0});
    proc.StepFrames(5);
    EXPECT_TRUE(g_notes.empty());

    Physics::IgnoreLayerCollision(10, 0, false);
    proc.StepFrames(5);
    EXPECT_EQ(Count("Ball", "TriggerEnter", "Zone"), 1);
    EXPECT_EQ(Count("Ball", "CollisionEnter", "Prop"), 1);
    EXPECT_EQ(Count("Zone", "TriggerEnter", "Ball"), 1);

    // a hair's breadth apart still touches (no flicker at rest); a clear gap is an exit
    ball->GetComponent<SphereCollider>()->radius = 0.3f;
    ball->transform()->SetPosition({2.3f + PhysicsWorld::kContactOffset * 0.5f, 0, 0});  // the zone's edge is at 2
    proc.StepFrames(3);
    EXPECT_EQ(Count("Ball", "TriggerExit"), 0);
    EXPECT_EQ(Count("Ball", "TriggerEnter"), 1);
    ball->transform()->SetPosition({2.3f + PhysicsWorld::kContactOffset * 2, 0, 0});
    proc.StepFrames(1);
    EXPECT_EQ(Count("Ball", "TriggerExit", "Zone"), 1);
    EXPECT_EQ(Count("Ball", "CollisionExit", "Prop"), 1);  // left the prop on the first move
    ball->transform()->SetPosition({0.5f, 0, 0});
    proc.StepFrames(1);
    EXPECT_EQ(Count("Ball", "TriggerEnter", "Zone"), 2);

    // ignoring a touching pair ends it like a separation
    Physics::IgnoreLayerCollision(10, 0);
    proc.StepFrames(2);
    EXPECT_EQ(Count("Ball", "TriggerExit", "Zone"), 2);
    EXPECT_EQ(Count("Ball", "CollisionExit", "Prop"), 2);

    // layers outside 0..31 are refused with a message, and change nothing
    Physics::IgnoreLayerCollision(32, 1);
    EXPECT_TRUE(Log::Contains("layers are 0 to 31, not 32 and 1"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 1));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 0));
}

// What a receiver does when it hears an Enter, and what the others must then hear.
struct DestroyCase {
    const char* name;
    const char* actor;  // the recorder that acts
    std::function<void(Recorder&, Collider* other)> act;
    int arrowEnters, m2Enters;
    bool arrowSurvives;
};

TEST(Physics, CallbacksMayDestroyOrDeactivateAnything) {
    const DestroyCase cases[] = {
        // a deferred destroy: the arrow still exists this frame and hears both monsters
        {"monster destroys the arrow", "M1", [](Recorder&, Collider* o) { Destroy(o->gameObject()); }, 2, 1, false},
        // gone at once: nobody hears of it again, and the second recorder is not handed a dead collider
        {"monster destroys the arrow at once", "M1", [](Recorder&, Collider* o) { DestroyImmediate(o->gameObject()); }, 0, 0, false},
        {"arrow destroys itself at once", "Arrow", [](Recorder& r, Collider*) { DestroyImmediate(r.gameObject()); }, 1, 0, false},
        // the pooled arrow goes back in the pool on its first hit
        {"arrow deactivates itself", "Arrow", [](Recorder& r, Collider*) { r.gameObject()->SetActive(false); }, 1, 0, true},
        // the arrow does not hear of a monster that is gone before its turn, only of the second
        {"monster destroys itself at once", "M1", [](Recorder& r, Collider*) { DestroyImmediate(r.gameObject()); }, 1, 1, true},
        {"arrow turns off its collider", "Arrow", [](Recorder& r, Collider*) { r.GetComponent<Collider>()->SetEnabled(false); }, 1, 0, true},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProcess fresh;
        g_notes.clear();
        // two monsters the arrow already overlaps when the step comes: the older one is first
        GameObject* m1 = Make("M1", {0, 0, 0}, 9);
        AddSphere(m1, 1.0f);
        auto* r1 = m1->AddComponent<Recorder>();
        m1->AddComponent<Recorder>()->tag = "b";
        GameObject* m2 = Make("M2", {0, 0, 1}, 9);
        AddSphere(m2, 1.0f);
        m2->AddComponent<Recorder>();
        GameObject* arrow = Make("Arrow", {0, 0, 0.5f}, 10);
        AddSphere(arrow, 0.2f);
        AddBody(arrow, true);
        auto* ra = arrow->AddComponent<Recorder>();
        ObjectId arrowId = arrow->Id();
        Recorder* actor = std::string(c.actor) == "Arrow" ? ra : r1;
        bool once = false;
        actor->react = [&](Recorder& r, const std::string& kind, Collider* other) {
            if (kind != "CollisionEnter" || once) return;
            once = true;
            c.act(r, other);
        };
        fresh.StepFrames(1);
        fresh.StepFrames(10);  // and later steps carry on quietly
        EXPECT_EQ(Count("Arrow", "CollisionEnter"), c.arrowEnters);
        EXPECT_EQ(Count("M1", "CollisionEnter"), 1);
        EXPECT_EQ(Count("M2", "CollisionEnter"), c.m2Enters);
        EXPECT_EQ(Count("M1", "CollisionExit") + Count("M2", "CollisionExit") + Count("Arrow", "CollisionExit"), 0);
        EXPECT_EQ(Object::Alive(arrowId), c.arrowSurvives);
    }
}

TEST_F(PhysicsTest, AnArrowTouchingTwoMonstersInOneStepHearsTheOlderFirst) {
    // "older" is time in the world: M2 is made first but joins later
    GameObject* m2 = Make("M2", {0, 0, 1}, 9);
    AddSphere(m2, 1.0f)->SetEnabled(false);
    GameObject* m1 = Make("M1", {0, 0, 0}, 9);
    AddSphere(m1, 1.0f);
    m2->GetComponent<SphereCollider>()->SetEnabled(true);
    GameObject* arrow = Make("Arrow", {0, 0, 0.5f}, 10);
    AddSphere(arrow, 0.2f);
    AddBody(arrow, true);
    arrow->AddComponent<Recorder>();
    proc.StepFrames(2);  // one physics step
    ASSERT_EQ(Count("Arrow", "CollisionEnter"), 2);
    EXPECT_EQ(First("Arrow", "CollisionEnter")->other, "M1");
}

TEST_F(PhysicsTest, APooledObjectTakenAgainEntersAfresh) {
    GameObject* monster = Make("Monster", {0, 0, 0}, 9);
    AddSphere(monster, 1.0f, true);
    monster->AddComponent<Recorder>();
    GameObject* ball = Make("Ball", {0, 0, 0}, 15);
    AddSphere(ball, 0.3f);
    AddBody(ball, false);
    ball->AddComponent<Recorder>();
    proc.StepFrames(3);
    EXPECT_EQ(Count("Monster", "TriggerEnter", "Ball"), 1);
    ball->SetActive(false);  // back to the pool: the pair ends without an exit
    proc.StepFrames(3);
    EXPECT_EQ(Count("Monster", "TriggerExit"), 0);
    ball->SetActive(true);  // taken again, in the same spot
    proc.StepFrames(3);
    EXPECT_EQ(Count("Monster", "TriggerEnter", "Ball"), 2);
    EXPECT_EQ(Count("Ball", "TriggerEnter", "Monster"), 2);
    EXPECT_EQ(Count("Monster", "TriggerExit"), 0);
}

TEST(Physics, NoticesComeInTheSameOrderEveryRun) {
    auto run = [] {
        TestProcess p;
        g_notes.clear();
        for (int i = 0; i < 24; ++i) {
            std::string name = "S" + std::to_string(i);
            GameObject* g = Make(name.c_str(), {Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)}, i % 3);
            AddSphere(g, Random::Range(0.2f, 0.8f), i % 4 == 0);
            if (i % 2 == 0) AddBody(g, true);
            g->AddComponent<Mover>()->velocity = {Random::Range(-2.0f, 2.0f), 0, Random::Range(-2.0f, 2.0f)};
            g->AddComponent<Recorder>();
        }
        Physics::IgnoreLayerCollision(1, 2);
        p.StepSeconds(2.0f);
        std::ostringstream out;
        for (const Note& n : g_notes) out << n.self << ' ' << n.kind << ' ' << n.other << '\n';
        return out.str();
    };
    std::string first = run();
    EXPECT_GT(first.size(), 200u);
    EXPECT_EQ(first, run());
}

// ---------------------------------------------------------------- rigid bodies
TEST_F(PhysicsTest, BodiesMoveByTheirVelocitiesUntilZeroedAndRestOnTheGround) {
    BuildArena();
    GameObject* shot = Make("Shot", {0, 1, 0});
    AddSphere(shot, 0.2f);
    Rigidbody* rb = AddBody(shot, false);
    rb->velocity = {2, 0, 0};
    rb->angularVelocity = {0, math::Pi, 0};  // half a turn a second
    proc.StepSeconds(0.5f);
    Vector3 p = shot->transform()->position();
    EXPECT_NEAR(p.x, 2.0f * 0.5f, 0.05f);
    EXPECT_NEAR(shot->transform()->eulerAngles().y, 90.0f, 3.0f);
    rb->velocity = Vector3{0};
    rb->angularVelocity = Vector3{0};
    proc.StepSeconds(0.5f);
    ExpectNear(shot->transform()->position(), p, 1e-6f);

    // with gravity it drops onto the ground and stays on it
    GameObject* rock = Make("Rock", {3, 2, 3});
    AddSphere(rock, 0.5f);
    Rigidbody* fall = rock->AddComponent<Rigidbody>();
    proc.StepSeconds(2.0f);
    EXPECT_NEAR(rock->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(fall->velocity.y, 0.0f, 0.25f);
    EXPECT_NEAR(fall->velocity.x, 0.0f, 1e-6f);

    // a kinematic body goes only where it is put
    Rigidbody* held = AddBody(Make("Held", {-3, 1, 0}), true);
    held->velocity = {5, 0, 0};
    proc.StepSeconds(0.5f);
    ExpectNear(held->position(), {-3, 1, 0}, 1e-6f);
}

// ---------------------------------------------------------------- shape tests
TEST(Physics, CapsuleToBoxGapMatchesASampledSearch) {
    TestProcess proc;  // seeds the generator
    for (int n = 0; n < 300; ++n) {
        Vector3 axes[3];
        Quaternion q = math::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
        for (int i = 0; i < 3; ++i) axes[i] = q * Vector3(i == 0, i == 1, i == 2);
        phys::Shape box = phys::MakeBox({0, 0, 0}, axes, {Random::Range(0.1f, 2.0f), Random::Range(0.1f, 2.0f), Random::Range(0.0f, 2.0f)});
        Vector3 a{Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f)};
        Vector3 b{Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f)};
        phys::Shape cap = phys::MakeCapsule(a, b, 0.25f);
        // the nearest point of the box to each of many points along the segment
        float sampled = 1e9f;
        for (int k = 0; k <= 4000; ++k) {
            Vector3 p = a + (b - a) * (static_cast<float>(k) / 4000.0f);
            Vector3 d = p - box.p0, c = box.p0;
            for (int i = 0; i < 3; ++i) c += axes[i] * std::clamp(glm::dot(d, axes[i]), -box.half[i], box.half[i]);
            sampled = std::min(sampled, glm::length(p - c));
        }
        phys::Contact ct;
        bool touching = phys::Touch(cap, box, 100.0f, ct);
        ASSERT_TRUE(touching);
        if (sampled > 1e-3f) {
            EXPECT_NEAR(ct.distance, sampled - 0.25f, 2e-3f) << n;
            EXPECT_GE(ct.distance, sampled - 0.25f - 1e-4f) << n;  // never nearer than the true gap
        } else {
            EXPECT_LT(ct.distance, -0.2f) << n;  // the core reaches in: deeper than the radius
        }
        // the reverse order gives the reverse normal
        phys::Contact back;
        ASSERT_TRUE(phys::Touch(box, cap, 100.0f, back));
        ExpectNear(back.normal, -ct.normal, 1e-5f);
    }
}

// ---------------------------------------------------------------- data files
TEST_F(PhysicsTest, PrefabFieldsLoadAndBadOnesAreReportedWithFileAndName) {
    auto good = ParsePrefab(R"({"name": "Monster", "layer": 9, "components": [
        {"type": "SphereCollider", "radius": 1.5, "center": [0, 1, 0], "isTrigger": true},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 2},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 2.5, "direction": 2, "enabled": false},
        {"type": "BoxCollider", "size": [1, 2, 3]},
        {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]})",
                            "Prefabs/Monster", "Monster.json");
    ASSERT_TRUE(good);
    GameObject* g = Instantiate(good.get());
    ASSERT_NE(g, nullptr);
    auto* s = g->GetComponent<SphereCollider>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->radius, 1.5f);
    EXPECT_TRUE(s->isTrigger);
    ExpectNear(s->center, {0, 1, 0}, 0);
    auto* rb = g->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_EQ(s->attachedRigidbody(), rb);
    auto* cap = g->GetComponent<CapsuleCollider>();
    EXPECT_EQ(cap->direction, 2);
    EXPECT_FALSE(cap->enabled());
    EXPECT_EQ(cap->serial(), 0u);  // disabled: not in the world
    EXPECT_NE(s->serial(), 0u);
    ExpectNear(g->GetComponent<BoxCollider>()->size, {1, 2, 3}, 0);
    EXPECT_FLOAT_EQ(g->GetComponent<CharacterController>()->height, 1.8f);

    struct Bad {
        const char* component;
        const char* message;
    };
    const Bad bad[] = {
        {R"({"type": "SphereCollider", "radus": 1})", "Bad.json:3: 'SphereCollider' has no field 'radus'"},
        {R"({"type": "SphereCollider", "radius": "big"})", "Bad.json:3: field 'radius' of 'SphereCollider': expected a number"},
        {R"({"type": "BoxCollider", "size": [1, 2]})", "Bad.json:3: field 'size' of 'BoxCollider': expected an array of 3 numbers"},
        {R"({"type": "SphereCollider", "radius": -2})", "Bad.json: SphereCollider on 'Bat': 'radius' is -2, below zero; 0 is used"},
        {R"({"type": "CapsuleCollider", "direction": 5})", "Bad.json: CapsuleCollider on 'Bat': 'direction' is 5, not 0 (x), 1 (y) or 2 (z); 1 is used"},
        {R"({"type": "Rigidbody", "isKinematic": "yes"})", "Bad.json:3: field 'isKinematic' of 'Rigidbody': expected true or false"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.component);
        Log::ClearRecent();
        std::string text = std::string("{\"name\": \"Bat\",\n \"components\": [\n ") + b.component +
                           "],\n \"children\": [{\"name\": \"Wing\", \"components\": [{\"type\": \"BoxCollider\"}]}]}";
        auto p = ParsePrefab(text, "Prefabs/Bad", "Bad.json");
        ASSERT_TRUE(p);
        GameObject* bat = Instantiate(p.get());
        ASSERT_NE(bat, nullptr);  // the object still loads, with the rest of its parts
        EXPECT_TRUE(Log::Contains(b.message));
        Transform* wing = bat->transform()->Find("Wing");
        ASSERT_NE(wing, nullptr);
        EXPECT_NE(wing->gameObject()->GetComponent<BoxCollider>(), nullptr);
        bool bodyOnly = std::string(b.component).find("Rigidbody") != std::string::npos;
        EXPECT_EQ(bat->GetComponents<Collider>().size(), bodyOnly ? 0u : 1u);  // the faulty part is kept, with defaults
        if (auto* sc = bat->GetComponent<SphereCollider>()) {
            EXPECT_GE(sc->radius, 0.0f);
        }
        if (auto* cc = bat->GetComponent<CapsuleCollider>()) {
            EXPECT_EQ(cc->direction, 1);
        }
    }
}
