/*
 * Keeps lists of colliders and rigid bodies, moves the bodies in fixed steps, finds which
 * colliders touch and tells their components. A step takes a snapshot of the colliders, sweeps it
 * for pairs, pushes overlapping bodies out of static colliders, then compares the sorted pairs
 * with those of the step before to get enter, stay and exit events. Callbacks come last, once the
 * step's own work on the lists is done. Queries read the colliders directly instead of the
 * snapshot, so they see present positions. Serials tie it together: they give age order, form the
 * pair keys and reveal colliders that have left.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Log.h"

namespace eng {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// bumped whenever a rigid body enters or leaves any world: a collider's remembered body is then looked up again
uint64_t g_bodiesVersion = 0;

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // All bits set: at the start every layer collides with every other and with itself.
    for (auto& m : collide_) m = 0xffffffffu;
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders are not owned and may outlive the world. Index -1 lets a later Add accept them,
    // and serial 0 marks them as being in no world.
    for (Collider* c : colliders_) {
        c->serial_ = 0;
        c->index_ = -1;
    }
}

// ------------------------------------------------------------------ settings
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        BB_LOG_ERROR("Physics.IgnoreLayerCollision: layers are 0 to 31, not {} and {}; nothing changed", a, b);
        return;
    }
    if (ignore) {
        // Both rows are written so the table stays symmetric: for layers 2 and 5, bit 5 of row 2
        // and bit 2 of row 5 are cleared.
        collide_[a] &= ~(1u << b);
        collide_[b] &= ~(1u << a);
    } else {
        collide_[a] |= 1u << b;
        collide_[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range counts as not ignored, and unlike the setter this logs nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !LayersCollide(a, b);
}

// ------------------------------------------------------------------ membership
void PhysicsWorld::Add(Collider* c) {
    // An index of 0 or more means already listed, so adding twice changes nothing.
    if (c->index_ >= 0) return;
    // Every entry gets a fresh serial, so a collider that leaves and comes back counts as a new
    // one and its old pairs no longer match. Zero is reserved for "in no world", hence the skip
    // when the counter wraps.
    c->serial_ = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    ++membership_;
}

void PhysicsWorld::Remove(Collider* c) {
    int i = c->index_;
    // The slot must really hold this collider; one that was never added, or is listed elsewhere,
    // is left alone.
    if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[static_cast<size_t>(i)] != c) return;
    // The last collider moves into the gap, which avoids shifting the rest but gives up age order
    // in the list. Queries that promise oldest first must therefore go by serial.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(i)] = last;
    last->index_ = i;
    colliders_.pop_back();
    // Must come after `last->index_ = i`: when c is itself the last entry, both lines write the
    // same field and -1 has to win.
    c->index_ = -1;
    c->serial_ = 0;
    ++membership_;
}

void PhysicsWorld::Add(Rigidbody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) != bodies_.end()) return;
    bodies_.push_back(b);
    // emplace keeps an existing entry, so with two bodies on one object the first added stays the
    // one that colliders find.
    bodyOf_.emplace(b->gameObject(), b);
    ++g_bodiesVersion;
}

void PhysicsWorld::Remove(Rigidbody* b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), b);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    ++g_bodiesVersion;
    auto m = bodyOf_.find(b->gameObject());
    if (m != bodyOf_.end() && m->second == b) {
        bodyOf_.erase(m);
        // a second body on the same object takes over
        for (Rigidbody* o : bodies_)
            if (o->gameObject() == b->gameObject()) {
                bodyOf_.emplace(o->gameObject(), o);
                break;
            }
    }
}

// Finds the nearest body at or above the collider's object. The answer, null included, is
// remembered on the collider and holds until the hierarchy version or the body version changes, so
// any new way of adding or removing bodies must bump g_bodiesVersion.
Rigidbody* PhysicsWorld::BodyOf(const Collider* c) const {
    if (bodyOf_.empty() || !c->gameObject()) return nullptr;
    const uint64_t hierarchy = Transform::HierarchyVersion();
    if (c->bodyHierarchy_ == hierarchy && c->bodyBodies_ == g_bodiesVersion) return c->body_;
    Rigidbody* found = nullptr;
    for (const Transform* t = c->transform(); t && !found; t = t->parent()) {
        auto it = bodyOf_.find(t->gameObject());
        if (it != bodyOf_.end()) found = it->second;
    }
    c->body_ = found;
    c->bodyHierarchy_ = hierarchy;
    c->bodyBodies_ = g_bodiesVersion;
    return found;
}

// Colliders with no body that are not controllers, rebuilt only when membership, bodies or
// hierarchy have changed since the last call. Triggers are still among them, so callers must
// filter those out. The reference is to a member that the next rebuild overwrites.
const std::vector<Collider*>& PhysicsWorld::Statics() {
    const uint64_t hierarchy = Transform::HierarchyVersion();
    if (staticsAt_[0] == membership_ && staticsAt_[1] == g_bodiesVersion && staticsAt_[2] == hierarchy) return statics_;
    statics_.clear();
    for (Collider* c : colliders_)
        if (!c->isController_ && !BodyOf(c)) statics_.push_back(c);
    staticsAt_[0] = membership_;
    staticsAt_[1] = g_bodiesVersion;
    staticsAt_[2] = hierarchy;
    return statics_;
}

bool PhysicsWorld::Usable(const Collider* c) const { return !c->gameObject()->IsDestroyQueued(); }

bool PhysicsWorld::StillIn(const Collider* c, ObjectId id, uint32_t serial) const {
    return Present(c, id, serial) && Usable(c);
}

// The id is checked first because c may point to a destroyed collider; only a live id makes it
// valid to read the serial. The serial then rules out a collider that was removed, or removed and
// added again.
bool PhysicsWorld::Present(const Collider* c, ObjectId id, uint32_t serial) const {
    return Object::Alive(id) && c->serial_ == serial;
}

// ------------------------------------------------------------------ the step
void PhysicsWorld::FixedStep(float dt) {
    // previous_ counts too: after the last collider has gone, one more step must run to drop the
    // old pairs.
    if (colliders_.empty() && bodies_.empty() && previous_.empty()) return;
    locked_ = true;
    Integrate(dt);
    BuildProxies();
    FindPairs();
    PushBodies();
    BuildEvents();
    // Only after BuildEvents, which needs both lists. The events hold copies of their pairs, so
    // the swap does not disturb them.
    previous_.swap(pairs_);
    locked_ = false;
    // Runs with locked_ already cleared, since callbacks may add or remove colliders and bodies.
    Dispatch();
}

void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic || b->gameObject()->IsDestroyQueued()) continue;
        Transform* t = b->transform();
        // Velocity changes before position, so a step moves by the new velocity: gravity acts on
        // the position in the very step it is added.
        if (b->useGravity) b->velocity += gravity * dt;
        // With drag 2 and dt 0.02 the factor is 0.96. The floor at 0 stops a large drag from
        // reversing the motion: drag 100 would give 1 - 2 = -1.
        if (b->drag > 0) b->velocity *= std::max(0.0f, 1.0f - b->drag * dt);
        if (!Finite(b->velocity)) b->velocity = Vector3{0};
        if (b->velocity != Vector3{0}) t->SetPosition(t->position() + b->velocity * dt);
        if (b->angularDrag > 0) b->angularVelocity *= std::max(0.0f, 1.0f - b->angularDrag * dt);
        if (!Finite(b->angularVelocity)) b->angularVelocity = Vector3{0};
        float w = glm::length(b->angularVelocity);
        // Below this the division by w has no usable axis. The vector's length is the speed in
        // radians per second, so a length of pi at dt 0.02 turns 3.6 degrees; the turn stands on
        // the left so that it applies after the present rotation.
        if (w > 1e-9f)
            t->SetRotation(math::AngleAxis(w * dt * math::Rad2Deg, b->angularVelocity / w) * t->rotation());
    }
}

void PhysicsWorld::BuildProxies() {
    proxies_.clear();
    // The boxes grow by the contact offset so that the sweep does not drop a pair Touch would
    // still accept at that distance.
    const Vector3 grow{kContactOffset};
    for (Collider* c : colliders_) {
        if (!Usable(c)) continue;
        Proxy p;
        p.c = c;
        p.body = BodyOf(c);
        p.shape = c->CurrentShape();
        if (!Finite(p.shape.lo) || !Finite(p.shape.hi)) continue;  // a broken transform sits the step out
        p.lo = p.shape.lo - grow;
        p.hi = p.shape.hi + grow;
        p.serial = c->serial_;
        p.layer = c->gameObject()->layer();
        // A kinematic body counts as moving, so it makes pairs, but it is not pushable. A
        // controller moves without needing a body and is never treated as a trigger.
        p.moving = p.body != nullptr || c->isController_;
        p.trigger = c->isTrigger && !c->isController_;
        p.pushable = p.body && !p.body->isKinematic && !p.trigger && !c->isController_;
        proxies_.push_back(p);
    }
}

// Binary search, valid only because FindPairs sorts by key before the list is swapped into
// previous_.
const PhysicsWorld::Pair* PhysicsWorld::FindPrevious(uint64_t key) const {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return (it != previous_.end() && it->key == key) ? &*it : nullptr;
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    const int n = static_cast<int>(proxies_.size());
    // the sweep runs over small boxes sorted along x; the full proxies are read only for candidates
    sweep_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Proxy& p = proxies_[static_cast<size_t>(i)];
        sweep_[static_cast<size_t>(i)] = {p.lo, p.hi, p.serial, i, p.moving};
    }
    // The sort needs finite bounds, which BuildProxies has ensured; equal starts fall back to the
    // serial.
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepBox& a, const SweepBox& b) {
        return a.lo.x != b.lo.x ? a.lo.x < b.lo.x : a.serial < b.serial;
    });
    for (int ii = 0; ii < n; ++ii) {
        const SweepBox& sa = sweep_[static_cast<size_t>(ii)];
        for (int jj = ii + 1; jj < n; ++jj) {
            const SweepBox& sb = sweep_[static_cast<size_t>(jj)];
            // Later boxes start no further left, so none of them can reach sa either: if sa ends
            // at x = 2 and sb starts at 2.5, the inner loop is done.
            if (sb.lo.x > sa.hi.x) break;
            if (!sa.moving && !sb.moving) continue;
            if (sa.lo.y > sb.hi.y || sb.lo.y > sa.hi.y || sa.lo.z > sb.hi.z || sb.lo.z > sa.hi.z) continue;
            const Proxy& A = proxies_[static_cast<size_t>(sa.index)];
            const Proxy& B = proxies_[static_cast<size_t>(sb.index)];
            if (A.c->gameObject() == B.c->gameObject()) continue;
            // Colliders under one body move as one piece and make no pairs with each other.
            if (A.body && A.body == B.body) continue;
            if (!LayersCollide(A.layer, B.layer)) continue;
            // The older collider always goes first, so a pair has the same key whichever way the
            // sweep meets it: serials 3 and 7 give 3 in the high half and 7 in the low half.
            const Proxy& P = A.serial < B.serial ? A : B;
            const Proxy& Q = A.serial < B.serial ? B : A;
            uint64_t key = (static_cast<uint64_t>(P.serial) << 32) | Q.serial;
            // A pair from the last step is held to a different gap than a new one, so the distance
            // that ends a contact is set apart from the one that starts it.
            float reach = FindPrevious(key) ? kContactOffset : kTouchSlop;
            phys::Contact ct;
            if (!phys::Touch(P.shape, Q.shape, reach, ct)) continue;
            Pair pr;
            pr.key = key;
            pr.a = P.c;
            pr.b = Q.c;
            // Ids and serials are stored beside the pointers because the pair lives on into the
            // next step, when either collider may be gone.
            pr.aId = P.c->Id();
            pr.bId = Q.c->Id();
            pr.aSerial = P.serial;
            pr.bSerial = Q.serial;
            pr.contact = ct;
            pr.trigger = P.trigger || Q.trigger;
            // Bodies are pushed only by things that do not move, so two bodies do not push each
            // other apart. At most one flag is set, since whatever is pushable is also moving.
            pr.aPush = P.pushable && !Q.moving;
            pr.bPush = Q.pushable && !P.moving;
            pairs_.push_back(pr);
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::PushBodies() {
    for (const Pair& p : pairs_) {
        if (p.trigger || p.contact.distance >= 0 || (!p.aPush && !p.bPush)) continue;
        Collider* c = p.aPush ? p.a : p.b;
        // The contact normal points from b to a; it is flipped when b is the body, so that n
        // always leads out of the static collider.
        Vector3 n = p.aPush ? p.contact.normal : -p.contact.normal;
        Rigidbody* body = BodyOf(c);
        if (!body) continue;
        Transform* t = body->transform();
        // The distance is negative here, so a depth of 0.1 against a floor lifts the body by 0.1.
        t->SetPosition(t->position() + n * -p.contact.distance);
        // Only the speed into the surface is removed, so sliding goes on: (3, -5, 0) on a floor
        // with normal (0, 1, 0) becomes (3, 0, 0).
        float into = glm::dot(body->velocity, n);
        if (into < 0) body->velocity -= n * into;
    }
}

// Merges two lists sorted by key. With keys 1 and 2 before and 2 and 3 now, the events are Exit 1,
// Stay 2 and Enter 3. An Exit carries the contact of the step before, as there is no newer one.
void PhysicsWorld::BuildEvents() {
    events_.clear();
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < previous_.size() && previous_[i].key < pairs_[j].key)) {
            const Pair& p = previous_[i++];
            // apart, or one side left the world (then silently)
            if (StillIn(p.a, p.aId, p.aSerial) && StillIn(p.b, p.bId, p.bSerial)) events_.push_back({p, EventKind::Exit});
        } else if (i == previous_.size() || pairs_[j].key < previous_[i].key) {
            events_.push_back({pairs_[j++], EventKind::Enter});
        } else {
            // The two kinds use different callbacks, so the old kind is closed with an Exit before
            // the new one opens with an Enter.
            if (previous_[i].trigger != pairs_[j].trigger) {  // a collider turned into a trigger, or back
                events_.push_back({previous_[i], EventKind::Exit});
                events_.push_back({pairs_[j], EventKind::Enter});
            } else {
                events_.push_back({pairs_[j], EventKind::Stay});
            }
            ++i;
            ++j;
        }
    }
}

void PhysicsWorld::Dispatch() {
    for (size_t i = 0; i < events_.size(); ++i) {
        Deliver(events_[i], true);
        Deliver(events_[i], false);
    }
}

// Tells one side of a pair about the other. Presence is tested again for each delivery because
// callbacks of earlier events may have removed either collider.
void PhysicsWorld::Deliver(const Event& e, bool sideA) {
    const Pair& p = e.pair;
    Collider* self = sideA ? p.a : p.b;
    Collider* other = sideA ? p.b : p.a;
    ObjectId selfId = sideA ? p.aId : p.bId, otherId = sideA ? p.bId : p.aId;
    uint32_t selfSerial = sideA ? p.aSerial : p.bSerial, otherSerial = sideA ? p.bSerial : p.aSerial;
    // an object queued for destruction still hears this step's notices (it exists until the end of
    // the frame); one deactivated, disabled or destroyed outright does not
    if (!Present(self, selfId, selfSerial) || !Present(other, otherId, otherSerial)) return;

    // the receivers as they are now; a callback may add, remove or destroy components
    receivers_.clear();
    GameObject* selfGo = self->gameObject();
    // Ids are collected instead of pointers: a component destroyed by an earlier callback is then
    // found missing by Lookup and skipped.
    for (const auto& comp : selfGo->components()) receivers_.push_back(comp->Id());
    Rigidbody* selfBody = BodyOf(self);
    // The body's object hears of contacts on its child colliders as well; the test keeps
    // components from being told twice when both are on one object.
    if (selfBody && selfBody->gameObject() != selfGo)
        for (const auto& comp : selfBody->gameObject()->components()) receivers_.push_back(comp->Id());

    Collision col;
    if (!p.trigger) {
        Rigidbody* otherBody = BodyOf(other);
        col.collider = other;
        col.gameObject = other->gameObject();
        col.rigidbody = otherBody;
        col.transform = otherBody ? otherBody->transform() : other->transform();
        col.layer = col.gameObject->layer();
        col.point = p.contact.point;
        // Points towards the receiver on both sides, since the stored normal runs from b to a.
        col.normal = sideA ? p.contact.normal : -p.contact.normal;
        col.separation = p.contact.distance;
        // The other's velocity as seen from the receiver, read after PushBodies, so speed into a
        // static surface may already have been taken out.
        col.relativeVelocity = (otherBody ? otherBody->velocity : Vector3{0}) - (selfBody ? selfBody->velocity : Vector3{0});
        col.thisCollider = self;
    }
    for (size_t i = 0; i < receivers_.size(); ++i) {
        if (!Present(other, otherId, otherSerial)) return;  // an earlier receiver took the other away
        Object* o = Object::Lookup(receivers_[i]);
        if (!o) continue;
        auto* comp = static_cast<Component*>(o);
        if (!comp->isActiveAndEnabled()) continue;
        if (p.trigger) {
            switch (e.kind) {
                case EventKind::Enter: comp->OnTriggerEnter(other); break;
                case EventKind::Stay: comp->OnTriggerStay(other); break;
                case EventKind::Exit: comp->OnTriggerExit(other); break;
            }
        } else {
            switch (e.kind) {
                case EventKind::Enter: comp->OnCollisionEnter(col); break;
                case EventKind::Stay: comp->OnCollisionStay(col); break;
                case EventKind::Exit: comp->OnCollisionExit(col); break;
            }
        }
    }
}

// ------------------------------------------------------------------ queries
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    // The negated comparison also rejects a NaN distance, while infinity passes.
    if (!Finite(origin) || !Finite(dir) || !(maxDistance >= 0)) return false;
    float len = glm::length(dir);
    if (len < 1e-12f) return false;
    Vector3 d = dir / len;
    // Shrinks with each hit, so later colliders are tested only up to the nearest one so far.
    float best = maxDistance;
    Collider* bestC = nullptr;
    Vector3 bestN{0};
    for (Collider* c : colliders_) {
        if (!Usable(c)) continue;
        if (!(layerMask & LayerBit(c->gameObject()->layer()))) continue;
        if (c->isTrigger && !c->isController_ && !hitTriggers) continue;
        const phys::Shape& s = c->CurrentShape();
        if (!phys::RayBox(s.lo, s.hi, origin, d, best)) continue;
        float t;
        Vector3 n;
        if (!phys::RayHit(s, origin, d, best, t, n)) continue;
        // The first hit is accepted even at exactly maxDistance. Equal distances are settled by
        // serial because list order is not age order.
        if (!bestC || t < best || (t == best && c->serial_ < bestC->serial_)) {
            best = t;
            bestC = c;
            bestN = n;
        }
    }
    if (!bestC) return false;
    if (hit) {
        hit->point = origin + d * best;
        hit->normal = bestN;
        hit->distance = best;
        hit->collider = bestC;
        hit->rigidbody = BodyOf(bestC);
        hit->transform = hit->rigidbody ? hit->rigidbody->transform() : bestC->transform();
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   bool hitTriggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, layerMask, hitTriggers, out);
    return out;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    // A negative, NaN or infinite radius finds nothing; zero is allowed and tests a single point.
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return;
    phys::Shape ball = phys::MakeSphere(center, radius);
    for (Collider* c : colliders_) {
        if (!Usable(c)) continue;
        if (!(layerMask & LayerBit(c->gameObject()->layer()))) continue;
        if (c->isTrigger && !c->isController_ && !hitTriggers) continue;
        const phys::Shape& s = c->CurrentShape();
        // The cheap box test comes first, so the exact test runs only for colliders near the ball.
        if (!phys::BoxesOverlap(ball.lo, ball.hi, s.lo, s.hi)) continue;
        phys::Contact ct;
        if (phys::Touch(ball, s, 0.0f, ct)) out.push_back(c);
    }
    // Removal reorders the collider list, so age order has to be restored here.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
}

// Collects the shapes that can stop a character within the box lo to hi. They are copied into
// `out`, so the result does not depend on the colliders afterwards. Bodies and other controllers
// do not block, as Statics leaves them out.
void PhysicsWorld::GatherBlockers(const CharacterController* self, const Vector3& lo, const Vector3& hi,
                                  std::vector<phys::Shape>& out) {
    out.clear();
    const int layer = self->gameObject()->layer();
    const Transform* own = self->transform();
    // only the static colliders can block, and there are few of them however many walk about
    for (Collider* c : Statics()) {
        if (c->isTrigger) continue;
        if (!LayersCollide(layer, c->gameObject()->layer()) || !Usable(c)) continue;
        const phys::Shape& s = c->CurrentShape();
        if (!Finite(s.lo) || !Finite(s.hi) || !phys::BoxesOverlap(s.lo, s.hi, lo, hi)) continue;
        // Colliders below the character's own transform must not block it, or it would be stopped
        // by parts it carries along.
        if (c->transform()->IsChildOf(own)) continue;
        out.push_back(s);
    }
}

}  // namespace eng
