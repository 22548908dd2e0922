/*
 * Steps a headless process through the animation system and checks which states are entered, which
 * clip events reach a component, what pose child nodes get and what is logged for bad data. Most
 * tests follow one path: create a TestProcess, register JSON text or built objects under resource
 * paths, attach an Animator through SetController, set triggers or speed, step frames, then read
 * back the animator, the recorder, the transforms or the log. The stepping comes between cause and
 * check because triggers and events are handled in a step, not when they are set. Registered
 * assets, the clock and the log are reached through static calls, so registration has to come
 * before SetController.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {

// What the animated object heard, and when.
struct Heard {
    std::string name;
    double at;        // Time::time() of the frame
    float clipTime;   // the animator's clip time when it came
};

// Receives clip events by function name and keeps them in order of arrival. It reads the clip time
// from the Animator on the same object, so the two are added to one GameObject.
struct Recorder : Component {
    std::vector<Heard> heard;
    void Note(const char* n) {
        Animator* a = GetComponent<Animator>();
        // The entry is stored before the callback runs, because the callback may deactivate,
        // rebind or destroy this object. Without an Animator beside it the clip time is recorded
        // as 0.
        heard.push_back({n, Time::time(), a ? a->GetCurrentStateTime() : 0.0f});
        if (onHeard) (*onHeard)(n);
    }
    std::function<void(const std::string&)>* onHeard = nullptr;  // owned by the test, so it may outlive us
    void OnStart() { Note("OnStart"); }
    void OnMiddle() { Note("OnMiddle"); }
    void OnEnd() { Note("OnEnd"); }
    void OnHit() { Note("OnHit"); }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.name);
        return out;
    }
    int Count(const std::string& n) const {
        int c = 0;
        // The comparison gives 0 or 1, so the sum is the number of matching entries.
        for (const auto& h : heard) c += h.name == n;
        return c;
    }
    // Lists the handlers that clip events in these tests call by name. Helpers such as Note and
    // Count are left out, since no event names them.
    BB_MESSAGES(Recorder, Component, BB_MSG(Recorder, OnStart), BB_MSG(Recorder, OnMiddle), BB_MSG(Recorder, OnEnd),
                BB_MSG(Recorder, OnHit), BB_MSG(Recorder, A), BB_MSG(Recorder, B), BB_MSG(Recorder, C))
};

// An attack that plays once with events at its start, middle and end, then goes back to idle.
void RegisterAttackData() {
    TextAssets::Register("Animations/Test/Idle", R"({"name": "Idle", "length": 1, "loop": true})");
    // The events are written out of time order on purpose of the checks below: they stand as end,
    // start, middle, and must still arrive as start, middle, end. The last one sits exactly on the
    // clip's length. No loop field is given, and the clip is expected to play once.
    TextAssets::Register("Animations/Test/Attack", R"({
      "name": "Attack", "length": 1.0,
      "events": [{"time": 1.0, "function": "OnEnd"}, {"time": 0, "function": "OnStart"},
                 {"time": 0.5, "function": "OnMiddle"}]
    })");
    // The "*" lets the trigger start the attack from another state such as Idle. The way back has
    // no trigger, only an exit time, so it is taken when the attack has played through.
    TextAssets::Register("AnimatorControllers/Test", R"({
      "clipFolder": "Animations/Test",
      "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"}],
      "transitions": [{"from": "*", "to": "Attack", "trigger": "IsAttack"},
                      {"from": "Attack", "to": "Idle", "exitTime": 1}]
    })");
}

struct Actor {
    GameObject* go;
    Animator* anim;
    Recorder* rec;
};
// Puts an Animator and a Recorder on a new object and loads the controller, whose text must
// already be registered. The check is an EXPECT because an ASSERT returns without a value and
// cannot be used in a function that returns one. The name matters where log messages quote the
// object.
Actor MakeActor(const std::string& controller, const std::string& name = "Hero") {
    GameObject* go = GameObject::Create(name);
    auto* a = go->AddComponent<Animator>();
    auto* r = go->AddComponent<Recorder>();
    EXPECT_TRUE(a->SetController(controller));
    return {go, a, r};
}

}  // namespace

// Runs the same attack at normal speed, at double speed and frozen. Speed 0 takes its own branch,
// which also shows that a waiting trigger is taken once the speed is raised again.
TEST(AnimEvents, TriggerPlaysAStateWhoseEventsFireAtStartMiddleAndEndOnceAtEachSpeed) {
    const float dt = 1.0f / 60.0f;
    for (float speed : {1.0f, 2.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        TestProcess proc;
        RegisterAttackData();
        Actor h = MakeActor("AnimatorControllers/Test");
        h.anim->speed = speed;
        proc.StepFrames(3);
        EXPECT_EQ(h.anim->GetCurrentStateName(), "Idle");
        h.anim->SetTrigger("IsAttack");
        // Read before the next step, so it marks the moment the trigger was set and not the frame
        // that acts on it. The lateness below is measured from here.
        const double triggeredAt = Time::time();
        proc.StepSeconds(1.5f);

        if (speed == 0) {
            // frozen: no time passes, nothing fires, the trigger waits
            EXPECT_TRUE(h.rec->heard.empty());
            EXPECT_EQ(h.anim->GetCurrentStateName(), "Idle");
            EXPECT_TRUE(h.anim->GetTrigger("IsAttack"));
            h.anim->speed = 1;
            // At speed 1 the attack lasts 1 second, so 1.1 seconds cover the frame that takes the
            // trigger and the event at the very end.
            proc.StepSeconds(1.1f);
            EXPECT_EQ(h.rec->Names(), (std::vector<std::string>{"OnStart", "OnMiddle", "OnEnd"}));
            // Leaves out the timing checks below, which divide by the speed.
            continue;
        }
        // An ASSERT, because the loop below indexes three entries and would read past the end if
        // fewer had arrived.
        ASSERT_EQ(h.rec->Names(), (std::vector<std::string>{"OnStart", "OnMiddle", "OnEnd"}));
        const float eventTimes[] = {0.0f, 0.5f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            // Clip time divided by speed gives the real delay: at speed 2, OnMiddle is due 0.25 s
            // and OnEnd 0.5 s after the trigger. An event fires in the frame that reaches its
            // time, so it may be up to one frame late but not early. The 1e-4 only absorbs
            // rounding.
            double late = h.rec->heard[static_cast<size_t>(i)].at - triggeredAt - eventTimes[i] / speed;
            EXPECT_GE(late, -1e-4) << h.rec->heard[static_cast<size_t>(i)].name;
            EXPECT_LE(late, dt + 1e-4) << h.rec->heard[static_cast<size_t>(i)].name;
        }
        EXPECT_FALSE(h.anim->GetTrigger("IsAttack"));  // used up by the transition
        // the attack does not loop: after its end the exit time takes it back to idle, and nothing fires again
        EXPECT_EQ(h.anim->GetCurrentStateName(), "Idle");
        // Two more seconds in Idle would show an event left over from the attack or a second start
        // of it.
        proc.StepSeconds(2);
        EXPECT_EQ(h.rec->heard.size(), 3u);
    }
}

TEST(AnimEvents, LoopingClipFiresEndThenStartOnEveryLoopAndALongFrameFiresAllInOrder) {
    // 0.3125 s frames over a 0.125 s loop: each frame crosses two and a half passes
    TestProcess::Options opt;
    // The frame time, the length and the event times are sums of powers of two, so they are exact
    // in floating point. Events that fall right on a frame's end are therefore decided by the loop
    // rule and not by rounding.
    opt.frameTime = 0.3125f;
    TestProcess proc(opt);
    TextAssets::Register("AnimatorControllers/Loop", R"({
      "clips": [{"name": "Spin", "length": 0.125, "loop": true,
                 "events": [{"time": 0, "function": "A"}, {"time": 0.0625, "function": "B"},
                            {"time": 0.125, "function": "C"}]}],
      "states": [{"name": "Spin", "clip": "Spin"}]
    })");
    Actor h = MakeActor("AnimatorControllers/Loop");
    proc.StepFrames(1);
    // The first frame covers 0 to 0.3125 s: two full passes give A B C twice, then the third pass
    // starts at 0.25 s with A and reaches B at exactly 0.3125 s. An event on the frame's end
    // belongs to that frame.
    EXPECT_EQ(h.rec->Names(), (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A", "B"}));
    h.rec->heard.clear();
    proc.StepFrames(1);
    // From 0.3125 to 0.625 s: C closes the third pass at 0.375 s, then passes four and five run in
    // full. The A due at 0.625 s, where the sixth pass begins, is not fired yet. Firing it here as
    // well as in the next frame would double it.
    EXPECT_EQ(h.rec->Names(), (std::vector<std::string>{"C", "A", "B", "C", "A", "B", "C"}));
    // Normalized time counts passes and does not wrap at 1: 0.625 s over a length of 0.125 s is 5.
    EXPECT_NEAR(h.anim->GetCurrentStateNormalizedTime(), 5.0f, 1e-5f);
    h.rec->heard.clear();
    proc.StepFrames(1);  // the sixth pass begins exactly where the fifth ended: its start fires now, once
    EXPECT_EQ(h.rec->Names(), (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A", "B"}));
}

TEST(AnimStates, AttackSpeedVariantsLoopWhileTheStateStaysAndARepeatedTriggerDoesNotRestart) {
    // built in code, as generated content does: one swing clip, three states at rising speeds
    struct Case { const char* trigger; const char* state; int hitsIn3s; };
    // The swing lasts 0.5 s, so 3 seconds hold 6 passes at speed 1, 9 at speed 1.5 and 12 at speed
    // 2, with one hit in each. The hit lies in the middle of the swing, which keeps the count
    // steady if the start slips by a frame: at speed 1 the sixth hit comes at 2.75 s and a seventh
    // would come at 3.25 s.
    const Case cases[] = {{"IsAttack1", "Attack1", 6}, {"IsAttack2", "Attack2", 9}, {"IsAttack3", "Attack3", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TestProcess proc;
        auto swing = std::make_shared<AnimationClip>();
        swing->name = "Swing";
        swing->length = 0.5f;
        swing->AddEvent(0.25f, "OnHit");
        Resources::Register<AnimationClip>("Animations/Test/Swing", swing);
        auto ctl = std::make_shared<AnimatorController>();
        ctl->name = "Fighter";
        // Idle has an empty clip path and adds nothing to the clip list. The three attacks share
        // one path and differ in their speed, 1, 1.5 and 2.
        ctl->states = {{"Idle", ""}, {"Attack1", "Animations/Test/Swing", 1.0f, 1},
                       {"Attack2", "Animations/Test/Swing", 1.5f, 1}, {"Attack3", "Animations/Test/Swing", 2.0f, 1}};
        for (int i = 1; i <= 3; ++i) {
            // The from field stays at its default, and the transition must still lead out of Idle.
            AnimatorTransition t;
            t.to = "Attack" + std::to_string(i);
            t.trigger = "IsAttack" + std::to_string(i);
            ctl->transitions.push_back(t);
        }
        // Called once the states and transitions are filled in, and before the controller is
        // registered and handed to an animator.
        ctl->Link();
        Resources::Register<AnimatorController>("AnimatorControllers/Fighter", ctl);
        Actor h = MakeActor("AnimatorControllers/Fighter");
        ASSERT_EQ(h.anim->GetClips().size(), 1u);  // one clip, however many states play it

        // a trigger reset before the step never fires
        h.anim->SetTrigger(c.trigger);
        h.anim->ResetTrigger(c.trigger);
        proc.StepFrames(1);
        EXPECT_EQ(h.anim->GetCurrentStateName(), "Idle");

        // the game resets every trigger and sets the wanted one on every physics step
        for (int f = 0; f < 180; ++f) {
            for (const Case& r : cases) h.anim->ResetTrigger(r.trigger);
            // The trigger is set again on each frame while its own state is already playing. If
            // that restarted the swing, the clip time would never get to the hit at 0.25 s and the
            // count would be 0.
            h.anim->SetTrigger(c.trigger);
            proc.StepFrames(1);
        }
        EXPECT_EQ(h.anim->GetCurrentStateName(), c.state);
        EXPECT_EQ(h.rec->Count("OnHit"), c.hitsIn3s);
    }
}

TEST(AnimEvents, EventAddedAtRunTimeIsSeenAfterRebindByEveryAnimatorSharingTheClip) {
    TestProcess proc;
    // This clip and the Idle one carry no name field. The checks below expect the last part of the
    // path, "Run" and "Idle", as their names.
    TextAssets::Register("Animations/Test/Run", R"({"length": 0.8, "loop": true})");
    TextAssets::Register("AnimatorControllers/Runner", R"({
      "clipFolder": "Animations/Test",
      "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}],
      "transitions": [{"to": "Run", "trigger": "IsRun"}]
    })");
    TextAssets::Register("Animations/Test/Idle", R"({"length": 1.5, "loop": true})");
    Actor first = MakeActor("AnimatorControllers/Runner");

    // the game reads lengths from the controller's clip list by name
    const auto& clips = first.anim->GetClips();
    // The list follows the order of the states and not the order of registration: Run is
    // registered first, yet Idle comes first here.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "Idle");
    EXPECT_FLOAT_EQ(clips[0]->length, 1.5f);
    EXPECT_EQ(clips[1]->name, "Run");
    EXPECT_FLOAT_EQ(clips[1]->length, 0.8f);

    float len = first.anim->FindClip("Run")->length;
    EXPECT_TRUE(first.anim->AddEvent("Run", "OnMiddle", 0.5f * len));
    // An event at the clip's full length, 0.8 s, is accepted and fires at the end of each pass.
    EXPECT_TRUE(first.anim->AddEvent("Run", "OnEnd", len));
    // Follows the AddEvent calls so that the animator picks up the events just added to a clip it
    // already plays.
    first.anim->Rebind();
    // An unknown clip name gives false and a log line, and leaves the rest usable.
    EXPECT_FALSE(first.anim->AddEvent("Walk", "OnMiddle", 0.1f));
    EXPECT_TRUE(Log::Contains("no clip 'Walk'"));

    // a fighter made later plays the same clip and hears the same events, without adding them
    Actor second = MakeActor("AnimatorControllers/Runner", "Robot");
    // Both animators hold the same clip object, which is why events added through the first one
    // reach the second.
    EXPECT_EQ(second.anim->FindClip("Run"), first.anim->FindClip("Run"));
    for (Actor* a : {&first, &second}) a->anim->SetTrigger("IsRun");
    // Two passes of 0.8 s end at 1.6 s. The third is then about 0.1 s in, well before OnMiddle at
    // 0.4 s, so four events are expected and not five.
    proc.StepSeconds(1.7f);  // two loops and a bit
    for (Actor* a : {&first, &second}) {
        EXPECT_EQ(a->rec->Names(), (std::vector<std::string>{"OnMiddle", "OnEnd", "OnMiddle", "OnEnd"}))
            << a->go->name();
    }
}

// A record of the clips that carry a kind's callbacks must not vouch for clips that were
// unloaded and loaded again: the new clips are new and need their callbacks.
TEST(AnimEvents, AClipRecordForgetsClipsThatAreGone) {
    TestProcess proc;
    TextAssets::Register("Animations/Test/Bite", R"({"length": 1.0})");
    TextAssets::Register("AnimatorControllers/Biter", R"({
      "clipFolder": "Animations/Test", "states": [{"name": "Bite", "clip": "Bite"}]
    })");
    ClipList record;
    Actor first = MakeActor("AnimatorControllers/Biter");
    // An empty record vouches for no clip, so the answer is false until Keep has added the
    // animator's clips.
    EXPECT_FALSE(ListsAll(record, first.anim->GetClips()));
    Keep(record, first.anim->GetClips());
    EXPECT_TRUE(ListsAll(record, first.anim->GetClips()));
    AnimationClip* bite = first.anim->FindClip("Bite");
    bite->AddEvent(0.4f, "OnBite");
    // A match needs both the function name and the time, as the same name at 0.5 s is not found.
    EXPECT_TRUE(bite->HasEvent("OnBite", 0.4f));
    EXPECT_FALSE(bite->HasEvent("OnBite", 0.5f));
    // Keeping clips that are already in the record must not add them twice.
    Keep(record, first.anim->GetClips());
    EXPECT_EQ(record.size(), 1u) << "kept once";

    // the clips go with their controller; a new load is a new clip without the callback
    Destroy(first.go);
    // Destroy takes effect at the end of a frame, so one frame is stepped before the resources are
    // cleared. From here on first and bite refer to things that are gone and must not be used.
    proc.StepFrames(1);
    Resources::Clear();
    // The registered text outlives Resources::Clear, so the same path loads again. The clip is
    // built anew from the JSON, which does not hold the OnBite event that was added in code.
    Actor again = MakeActor("AnimatorControllers/Biter", "Again");
    EXPECT_FALSE(ListsAll(record, again.anim->GetClips()));
    EXPECT_FALSE(again.anim->FindClip("Bite")->HasEvent("OnBite", 0.4f));
    Keep(record, again.anim->GetClips());
    EXPECT_EQ(record.size(), 1u) << "the gone clip's entry is dropped";
    EXPECT_TRUE(ListsAll(record, again.anim->GetClips()));
}

TEST(AnimPose, TracksMoveChildNodesByPathAndSpeedZeroHoldsThePose) {
    TestProcess proc;
    // A key is its time followed by the values: x, y, z for position, rotation in degrees and
    // scale, and x, y, z, w for a quaternion. So [1, 0, 0.7071068, 0, 0.7071068] is a turn of 90
    // degrees about y at 1 s. An empty path means the animated object itself.
    TextAssets::Register("AnimatorControllers/Wave", R"({
      "clips": [{"name": "Wave", "length": 1, "loop": false, "tracks": [
        {"path": "Body/Arm", "position": [[0, 0, 0, 0], [1, 2, 0, 0]], "rotation": [[0, 0, 0, 0], [1, 0, 160, 0]],
         "scale": [[0, 1, 1, 1], [1, 3, 1, 1]]},
        {"path": "Body", "quaternion": [[0, 0, 0, 0, 1], [1, 0, 0.7071068, 0, 0.7071068]]},
        {"path": "", "position": [[0, 0, 5, 0], [1, 0, 7, 0]]}]}],
      "states": [{"name": "Wave", "clip": "Wave"}]
    })");
    GameObject* go = GameObject::Create("Hero");
    GameObject* body = GameObject::Create("Body", go->transform());
    // The names and nesting form the paths the tracks use: Arm under Body is "Body/Arm".
    GameObject* arm = GameObject::Create("Arm", body->transform());
    auto* anim = go->AddComponent<Animator>();
    anim->SetController("AnimatorControllers/Wave");

    // Halfway through, each track is halfway between its two keys: x goes 0 to 2 and gives 1, the
    // arm's turn 0 to 160 gives 80, its scale 1 to 3 gives 2, the body's turn 0 to 90 gives 45,
    // and the root's height 5 to 7 gives 6.
    proc.StepSeconds(0.5f);
    Transform* a = arm->transform();
    EXPECT_NEAR(anim->GetCurrentStateTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(math::Approximately(a->localPosition(), Vector3{1, 0, 0})) << a->localPosition().x;
    EXPECT_NEAR(a->localEulerAngles().y, 80.0f, 0.05f);
    EXPECT_NEAR(a->localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body->transform()->localEulerAngles().y, 45.0f, 0.05f);
    EXPECT_NEAR(go->transform()->localPosition().y, 6.0f, 1e-3f);

    anim->speed = 0;
    arm->transform()->SetLocalScale(Vector3{9});  // frozen: the animator writes nothing, even over a change
    proc.StepSeconds(0.5f);
    EXPECT_NEAR(anim->GetCurrentStateTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(math::Approximately(a->localPosition(), Vector3{1, 0, 0}));
    EXPECT_NEAR(a->localScale().x, 9.0f, 1e-4f);

    anim->speed = 1;
    // The clock goes on from the held 0.5 s, so one more second passes the clip's length of 1. The
    // last keys are expected, not a pose beyond them and not the first keys again.
    proc.StepSeconds(1.0f);  // a clip that does not loop holds its last pose
    EXPECT_TRUE(math::Approximately(a->localPosition(), Vector3{2, 0, 0}));
    EXPECT_NEAR(a->localEulerAngles().y, 160.0f, 0.05f);
    EXPECT_NEAR(a->localScale().x, 3.0f, 1e-3f);
}

TEST(AnimPose, ANodeMovedByOthersIsPutBackAndAGoneNodeIsLeftOut) {
    // a position held at one value over three keys, a turn in y only, a fixed scale: sampled once
    // or in part, and still written again whenever someone else moved the node
    TestProcess proc;
    TextAssets::Register("AnimatorControllers/Hold", R"({
      "clips": [{"name": "Hold", "length": 1, "loop": true, "tracks": [
        {"path": "Body", "position": [[0, 1, 2, 3], [0.5, 1, 2, 3], [1, 1, 2, 3]],
         "rotation": [[0, 10, 0, 30], [1, 10, 90, 30]], "scale": [[0, 2, 2, 2]]},
        {"path": "Body/Arm", "position": [[0, 0, 0, 0], [1, 0, 4, 0]]}]}],
      "states": [{"name": "Hold", "clip": "Hold"}]
    })");
    GameObject* go = GameObject::Create("Hero");
    Transform* body = GameObject::Create("Body", go->transform())->transform();
    GameObject* arm = GameObject::Create("Arm", body);
    go->AddComponent<Animator>()->SetController("AnimatorControllers/Hold");
    // Compares position and scale exactly, because their keys hold one value and no blending
    // should disturb it. The rotation is compared by component with a small tolerance, so a
    // quaternion of opposite sign would fail although it means the same turn.
    auto expectPose = [&](float turn) {
        EXPECT_EQ(body->localPosition(), (Vector3{1, 2, 3}));
        EXPECT_EQ(body->localScale(), Vector3{2});
        const Quaternion want = glm::normalize(math::Euler({10, turn, 30}));
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(body->localRotation()[i], want[i], 1e-6f);
    };
    proc.StepFrames(30);
    // The y turn runs from 0 to 90 degrees in one second, so the angle is 90 times the clock: 45
    // degrees after 30 frames. The test ends after 41 frames, before the clip loops, so the clock
    // can be used without wrapping it.
    expectPose(90.0f * static_cast<float>(Time::time()));

    // The position and scale do not change over the clip, so an animator that wrote only when its
    // sampled value changed would leave these values standing.
    body->SetLocalPosition({9, 9, 9});
    body->SetLocalRotation(Quaternion{1, 0, 0, 0});
    body->SetLocalScale(Vector3{5});
    proc.StepFrames(1);
    expectPose(90.0f * static_cast<float>(Time::time()));

    Destroy(arm);  // a bound node goes: the rest plays on
    proc.StepFrames(10);
    expectPose(90.0f * static_cast<float>(Time::time()));
}

TEST(AnimStates, ReenabledAnimatorStartsOverInTheDefaultStateWithNoTriggerSet) {
    // a pooled monster comes back alive, not in its death state
    TestProcess proc;
    RegisterAttackData();
    Actor h = MakeActor("AnimatorControllers/Test");
    h.anim->SetTrigger("IsAttack");
    // Ten frames are about 0.17 s, far short of the attack's 1 second, so the exit time cannot
    // have led back to Idle yet.
    proc.StepFrames(10);
    ASSERT_EQ(h.anim->GetCurrentStateName(), "Attack");
    h.anim->SetTrigger("IsAttack");  // pending (no transition into the state it is in)
    h.go->SetActive(false);
    proc.StepFrames(2);
    h.go->SetActive(true);
    // Checked before a step is taken: switching the object on is itself enough to reset the state
    // and the triggers.
    EXPECT_EQ(h.anim->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(h.anim->GetTrigger("IsAttack"));
    // Drops the OnStart heard from the first attack, so that anything found below comes from after
    // the object was switched on again.
    h.rec->heard.clear();
    proc.StepFrames(5);
    EXPECT_EQ(h.anim->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(h.rec->heard.empty());
}

// Three events fall on time 0, so the callback acts on the first one while two are still to be
// sent in the same step. The expected counts tell what becomes of those two.
TEST(AnimEvents, CallbacksThatSwitchOffRebindOrDestroyTheirObjectAreSafe) {
    struct Case { const char* what; std::function<void(Actor&)> act; int heardAfter; };
    const Case cases[] = {
        {"deactivate", [](Actor& h) { h.go->SetActive(false); }, 1},
        {"rebind", [](Actor& h) { h.anim->Rebind(); }, 4},  // the rest of the step is dropped; it starts over
        {"set a trigger", [](Actor& h) { h.anim->SetTrigger("IsAttack"); }, 3},
        {"destroy", [](Actor& h) { Destroy(h.go); }, 3},  // gone at the end of the frame, after this step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestProcess proc;
        TextAssets::Register("AnimatorControllers/Burst", R"({
          "clips": [{"name": "Burst", "length": 1, "events": [
              {"time": 0, "function": "A"}, {"time": 0, "function": "B"}, {"time": 0, "function": "C"}]}],
          "states": [{"name": "Burst", "clip": "Burst"}],
          "transitions": [{"to": "Burst", "trigger": "IsAttack"}]
        })");
        Actor h = MakeActor("AnimatorControllers/Burst");
        // Kept outside the Recorder, because in the destroy case that component is gone when the
        // count is checked.
        std::vector<std::string> heard;
        bool done = false;
        std::function<void(const std::string&)> onHeard = [&](const std::string& n) {
            heard.push_back(n);
            // The action runs only on the first event. Without this flag the rebind case would
            // start over at each A and never get as far as B.
            if (!done) {
                done = true;
                c.act(h);
            }
        };
        // Must be set before the first step, which already delivers the events at time 0.
        h.rec->onHeard = &onHeard;
        proc.StepFrames(3);
        EXPECT_EQ(static_cast<int>(heard.size()), c.heardAfter);
    }
}

TEST(AnimData, BadControllersAndClipsAreReportedWithFileAndNameAndSkipped) {
    TestProcess proc;
    // The line breaks inside this text and the next one are part of the test, since expected
    // messages such as "Idle:4" and "Broken:5" count lines from the opening brace. Reflowing the
    // JSON changes those numbers.
    TextAssets::Register("Animations/Test/Idle", R"({"length": 1, "loop": true,
      "tracks": [{"path": "Body", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]},
                 {"path": "Body/Tail", "position": [[0, 0, 0, 0], [1, 0, 2, 0]]},
                 {"path": "Body", "scale": [[0, 1, 1]]}],
      "events": [{"time": 0.5}]})");
    TextAssets::Register("AnimatorControllers/Broken", R"({
      "clipFolder": "Animations/Test",
      "defaultState": "Sleep",
      "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Ghost", "clip": "Nothing"},
                 {"name": "Attack", "clip": "Idle", "speed": "fast"}],
      "transitions": [{"to": "Nowhere", "trigger": "IsGo"},
                      {"from": "Limbo", "to": "Idle", "trigger": "IsIdle"},
                      {"to": "Attack", "trigger": "IsAttack"}],
      "layers": []
    })");
    // The comma after the only state makes the closing bracket on the fourth line a parse error,
    // and that is the line the message must give.
    TextAssets::Register("AnimatorControllers/Unreadable", "{\n  \"states\": [\n    {\"name\": \"Idle\",\n  ]\n}");

    GameObject* go = GameObject::Create("Hero");
    // Body exists but has no Tail below it, so one track finds its node and the other is reported.
    GameObject::Create("Body", go->transform());
    auto* anim = go->AddComponent<Animator>();
    auto* rec = go->AddComponent<Recorder>();
    (void)rec;
    anim->SetController("AnimatorControllers/Broken");
    proc.StepFrames(2);

    const char* expected[] = {
        "AnimatorControllers/Broken: controller 'Broken': state 'Ghost' names a missing clip 'Nothing'",
        "AnimatorControllers/Broken: controller 'Broken': default state 'Sleep' is missing; starting in 'Idle'",
        "AnimatorControllers/Broken: controller 'Broken': transition on 'IsGo' to a missing state 'Nowhere' skipped",
        "AnimatorControllers/Broken: controller 'Broken': transition to 'Idle' from a missing state 'Limbo' skipped",
        "AnimatorControllers/Broken:5: controller 'Broken': state 'Attack' field 'speed'",
        "AnimatorControllers/Broken:9: controller 'Broken': field 'layers' is unknown",
        "Animations/Test/Idle: clip 'Idle': track 'Body/Tail' names no node under 'Hero'",
        "Animations/Test/Idle:4: clip 'Idle': track 'Body' field 'scale'",
        "Animations/Test/Idle:5: clip 'Idle': an event is",
    };
    for (const char* e : expected) EXPECT_TRUE(Log::Contains(e)) << e;

    // what was sound still works
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    // The sound position track rises by 1 per second, so two frames give 2/60, even though another
    // track for the same node was refused.
    EXPECT_NEAR(go->transform()->Find("Body")->localPosition().y, 2.0f / 60.0f, 1e-3f);
    // Only the speed field of this state was refused. The state itself stays and can be entered.
    anim->SetTrigger("IsAttack");
    proc.StepFrames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack");
    anim->SetTrigger("IsNope");
    EXPECT_TRUE(Log::Contains("controller 'Broken': no trigger 'IsNope' (set on 'Hero')"));

    // reported once, however many objects use the data
    Log::ClearRecent();
    // Same name and same children as the first object, so a repeated report would read exactly
    // alike.
    GameObject* other = GameObject::Create("Hero");
    GameObject::Create("Body", other->transform());
    other->AddComponent<Animator>()->SetController("AnimatorControllers/Broken");
    proc.StepFrames(2);
    EXPECT_FALSE(Log::Contains("Body/Tail"));

    // a file that does not parse names its line; the animator plays nothing and nothing breaks
    Log::ClearRecent();
    GameObject* ugo = GameObject::Create("Hero");
    // Built by hand because MakeActor expects SetController to succeed, and here both calls must
    // fail.
    Actor u{ugo, ugo->AddComponent<Animator>(), ugo->AddComponent<Recorder>()};
    EXPECT_FALSE(u.anim->SetController("AnimatorControllers/Test"));  // not registered in this test
    EXPECT_TRUE(Log::Contains("no animator controller 'AnimatorControllers/Test'"));
    EXPECT_FALSE(u.anim->SetController("AnimatorControllers/Unreadable"));
    EXPECT_TRUE(Log::Contains("AnimatorControllers/Unreadable:4"));
    // With no controller loaded, the trigger, the rebind and the steps must simply do nothing. The
    // state name is then empty, the clip list is empty and AddEvent gives false.
    u.anim->SetTrigger("IsIdle");
    u.anim->Rebind();
    proc.StepFrames(2);
    EXPECT_EQ(u.anim->GetCurrentStateName(), "");
    EXPECT_TRUE(u.anim->GetClips().empty());
    EXPECT_FALSE(u.anim->AddEvent("Idle", "OnStart", 0));
}

TEST(AnimData, EventWithoutReceiverIsReportedOnce) {
    TestProcess proc;
    TextAssets::Register("AnimatorControllers/Shout", R"({
      "clips": [{"name": "Shout", "length": 0.25, "loop": true, "events": [{"time": 0.1, "function": "OnShout"}]}],
      "states": [{"name": "Shout", "clip": "Shout"}]
    })");
    MakeActor("AnimatorControllers/Shout");
    // One second of a 0.25 s loop sends the event about four times, at 0.1, 0.35, 0.6 and 0.85 s,
    // and yet one line is expected.
    proc.StepSeconds(1);
    int lines = 0;
    for (const auto& l : Log::Recent()) lines += l.find("event 'OnShout' has no receiver on 'Hero'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Log::Contains("AnimatorControllers/Shout: clip 'Shout': event 'OnShout' has no receiver"));
}

TEST(AnimData, AnimatorFromPrefabDataLoadsItsControllerAndCopiesKeepIt) {
    TestProcess proc;
    RegisterAttackData();
    TextAssets::Register("Prefabs/Test/Hero", R"({"name": "Hero", "components": [
        {"type": "Animator", "controller": "AnimatorControllers/Test", "speed": 2}]})");
    GameObject* go = InstantiatePath("Prefabs/Test/Hero");
    ASSERT_NE(go, nullptr);
    auto* anim = go->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->controllerPath(), "AnimatorControllers/Test");
    EXPECT_FLOAT_EQ(anim->speed, 2.0f);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    GameObject* copy = Instantiate(go);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // The copy shares the controller, but its current state and triggers are its own, as the
    // trigger set below moves only the copy.
    EXPECT_EQ(copied->runtimeAnimatorController(), anim->runtimeAnimatorController());
    EXPECT_FLOAT_EQ(copied->speed, 2.0f);
    copied->SetTrigger("IsAttack");
    proc.StepFrames(1);
    EXPECT_EQ(copied->GetCurrentStateName(), "Attack");
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
}

TEST(AnimData, EveryClipAndControllerUnderAssetsLoadsWithoutErrors) {
    namespace fs = std::filesystem;
    TestProcess proc;
    std::string root = Paths::AssetDir();
    for (const char* dir : {"Animations", "AnimatorControllers"}) {
        fs::path base = fs::path(root) / dir;
        // A folder that does not exist is passed over, since the directory iterator would throw on
        // it.
        if (!fs::exists(base)) continue;
        for (const auto& e : fs::recursive_directory_iterator(base)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            // Turns the file into the path Resources expects, relative to the asset root and
            // without extension: Animations/Test/Idle.json becomes Animations/Test/Idle.
            std::string rel = fs::relative(e.path(), root).replace_extension("").string();
            // Cleared for each file, so that a message found below belongs to the file just
            // loaded.
            Log::ClearRecent();
            bool loaded = std::string(dir) == "Animations" ? Resources::Load<AnimationClip>(rel) != nullptr
                                                           : Resources::Load<AnimatorController>(rel) != nullptr;
            EXPECT_TRUE(loaded) << rel;
            // A load can succeed and still report skipped parts, so the log is checked too. rfind
            // with position 0 matches only at the start of the line.
            for (const auto& line : Log::Recent())
                if (line.rfind("[error]", 0) == 0 || line.rfind("[warning]", 0) == 0) ADD_FAILURE() << rel << ": " << line;
        }
    }
}

TEST(AnimPose, TheSamplerIsSafeForAnyTime) {
    // Times before the first key give the first value and times after the last key give the last
    // one. In between the value is blended: 0.25 lies halfway between the keys at 0 and 0.5, so x
    // is 0.5. NaN is expected to give the first value.
    const std::vector<Vector3Key> keys = {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {2, 0, 0}}};
    const std::vector<QuaternionKey> turns = {{0, Quaternion{1, 0, 0, 0}}, {1, math::Euler({0, 90, 0})}};
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float t;
        float x;  // the sampled x
    };
    for (const Case& c : {Case{std::nanf(""), 0}, Case{-inf, 0}, Case{-1e30f, 0}, Case{0.25f, 0.5f}, Case{1e30f, 2},
                          Case{inf, 2}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(AnimationClip::Sample(keys, c.t).x, c.x);
        Quaternion q = AnimationClip::Sample(turns, c.t);
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.y));
    }
}

TEST(AnimData, SpeedsAndTimesThatAreNotFiniteAreRefusedAndNothingRunsAway) {
    TestProcess proc;
    // 1e39 fits in a double but is beyond the largest float, about 3.4e38. It parses as a valid
    // number and would become infinity only when stored as a float, so it has to be caught on the
    // way in.
    TextAssets::Register("Animations/Test/Walk", R"({"name": "Walk", "length": 1, "loop": true,
      "tracks": [{"path": "Body", "position": [[0, 0, 0, 0], [1, 0, 1, 0], [1e39, 5, 5, 5]]}],
      "events": [{"time": 1e39, "function": "OnEnd"}, {"time": 0.5, "function": "OnMiddle"}]})");
    TextAssets::Register("Animations/Test/Long", R"({"name": "Long", "length": 1e39})");
    TextAssets::Register("AnimatorControllers/Fast", R"({
      "clipFolder": "Animations/Test",
      "states": [{"name": "Walk", "clip": "Walk", "speed": 1e39}, {"name": "Long", "clip": "Long"}],
      "transitions": [{"to": "Long", "trigger": "IsLong", "exitTime": 1e39}]
    })");
    // 1e400 is too large even for a double, so this text fails as a whole, while the others lose
    // only the fields concerned.
    TextAssets::Register("AnimatorControllers/Overflow", R"({"states": [{"name": "A", "speed": 1e400}]})");
    TextAssets::Register("Prefabs/Test/Runner", R"({"name": "Runner", "children": [{"name": "Body"}],
      "components": [{"type": "Animator", "controller": "AnimatorControllers/Fast", "speed": 1e39}]})");

    GameObject* go = InstantiatePath("Prefabs/Test/Runner");
    ASSERT_NE(go, nullptr);
    auto* anim = go->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    // Gives the valid OnMiddle event a receiver.
    go->AddComponent<Recorder>();
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);  // refused from the data, the default kept
    for (const char* e : {"speed 1e+39 is not a finite number", "field 'speed' is unknown or of the wrong kind",
                          "'length' must be a finite number", "track 'Body' field 'position'",
                          "an event is {\"time\": seconds", "field 'exitTime' is unknown or of the wrong kind"})
        EXPECT_TRUE(Log::Contains(e)) << e;
    // the state's speed was refused (1 kept): half a second is half a second
    proc.StepFrames(30);
    EXPECT_NEAR(anim->GetCurrentStateTime(), 0.5f, 0.02f);
    // a rate set in code that overflows holds the pose with one message
    Log::ClearRecent();
    // Infinity is not a finite rate to begin with, while the largest float still is one. For both,
    // the clip time and the pose must stay finite. The message is looked for after the loop, so
    // either rate may have caused it.
    for (float s : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()}) {
        anim->speed = s;
        proc.StepFrames(3);
        EXPECT_TRUE(std::isfinite(anim->GetCurrentStateTime()));
        EXPECT_TRUE(std::isfinite(go->transform()->Find("Body")->localPosition().y));
    }
    EXPECT_TRUE(Log::Contains("is not a finite rate; the animator holds"));
    // a number past a double's range is a clear error, not an abort
    InstallAnimLoaders();
    EXPECT_EQ(Resources::Load<AnimatorController>("AnimatorControllers/Overflow"), nullptr);
    EXPECT_TRUE(Log::Contains("AnimatorControllers/Overflow"));
}
