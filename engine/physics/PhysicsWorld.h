#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace eng {

class CharacterController;

/// The physics world: kinematic and deterministic, stepped in the fixed step.
///
/// One step: non-kinematic bodies move by their velocity; every collider's shape is read from its
/// transform; pairs are found (sorted sweep along x) and tested; non-kinematic bodies are pushed
/// out of static solid colliders; then, with the world done, the step hands out its notices.
/// No game code runs inside the step itself, so callbacks may move, deactivate or destroy anything.
///
/// Notices: a pair of colliders that starts touching gets one Enter, a Stay on every later step
/// while it touches, and one Exit when the two come apart. Each goes to the enabled components of
/// both objects (and of the rigid body's object, when a collider sits on a child of its body). A
/// pair counts as soon as one side moves (has a rigid body or is a character body): so a
/// transform-driven arrow with a rigid body hits a monster that has only a collider. A collider
/// that is disabled, deactivated or destroyed leaves the world at once (one queued for destruction
/// at the next step) and its touching pairs end silently, on both sides: no Exit, and a pooled
/// object taken again enters afresh.
/// Notices are ordered by the colliders' age, so the same scene gives the same order every run.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;

    /// Two colliders start touching at a gap of kTouchSlop (so bodies resting exactly against
    /// each other count) and stay touching until the gap exceeds kContactOffset (no flicker).
    static constexpr float kTouchSlop = 1e-4f;
    static constexpr float kContactOffset = 0.01f;

    // ---- settings (reached through Physics)
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const { return (collide_[a & 31] >> (b & 31)) & 1u; }
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    // ---- queries
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers);
    void OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers, std::vector<Collider*>& out);
    /// Shapes of the static solid colliders that may block `self` inside the box lo..hi.
    void GatherBlockers(const CharacterController* self, const Vector3& lo, const Vector3& hi,
                        std::vector<phys::Shape>& out);

    // ---- membership (colliders and bodies enter while enabled on active objects)
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    Rigidbody* BodyOf(const Collider* c) const;

    /// True while a step is running (the world must not change then).
    bool locked() const { return locked_; }
    size_t colliderCount() const { return colliders_.size(); }
    /// Pairs touching after the last step.
    size_t touchingCount() const { return pairs_.size(); }

private:
    struct Proxy {
        Collider* c;
        Rigidbody* body;
        phys::Shape shape;
        Vector3 lo, hi;  // grown by the contact offset
        uint32_t serial;
        int layer;
        bool moving;  // has a body or is a character body
        bool trigger;
        bool pushable;  // a solid collider of a non-kinematic body
    };
    struct Pair {
        uint64_t key;  // older serial in the high half
        Collider* a;
        Collider* b;
        ObjectId aId, bId;
        uint32_t aSerial, bSerial;
        phys::Contact contact;  // normal from b towards a
        bool trigger;
        bool aPush, bPush;  // this step: a (or b) is a free body pressed into a static collider
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct Event {
        Pair pair;
        EventKind kind;
    };

    void Integrate(float dt);
    void BuildProxies();
    void FindPairs();
    void PushBodies();
    void BuildEvents();
    void Dispatch();
    void Deliver(const Event& e, bool sideA);
    bool StillIn(const Collider* c, ObjectId id, uint32_t serial) const;
    bool Present(const Collider* c, ObjectId id, uint32_t serial) const;
    bool Usable(const Collider* c) const;
    const Pair* FindPrevious(uint64_t key) const;

    /// The solid colliders without a body that are not character bodies, in the order of
    /// colliders_: what a character body walks into. Found again when a collider or a body comes
    /// or goes, or the hierarchy changes.
    const std::vector<Collider*>& Statics();

    uint32_t collide_[32];
    std::vector<Collider*> colliders_;
    uint64_t membership_ = 0;  // bumped as colliders come and go
    std::vector<Collider*> statics_;
    uint64_t staticsAt_[3] = {~uint64_t{0}, 0, 0};  // membership, bodies and hierarchy when statics_ was made
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;
    uint32_t nextSerial_ = 1;
    bool locked_ = false;

    // step scratch, kept between steps so a warm step allocates nothing
    std::vector<Proxy> proxies_;
    struct SweepBox {
        Vector3 lo, hi;
        uint32_t serial;
        int index;  // into proxies_
        bool moving;
    };
    std::vector<SweepBox> sweep_;
    std::vector<Pair> pairs_;      // touching now, sorted by key
    std::vector<Pair> previous_;   // touching after the step before
    std::vector<Event> events_;
    std::vector<ObjectId> receivers_;
};

}  // namespace eng
