/*
 * Plays an AnimatorController's states on an object and the nodes below it.
 * AnimationSystem::Update steps each listed Animator at most once per pass. A step takes at most
 * one transition, advances the clip time while collecting the events it crosses, writes the pose,
 * and sends the events last, because their callbacks may disable, rebind or destroy the animator.
 * Nodes are bound lazily at the first step after enabling or a controller change. Every reset
 * bumps serial_, which is how Dispatch notices that a callback has restarted the animator it is
 * working for.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace eng {

namespace {
// A fault of data is said once, not once per frame or per pooled copy.
std::unordered_set<std::string>& Reported() {
    static std::unordered_set<std::string> s;
    static bool hooked = false;
    // The hook is registered once, at first use. After a statics reset the set is empty and each
    // fault can be reported again.
    if (!hooked) {
        hooked = true;
        Statics::AddReset([] { Reported().clear(); });
    }
    return s;
}
// insert reports whether the key was new. Callers start the key with the kind of fault, such as
// "node|" or "trigger|", so that different faults with the same names do not silence each other.
bool FirstTime(std::string key) { return Reported().insert(std::move(key)).second; }

// Getters that return references need an object that outlives the call for their nothing-to-return
// case.
const std::vector<AnimationClip*>& NoClips() {
    static const std::vector<AnimationClip*> none;
    return none;
}
const std::string& NoName() {
    static const std::string none;
    return none;
}

// A clip far shorter than a frame would otherwise loop without end in one step.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

// ------------------------------------------------------------------ system
void AnimationSystem::Update(float dt) {
    const uint64_t pass = ++pass_;
    stepping_ = true;
    // The size is read again each turn and elements are reached by index, because a callback
    // inside Step can enable an animator and make the list grow or reallocate. One added that way
    // is appended and stepped in this same pass.
    for (size_t i = 0; i < list_.size(); ++i) {
        Animator* a = list_[i];
        if (!a || a->lastStepPass_ == pass) continue;  // re-enabled by a callback after its step: once a pass
        // Marked before stepping, so an animator that its own callback disables and enables again
        // is already counted for this pass.
        a->lastStepPass_ = pass;
        a->Step(dt);
    }
    stepping_ = false;
    if (holes_) {
        holes_ = false;
        // Closes the gaps left by Remove while keeping the order: [A, null, C] becomes [A, C], and
        // C's listIndex_ changes from 2 to 1.
        size_t w = 0;
        for (size_t r = 0; r < list_.size(); ++r)
            if (list_[r]) {
                list_[w] = list_[r];
                list_[w]->listIndex_ = static_cast<int>(w);
                ++w;
            }
        list_.resize(w);
    }
}

void AnimationSystem::Add(Animator* a) {
    // An index of 0 or more means already listed, so a second Add changes nothing.
    if (a->listIndex_ >= 0) return;
    a->listIndex_ = static_cast<int>(list_.size());
    list_.push_back(a);
    ++live_;
}

void AnimationSystem::Remove(Animator* a) {
    int i = a->listIndex_;
    if (i < 0) return;
    a->listIndex_ = -1;
    --live_;
    // During a pass the slot is only emptied. Moving the last animator into it could put that one
    // behind the loop's position and cost it its step.
    if (stepping_) {
        list_[static_cast<size_t>(i)] = nullptr;
        holes_ = true;
        return;
    }
    // Outside a pass the last entry fills the gap, so removal takes constant time but changes the
    // order: removing A from [A, B, C] leaves [C, B].
    Animator* last = list_.back();
    list_[static_cast<size_t>(i)] = last;
    last->listIndex_ = i;
    list_.pop_back();
    // When `a` was itself the last entry, the lines above gave it its old index back, so it is
    // cleared again.
    if (last == a) a->listIndex_ = -1;
}

// ------------------------------------------------------------------ animator
Animator::~Animator() {
    // The system holds plain pointers, so an animator still listed must be taken out before its
    // memory goes. Both the runtime and the system are looked up without assuming that they exist.
    if (listIndex_ >= 0 && Runtime::Exists())
        if (auto* sys = Runtime::Get().FindSystem<AnimationSystem>()) sys->Remove(this);
}

void Animator::OnEnable() {
    Runtime::Get().System<AnimationSystem>().Add(this);
    // a pooled object taken again starts afresh; nodes are found at the first step, after every Awake
    ResetToDefault();
    bound_ = false;
}

void Animator::OnDisable() {
    if (auto* sys = Runtime::Get().FindSystem<AnimationSystem>()) sys->Remove(this);
}

void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    controller_ = controller;
    if (controller_) controller_->EnsureLinked();
    // Bindings hold pointers to the old controller's clips and stateBind_ is indexed by its
    // states, so both go with it. The next step binds anew.
    bindings_.clear();
    stateBind_.clear();
    bound_ = false;
    // Comes after controller_ is replaced and linked, since it reads the new controller's default
    // state and trigger count.
    ResetToDefault();
}

bool Animator::SetController(const std::string& path) {
    InstallAnimLoaders();
    // Stored before loading, so controllerPath() still reports what was asked for when the load
    // fails. A failed load also removes the previous controller.
    pendingPath_ = path;
    if (path.empty()) {
        SetRuntimeAnimatorController(nullptr);
        return true;
    }
    AnimatorController* c = Resources::Load<AnimatorController>(path);
    if (!c && FirstTime("nocontroller|" + path))
        BB_LOG_ERROR("Animator on '{}': no animator controller '{}'; it plays nothing",
                     gameObject() ? gameObject()->name() : std::string("?"), path);
    if (c && c->path.empty()) c->path = path;
    SetRuntimeAnimatorController(c);
    return c != nullptr;
}

std::string Animator::controllerPath() const {
    if (controller_ && !controller_->path.empty()) return controller_->path;
    return pendingPath_;
}

void Animator::SetTrigger(std::string_view name) {
    if (!controller_) return;
    int i = controller_->FindTrigger(name);
    if (i < 0) {
        if (FirstTime("trigger|" + controller_->Describe() + "|" + std::string(name)))
            BB_LOG_WARN("{}: no trigger '{}' (set on '{}')", controller_->Describe(), name, gameObject()->name());
        return;
    }
    // The controller may have gained triggers since the last reset, so the flags are grown before
    // the index is used.
    if (static_cast<size_t>(i) >= triggers_.size()) triggers_.resize(controller_->triggers.size(), 0);
    triggers_[static_cast<size_t>(i)] = 1;
    // Lets TakeTransition pass over triggered transitions without looking at each flag. The
    // trigger stays set until a transition uses it, ResetTrigger clears it or the animator is
    // reset.
    anyTrigger_ = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (!controller_) return;
    int i = controller_->FindTrigger(name);
    if (i < 0) {
        if (FirstTime("trigger|" + controller_->Describe() + "|" + std::string(name)))
            BB_LOG_WARN("{}: no trigger '{}' (reset on '{}')", controller_->Describe(), name, gameObject()->name());
        return;
    }
    if (static_cast<size_t>(i) < triggers_.size()) triggers_[static_cast<size_t>(i)] = 0;
    // Other triggers may still be set, so the summary flag is worked out again and not simply
    // cleared.
    anyTrigger_ = std::find(triggers_.begin(), triggers_.end(), uint8_t{1}) != triggers_.end();
}

bool Animator::GetTrigger(std::string_view name) const {
    if (!controller_) return false;
    int i = controller_->FindTrigger(name);
    return i >= 0 && static_cast<size_t>(i) < triggers_.size() && triggers_[static_cast<size_t>(i)];
}

const std::string& Animator::GetCurrentStateName() const {
    if (!controller_ || state_ < 0) return NoName();
    return controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::GetCurrentStateNormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimationClip* clip = controller_->states[static_cast<size_t>(state_)].clip;
    float len = clip ? clip->length : 0;
    // A state with no clip or no length counts as not begun until it has been advanced once, then
    // as finished, so a transition with an exit time up to 1 can leave it.
    if (len <= 0) return fresh_ ? 0.0f : 1.0f;
    // Whole passes count as 1 each: 2 loops of a 2 second clip plus 0.5 seconds give (4 + 0.5) / 2
    // = 2.25.
    return (static_cast<float>(loops_) * len + time_) / len;
}

const std::vector<AnimationClip*>& Animator::GetClips() const {
    return controller_ ? controller_->clips() : NoClips();
}

AnimationClip* Animator::FindClip(std::string_view clipName) const {
    // When two clips share a name, the first in the controller's order is found.
    for (AnimationClip* c : GetClips())
        if (c->name == clipName) return c;
    return nullptr;
}

bool Animator::AddEvent(std::string_view clipName, std::string_view functionName, float time) {
    AnimationClip* clip = FindClip(clipName);
    if (!clip) {
        BB_LOG_WARN("{}: no clip '{}' to add the event '{}' to (animator on '{}')",
                    controller_ ? controller_->Describe() : std::string("no controller"), clipName, functionName,
                    gameObject()->name());
        return false;
    }
    // Nothing checks for an equal event, so adding the same one twice makes it fire twice per
    // pass; AnimationClip::HasEvent can be asked first.
    clip->AddEvent(time, std::string(functionName));
    return true;
}

// Restarts the default state and looks the nodes up now, not at the next step. Called from an
// event callback, it also ends the remaining events of that step.
void Animator::Rebind() {
    ResetToDefault();
    Bind();
}

void Animator::ResetToDefault() {
    // Dispatch compares this number around each callback to see whether the animator was reset
    // meanwhile.
    ++serial_;
    state_ = controller_ ? controller_->defaultStateIndex() : -1;
    time_ = 0;
    loops_ = 0;
    // A fresh state has not fired its events at time 0 yet; the first Gather includes them and the
    // flag is then cleared.
    fresh_ = true;
    triggers_.assign(controller_ ? controller_->triggers.size() : 0, 0);
    anyTrigger_ = false;
}

// Unlike ResetToDefault this leaves serial_ and the triggers alone, so a trigger set for a later
// transition survives the change of state.
void Animator::EnterState(int s) {
    state_ = s;
    time_ = 0;
    loops_ = 0;
    fresh_ = true;
}

void Animator::Bind() {
    // Set even when there is no controller or some nodes are not found, so the search is not
    // repeated every step.
    bound_ = true;
    bindings_.clear();
    stateBind_.clear();
    if (!controller_) return;
    Transform* root = transform();
    const auto& clips = controller_->clips();
    for (const AnimationClip* clip : clips) {
        ClipBindings cb;
        cb.clip = clip;
        for (size_t k = 0; k < clip->tracks.size(); ++k) {
            const std::string& path = clip->tracks[k].path;
            Transform* node = path.empty() ? root : root->Find(path);
            if (!node) {
                if (FirstTime("node|" + clip->Describe() + "|" + path + "|" + gameObject()->name()))
                    BB_LOG_WARN("{}: track '{}' names no node under '{}'; skipped", clip->Describe(), path,
                                gameObject()->name());
                continue;
            }
            const AnimationTrack& tr = clip->tracks[k];
            Binding b;
            b.track = static_cast<int>(k);
            b.node = node;
            // The id is kept beside the pointer so that ApplyPose can ask whether the node still
            // exists without touching it.
            b.nodeId = node->Id();
            auto channel = [&b](const auto& keys, Channel c) {
                if (keys.empty()) return;
                b.channels |= c;
                bool one = true;
                for (const auto& key : keys) one = one && key.value == keys.front().value;
                // A channel whose keys all hold the same value, including one with a single key,
                // is constant. Pose then samples it once and afterwards only compares.
                if (one) b.fixed |= c;
            };
            channel(tr.position, kPosition);
            if (!tr.euler.empty()) channel(tr.euler, kEuler);  // Euler keys win over quaternion keys
            else channel(tr.rotation, kQuaternion);
            channel(tr.scale, kScale);
            cb.nodes.push_back(b);
        }
        bindings_.push_back(std::move(cb));
    }
    // A state without a clip keeps -1 and poses nothing. States that share a clip share one set of
    // bindings, along with its cached values and segment hints.
    stateBind_.assign(controller_->states.size(), -1);
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        const AnimationClip* clip = controller_->states[s].clip;
        for (size_t b = 0; b < bindings_.size(); ++b)
            if (bindings_[b].clip == clip) stateBind_[s] = static_cast<int>(b);
    }
}

// The list order is the priority: the first transition whose conditions hold is taken and the rest
// wait for a later step. One with neither a trigger nor an exit time passes both tests at once.
bool Animator::TakeTransition() {
    const auto& list = controller_->TransitionsFrom(state_);
    if (list.empty()) return false;
    // -1 means not worked out yet; the time is computed only when some transition has an exit
    // time, and then once for the whole list.
    float normalized = -1;
    for (int ti : list) {
        const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(ti)];
        if (t.triggerIndex >= 0) {
            if (!anyTrigger_ || static_cast<size_t>(t.triggerIndex) >= triggers_.size() ||
                !triggers_[static_cast<size_t>(t.triggerIndex)])
                continue;
        }
        if (t.exitTime >= 0) {
            if (normalized < 0) normalized = GetCurrentStateNormalizedTime();
            if (normalized < t.exitTime) continue;  // no slack: the end events must have fired first
        }
        // asking for the state already playing leaves it playing (the trigger stays set, as a wish not yet met)
        if (t.toState == state_ && t.fromStates.empty() && !t.canTransitionToSelf) continue;
        if (t.triggerIndex >= 0) {
            // A trigger is used up only by the transition it starts. One held back by an exit time
            // stays set and takes effect when that time is reached.
            triggers_[static_cast<size_t>(t.triggerIndex)] = 0;
            anyTrigger_ = std::find(triggers_.begin(), triggers_.end(), uint8_t{1}) != triggers_.end();
        }
        EnterState(t.toState);
        return true;
    }
    return false;
}

// Collects the events in (lo, hi], with lo itself only if includeLo is set. Successive steps share
// a boundary, so an event lying exactly on it fires once, in the step that ends there.
void Animator::Gather(const AnimationClip* clip, float lo, float hi, bool includeLo) {
    const float len = clip->length;
    for (const AnimationEvent& e : clip->events()) {
        // With a length of 1, an event at 1.5 fires at 1 and one at -0.2 fires at 0.
        float t = std::clamp(e.time, 0.0f, std::max(len, 0.0f));  // a time past the end fires at the end
        if (t > hi) break;  // sorted by time, and clamping keeps the order
        if (t < lo || (t == lo && !includeLo)) continue;
        // pendingCount_, not the vector's size, says how many entries are in use, so strings from
        // earlier steps are reused. The name is copied because a callback may add events to the
        // clip and move its list.
        if (pendingCount_ < pending_.size()) {
            pending_[pendingCount_].assign(e.functionName);
            pendingClip_[pendingCount_] = clip;
        } else {
            pending_.push_back(e.functionName);
            pendingClip_.push_back(clip);
        }
        ++pendingCount_;
    }
}

void Animator::Advance(float d) {
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    const AnimationClip* clip = st.clip;
    if (!clip) {
        fresh_ = false;
        return;
    }
    const float len = clip->length;
    if (len <= 0) {
        // a clip without length is one instant: its events fire once as the state begins
        if (fresh_) Gather(clip, 0, 0, true);
        fresh_ = false;
        time_ = 0;
        return;
    }
    const bool loop = st.Loops();
    float remaining = std::max(d, 0.0f);
    // For a looping clip of length 1 at 0.8 and a step of 0.5, the first turn collects (0.8, 1]
    // and leaves 0.3; the second starts at 0, collects 0 to 0.3 and stops there with loops_ one
    // higher.
    for (int passes = 0;;) {
        float end = time_ + remaining;
        float hi = std::min(end, len);
        Gather(clip, time_, hi, fresh_);
        fresh_ = false;
        remaining = end - hi;
        time_ = hi;
        // A clip that does not loop rests at its length. Later steps collect from len to len
        // without the lower end, so its end events do not repeat.
        if (time_ < len || !loop) break;
        // the pass is over; the next begins at once and fires its events at 0 (now or next step)
        time_ = 0;
        fresh_ = true;
        ++loops_;
        // Landing exactly on the end leaves time_ at 0 with fresh_ set, so the events at 0 wait
        // for the next step.
        if (remaining <= 0) break;
        if (++passes >= kMaxPassesPerStep) {
            // Past the limit only the position is kept: the remaining whole passes fire no events
            // and are not added to loops_.
            time_ = std::fmod(remaining, len);
            fresh_ = false;
            break;
        }
    }
}

// Writes a channel only if this is its first pose, its sampled value changed, or the node no
// longer holds what was written last. The last test matters because another clip's bindings or
// other code may have moved the same node.
void Animator::Pose(Binding& n, const AnimationTrack& tr, float t) {
    Transform* node = n.node;
    const bool was = n.posed;
    n.posed = true;
    // a channel of one value gives the same at any time: after the first pose it is only checked
    const uint8_t sample = was ? static_cast<uint8_t>(n.channels & ~n.fixed) : n.channels;
    if (n.channels & kPosition) {
        const Vector3 p = (sample & kPosition) ? AnimationClip::Sample(tr.position, t, n.segment[0]) : n.position;
        if (!was || p != n.position || node->localPosition() != n.position) {
            node->SetLocalPosition(p);
            n.position = p;
        }
    }
    if (n.channels & kEuler) {
        const Vector3 e = (sample & kEuler) ? AnimationClip::Sample(tr.euler, t, n.segment[1]) : n.euler;
        // n.rotation is read back from the node after setting, so this compares with the value the
        // node really stored and not with the angles that produced it.
        if (!was || e != n.euler || node->localRotation() != n.rotation) {
            // mostly one angle of three moves: the others keep their sines
            math::EulerHalves& h = n.halves;
            if (!was || e.x != n.euler.x) math::SinCosDegrees(e.x * 0.5f, h.sx, h.cx);
            if (!was || e.y != n.euler.y) math::SinCosDegrees(e.y * 0.5f, h.sy, h.cy);
            if (!was || e.z != n.euler.z) math::SinCosDegrees(e.z * 0.5f, h.sz, h.cz);
            node->SetLocalRotation(math::EulerFrom(h));
            // Must follow the three angle tests above, which compare against the previous angles.
            // If only the node was changed from outside, all three halves are still valid and are
            // reused.
            n.euler = e;
            n.rotation = node->localRotation();
        }
    } else if (n.channels & kQuaternion) {
        // Shares segment[1] with the Euler branch; a binding has one of the two channels, so they
        // never use the same hint together.
        const Quaternion q = (sample & kQuaternion) ? AnimationClip::Sample(tr.rotation, t, n.segment[1]) : n.rotationKey;
        if (!was || q != n.rotationKey || node->localRotation() != n.rotation) {
            node->SetLocalRotation(q);
            n.rotationKey = q;
            n.rotation = node->localRotation();
        }
    }
    if (n.channels & kScale) {
        const Vector3 sc = (sample & kScale) ? AnimationClip::Sample(tr.scale, t, n.segment[2]) : n.scale;
        if (!was || sc != n.scale || node->localScale() != n.scale) {
            node->SetLocalScale(sc);
            n.scale = sc;
        }
    }
}

void Animator::ApplyPose() {
    if (state_ < 0 || static_cast<size_t>(state_) >= stateBind_.size()) return;
    int b = stateBind_[static_cast<size_t>(state_)];
    if (b < 0) return;
    ClipBindings& cb = bindings_[static_cast<size_t>(b)];
    const AnimationClip* clip = cb.clip;
    const float t = time_;
    // the nodes are looked up again only when some object has gone since they were last found
    const uint64_t gone = Object::GoneCount();
    // The count is remembered per clip, so each clip checks its own nodes the next time it plays,
    // even if another clip has already seen the same count.
    const bool recheck = cb.checkedAt != gone;
    cb.checkedAt = gone;
    for (Binding& n : cb.nodes) {
        if (!n.node) continue;
        if (recheck && !Object::Alive(n.nodeId)) {
            // A lost node stays out until the next Bind; a new node at the same path is not looked
            // for here.
            n.node = nullptr;
            continue;
        }
        // Clips are shared and their tracks are open to change, so the index found in Bind may no
        // longer exist.
        if (static_cast<size_t>(n.track) >= clip->tracks.size()) continue;
        Pose(n, clip->tracks[static_cast<size_t>(n.track)], t);
    }
}

void Animator::Dispatch() {
    const size_t count = pendingCount_;
    // Count and pending list are taken over before any callback runs; entries stay in place until
    // the next Gather overwrites them.
    pendingCount_ = 0;
    if (count == 0) return;
    // Copied to a local because after a callback this object may be gone, and the Alive test must
    // not read a member of it.
    const ObjectId self = Id();
    const uint32_t serial = serial_;
    GameObject* go = gameObject();
    for (size_t i = 0; i < count; ++i) {
        const AnimationClip* clip = pendingClip_[i];
        bool taken = go->SendMessage(pending_[i]);
        if (!Object::Alive(self)) return;  // a callback destroyed us outright
        if (!taken && FirstTime("receiver|" + clip->Describe() + "|" + pending_[i] + "|" + go->name()))
            BB_LOG_WARN("{}: event '{}' has no receiver on '{}'", clip->Describe(), pending_[i], go->name());
        // a callback that rebinds, swaps the controller or switches us off ends this step's events
        if (serial_ != serial || !isActiveAndEnabled()) return;
    }
}

void Animator::Step(float dt) {
    if (!controller_ || state_ < 0) return;
    if (!(speed > 0)) return;  // frozen (0, below 0 or not a number)
    if (!bound_) Bind();
    // Comes before advancing, so a trigger set since the last step acts now and the new state gets
    // this step's whole time. `st` is looked up afterwards because state_ may have changed.
    TakeTransition();
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    // A dt of 0 still runs the rest, so a fresh state's events at 0 fire and its pose is applied.
    // A negative state speed gives a negative d, which Advance treats as 0.
    float d = dt > 0 ? dt * speed * st.speed : 0.0f;
    if (!std::isfinite(d)) {
        // an endless step would make the clip time NaN: refuse it and hold the pose
        if (FirstTime("speed|" + gameObject()->name()))
            BB_LOG_ERROR("Animator on '{}': speed {} in state '{}' (speed {}) is not a finite rate; the animator holds",
                         gameObject()->name(), speed, st.name, st.speed);
        return;
    }
    Advance(d);
    ApplyPose();
    // Nothing may follow this call, as a callback can destroy the animator.
    Dispatch();
}

// ------------------------------------------------------------------ data
void RegisterAnimTypes() {
    // Setting the "controller" property loads an asset, so the loaders must be in place before any
    // object is read from data.
    InstallAnimLoaders();
    ComponentRegistry::Register<Animator>("Animator")
        .Property<std::string>(
            "controller", [](const Animator& a) { return a.controllerPath(); },
            [](Animator& a, const std::string& path) { a.SetController(path); })
        .Property<double>(
            "speed", [](const Animator& a) { return static_cast<double>(a.speed); },
            [](Animator& a, const double& v) {
                // Checked as a double before narrowing to float. Zero and negative speeds are
                // accepted and freeze the animator in Step.
                if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
                    BB_LOG_ERROR("Animator on '{}': speed {} is not a finite number; kept {}",
                                 a.gameObject() ? a.gameObject()->name() : std::string("?"), v, a.speed);
                    return;
                }
                a.speed = static_cast<float>(v);
            });
}

}  // namespace eng
