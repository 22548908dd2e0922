/*
 * Runs timed calls, coroutines and tweens in a headless process and checks what they have done
 * after a known span of frames or seconds. A test makes a TestProcess, creates objects, starts the
 * work and then steps the process, which is what lets time pass. A frame lasts 1/60 s, so checks
 * on timing tend to sit a few frames before and after the moment in question. Counters in the
 * components and in captured locals record what ran, so those locals have to outlive the work that
 * writes to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// The strings given to Invoke and InvokeRepeating are the method names listed in BB_MESSAGES, so a
// renamed method must change in both places.
class Caller : public Component {
public:
    void Tick() { ++ticks; }
    void Once() { ++once; }
    // Cancels from inside its own call. A call that came after the cancel would still raise the
    // count, so the test would see 4 instead of 3.
    void StopAfterThree() { if (++stops >= 3) CancelInvoke("StopAfterThree"); }
    BB_MESSAGES(Caller, Component, BB_MSG(Caller, Tick), BB_MSG(Caller, Once), BB_MSG(Caller, StopAfterThree))
    int ticks = 0, once = 0, stops = 0;
};
}  // namespace

TEST(Invoke, DelayedRepeatingAndCancelledCalls) {
    TestProcess proc;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    // Due at 0.5 s and looked at after 0.45 s and 0.55 s: three frames of margin on either side
    // keep float rounding out of the result.
    c->Invoke("Once", 0.5f);
    c->InvokeRepeating("Tick", 0.0f, 0.25f);
    EXPECT_TRUE(c->IsInvoking("Once"));
    proc.StepSeconds(0.45f);
    EXPECT_EQ(c->once, 0);
    proc.StepSeconds(0.1f);
    EXPECT_EQ(c->once, 1);
    EXPECT_FALSE(c->IsInvoking("Once"));
    proc.StepSeconds(0.45f);  // 1.0 s in total: calls at 0, .25, .5, .75, 1.0
    EXPECT_EQ(c->ticks, 5);
    c->CancelInvoke("Tick");
    // Without a name the question covers every pending call: Once has run and Tick was just
    // cancelled, so nothing is left.
    EXPECT_FALSE(c->IsInvoking());
    proc.StepSeconds(1.0f);
    EXPECT_EQ(c->ticks, 5);
}

TEST(Invoke, AnIntervalShorterThanAFrameRunsOncePerFrame) {
    // a warning strip that fills one step per call must be seen filling, not jump in one frame
    TestProcess proc;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    // A frame of 1/60 s spans about 55 of these intervals. Catching up on them all would give some
    // 555 calls in ten frames; the rule is at most one call a frame, hence 10.
    c->InvokeRepeating("Tick", 0.0f, 0.0003f);
    proc.StepFrames(10);
    EXPECT_EQ(c->ticks, 10);
}

TEST(Invoke, ACallCanCancelItselfAndCallsStopWithTheirComponent) {
    TestProcess proc;
    GameObject* g = GameObject::Create("C");
    auto* c = g->AddComponent<Caller>();
    // One second has room for about ten calls at this interval, so a count of 3 can only come from
    // the cancel in the third.
    c->InvokeRepeating("StopAfterThree", 0.0f, 0.1f);
    proc.StepSeconds(1.0f);
    EXPECT_EQ(c->stops, 3);
    int calls = 0;
    // This form takes a callable, so its name needs no entry in BB_MESSAGES.
    c->InvokeRepeating("Lambda", [&] { ++calls; }, 0.0f, 0.1f);
    g->SetActive(false);  // calls keep running on an inactive object
    proc.StepSeconds(0.25f);
    // Calls fall due at 0, 0.1 and 0.2 s; asking for two leaves room for one that slips past the
    // last frame.
    EXPECT_GE(calls, 2);
    Destroy(g);
    // The destruction gets a frame to take effect before the count is sampled; what follows must
    // not raise it.
    proc.StepFrames(1);
    int after = calls;
    proc.StepSeconds(0.5f);
    EXPECT_EQ(calls, after);
}

namespace {
class Spinner : public Component {
public:
    // Two waits in a row: speed is 10 until 0.8 s of scaled time, then 1, and stopped is set at
    // 1.2 s.
    Routine Spin() {
        speed = 10;
        co_await WaitForSeconds{0.8f};
        speed = 1;
        co_await WaitForSeconds{0.4f};
        stopped = true;
    }
    // Counts before it waits, so the count is one ahead of the frames stepped since the start.
    Routine Frames() {
        for (;;) { ++frames; co_await NextFrame{}; }
    }
    // Sets its flag only once Inner has run to its end, so outerDone implies innerDone.
    Routine Outer() {
        co_await Inner();
        outerDone = true;
    }
    Routine Inner() {
        co_await WaitForSeconds{0.5f};
        innerDone = true;
    }
    float speed = 0;
    bool stopped = false, innerDone = false, outerDone = false;
    int frames = 0;
};
}  // namespace

TEST(Routines, WaitsFollowTheTimeScale) {
    struct Case { float scale; float secondsUntilSlow; };
    // StepSeconds counts unscaled time: at half speed the 0.8 s wait takes 0.8 / 0.5 = 1.6 s of
    // stepping.
    for (Case cs : {Case{1.0f, 0.8f}, Case{0.5f, 1.6f}}) {
        TestProcess proc;
        auto* s = GameObject::Create("S")->AddComponent<Spinner>();
        Time::SetTimeScale(cs.scale);
        s->StartCoroutine(s->Spin());
        EXPECT_EQ(s->speed, 10);  // runs at once up to its first wait
        // Stops 0.05 s short of the change; the next step of 0.1 s ends 0.05 s beyond it.
        proc.StepSeconds(cs.secondsUntilSlow - 0.05f);
        EXPECT_EQ(s->speed, 10) << "scale " << cs.scale;
        proc.StepSeconds(0.1f);
        EXPECT_EQ(s->speed, 1) << "scale " << cs.scale;
        // The second wait is half as long as the first. At scale 0.5 the steps add up to 1.55 +
        // 0.1 + 0.85 = 2.5 s, just over the 2.4 s both waits need.
        proc.StepSeconds(cs.secondsUntilSlow / 2 + 0.05f);
        EXPECT_TRUE(s->stopped) << "scale " << cs.scale;
    }
    TestProcess proc;
    auto* s = GameObject::Create("S")->AddComponent<Spinner>();
    Time::SetTimeScale(0.0f);
    s->StartCoroutine(s->Spin());
    s->StartCoroutine(s->Frames());
    proc.StepSeconds(5.0f);
    EXPECT_EQ(s->speed, 10);       // scaled waits stand still
    // One count at the start and one for each of the 5 * 60 frames.
    EXPECT_EQ(s->frames, 1 + 300);  // frame waits do not
}

TEST(Routines, StopOnDeactivateDestroyAndStopAll) {
    TestProcess proc;
    GameObject* g = GameObject::Create("S");
    auto* s = g->AddComponent<Spinner>();
    s->StartCoroutine(s->Frames());
    proc.StepFrames(3);
    // One count from the start itself, then one a frame.
    EXPECT_EQ(s->frames, 4);
    g->SetActive(false);
    g->SetActive(true);
    proc.StepFrames(3);
    EXPECT_EQ(s->frames, 4);  // deactivation ended it
    // Starting runs the body up to its first wait, so even a coroutine stopped straight away
    // leaves its mark: frames goes from 4 to 5 here, and Spin below still sets speed to 10.
    RoutineHandle h = s->StartCoroutine(s->Frames());
    s->StopCoroutine(h);
    s->StartCoroutine(s->Spin());
    s->StopAllCoroutines();
    // Longer than the 0.8 s after which Spin would have set speed to 1, so a coroutine that
    // survived StopAllCoroutines would show.
    proc.StepSeconds(2.0f);
    EXPECT_EQ(s->frames, 5);
    EXPECT_EQ(s->speed, 10);
}

TEST(Routines, AwaitingAnotherRoutine) {
    TestProcess proc;
    auto* s = GameObject::Create("S")->AddComponent<Spinner>();
    s->StartCoroutine(s->Outer());
    proc.StepSeconds(0.4f);
    EXPECT_FALSE(s->innerDone);
    proc.StepSeconds(0.2f);
    EXPECT_TRUE(s->innerDone);
    // The outer routine may resume a frame after the inner one ends, so it is checked only after
    // one more step.
    proc.StepFrames(1);
    EXPECT_TRUE(s->outerDone);
}

TEST(Tweens, DurationEaseAndCompletion) {
    TestProcess proc;
    GameObject* g = GameObject::Create("T");
    int done = 0;
    DOMove(g->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    proc.StepSeconds(0.5f);
    // Halfway through a linear move. The tolerance is a little over one frame's travel, 10 / 60 =
    // 0.17.
    EXPECT_NEAR(g->transform()->position().x, 5.0f, 0.2f);
    EXPECT_EQ(done, 0);
    proc.StepSeconds(0.55f);
    // The last step lands on the end value itself, although 1.05 s have been stepped for a move of
    // 1 s.
    EXPECT_FLOAT_EQ(g->transform()->position().x, 10.0f);
    EXPECT_EQ(done, 1);
    // Another second shows that the completion is not repeated and that the finished tween is no
    // longer counted.
    proc.StepSeconds(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(DOTween::ActiveCount(), 0);
}

// Moves and scales keep their ends in the tween; they must go exactly as a tween through
// callbacks goes, with delays, relative ends, loops and eases.
TEST(Tweens, TransformTweensGoLikeCallbackTweens) {
    TestProcess proc;
    GameObject* parent = GameObject::Create("P");
    // The offset and the scale make world and local values differ: a child at local (1, 2, 3) sits
    // at world (5, 4, 6). A tween that mixed the two spaces would part from its twin.
    parent->transform()->SetPosition({3, 0, 0});
    parent->transform()->SetLocalScale(Vector3{2});
    // Makes two objects with the same parent and the same local pose: A is moved by the built-in
    // tween, B by getter and setter callbacks.
    auto pair = [&](const char* name) {
        GameObject* a = GameObject::Create(std::string(name) + "A");
        GameObject* b = GameObject::Create(std::string(name) + "B");
        for (GameObject* g : {a, b}) {
            g->transform()->SetParent(parent->transform(), false);
            g->transform()->SetLocalPosition({1, 2, 3});
        }
        return std::pair{a->transform(), b->transform()};
    };
    auto [moveA, moveB] = pair("Move");
    auto [localA, localB] = pair("Local");
    auto [scaleA, scaleB] = pair("Scale");
    // Both twins get the same settings, so the way the value is read and written is the only
    // difference left.
    auto setUp = [](Tween t) { t.SetDelay(0.1f).SetRelative(true).SetLoops(3, LoopType::Yoyo).SetEase(Ease::InOutQuad); };
    setUp(DOMove(moveA, {4, 0, -2}, 0.4f));
    setUp(DOTween::To([moveB] { return moveB->position(); }, [moveB](Vector3 v) { moveB->SetPosition(v); }, {4, 0, -2}, 0.4f)
              .SetTarget(moveB));
    setUp(DOLocalMove(localA, {0, 5, 0}, 0.3f));
    setUp(DOTween::To([localB] { return localB->localPosition(); }, [localB](Vector3 v) { localB->SetLocalPosition(v); },
                      {0, 5, 0}, 0.3f)
              .SetTarget(localB));
    setUp(DOScale(scaleA, 1.5f, 0.25f));
    setUp(DOTween::To([scaleB] { return scaleB->localScale(); }, [scaleB](Vector3 v) { scaleB->SetLocalScale(v); },
                      Vector3{1.5f}, 0.25f)
              .SetTarget(scaleB));
    // The longest pair needs 0.1 + 3 * 0.4 = 1.3 s, or 78 frames; a hundred frames let all six
    // tweens finish.
    for (int f = 0; f < 100; ++f) {
        proc.StepFrames(1);
        // Compared for exact equality on every frame, so both paths must do the same arithmetic
        // and not merely end in the same place.
        ASSERT_EQ(moveA->position(), moveB->position()) << f;
        ASSERT_EQ(localA->localPosition(), localB->localPosition()) << f;
        ASSERT_EQ(scaleA->localScale(), scaleB->localScale()) << f;
    }
    EXPECT_EQ(DOTween::ActiveCount(), 0);
    // An odd number of yoyo loops goes out, back and out again, so the object does not return to
    // its start.
    EXPECT_NE(moveA->localPosition(), (Vector3{1, 2, 3})) << "three yoyo loops end at the far end";

    // a move whose transform is gone ends with it, as any tween linked to its object
    GameObject* gone = GameObject::Create("Gone");
    DOMove(gone->transform(), {1, 1, 1}, 1.0f);
    Destroy(gone);
    proc.StepFrames(2);
    EXPECT_EQ(DOTween::ActiveCount(), 0);
}

TEST(Tweens, ATweenEndsOnTheFrameItsTimeIsUp) {
    // sixty frames of 1/60 s sum to a hair under a second as floats; the tween still ends on the 60th
    for (const float seconds : {1.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(seconds);
        TestProcess proc;
        GameObject* g = GameObject::Create("T");
        int done = 0;
        DOMove(g->transform(), {10, 0, 0}, seconds).SetEase(Ease::Linear).OnComplete([&] { ++done; });
        // Adding a half before the cast rounds to the nearest frame: 0.5 s gives 30. The tween
        // must be unfinished after 29 frames and done after the 30th.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        proc.StepFrames(frames - 1);
        EXPECT_EQ(done, 0);
        proc.StepFrames(1);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(g->transform()->position().x, 10.0f);
    }
}

TEST(Tweens, SequenceRunsItemsAndCallbacksInOrder) {
    TestProcess proc;
    GameObject* g = GameObject::Create("T");
    std::vector<std::string> log;
    Tween seq = DOTween::Sequence();
    seq.Append(DOMoveX(g->transform(), 1, 0.2f).OnComplete([&] { log.push_back("first"); }))
        .AppendCallback([&] { log.push_back("cb"); })
        .AppendInterval(0.3f)
        .Append(DOMoveX(g->transform(), 3, 0.2f))
        .OnComplete([&] { log.push_back("done"); });
    // Items add up as 0.2 + 0.3 + 0.2; callbacks take no time.
    EXPECT_NEAR(seq.Duration(), 0.7f, 1e-5f);
    // At 0.25 s the first move is over and the interval runs until 0.5 s, so x rests at 1.
    proc.StepSeconds(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "cb"}));
    EXPECT_FLOAT_EQ(g->transform()->position().x, 1.0f);
    proc.StepSeconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "cb", "done"}));
    EXPECT_FLOAT_EQ(g->transform()->position().x, 3.0f);
}

TEST(Tweens, EndlessLoopKillByTargetAndTimeScale) {
    TestProcess proc;
    GameObject* g = GameObject::Create("T");
    int completes = 0;
    // With -1 loops the tween has no last loop, so OnComplete must stay silent through the roughly
    // twenty loops of the next ten seconds.
    Tween t = DOScale(g->transform(), 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    proc.StepSeconds(10.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    Time::SetTimeScale(0.0f);
    Vector3 frozen = g->transform()->localScale();
    proc.StepSeconds(1.0f);
    EXPECT_EQ(g->transform()->localScale(), frozen);
    // Kill finds tweens by their target, which DOScale set to the transform, and returns how many
    // it ended.
    EXPECT_EQ(DOTween::Kill(g->transform()), 1);
    EXPECT_FALSE(t.IsActive());
    // a tween whose target is destroyed goes quietly
    Time::SetTimeScale(1.0f);
    GameObject* h = GameObject::Create("H");
    Tween u = DOMove(h->transform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++completes; });
    Destroy(h);
    // Twice the tween's length, so a completion that still fired for the destroyed target would be
    // counted.
    proc.StepSeconds(2.0f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST(Tweens, KillWithCompleteJumpsToTheEnd) {
    TestProcess proc;
    float v = 0;
    int done = 0;
    Tween t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 4.0f, 2.0f).OnComplete([&] { ++done; });
    proc.StepFrames(1);
    // Kill(true) writes the end value and runs OnComplete, though only one frame of the two
    // seconds has passed.
    t.Kill(true);
    EXPECT_FLOAT_EQ(v, 4.0f);
    EXPECT_EQ(done, 1);
    Tween p = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 0.0f, 1.0f);
    p.Pause();
    // Paused for longer than its whole length, yet the value stays at 4; after Play the tween
    // still needs its full second.
    proc.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(v, 4.0f);
    p.Play();
    proc.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(Tweens, AChainStartedFromOnCompleteAdvancesOneLinkPerFrame) {
    // the camera push is ten very short tweens, each started by the previous one's end
    TestProcess proc;
    GameObject* g = GameObject::Create("T");
    // take slots so the chain's tweens land both above and below the running one
    for (int i = 0; i < 4; ++i) DOTween::Virtual(0, 1, 0.001f, [](float) {});
    // These tweens are shorter than a frame, so two frames are enough to end them.
    proc.StepFrames(2);
    int links = 0;
    // The lambda starts its successor through a reference to itself, so this variable must outlive
    // the chain.
    std::function<void()> next = [&] {
        // Three of these 0.005 s tweens would fit into one frame, yet a tween started by a
        // completion waits for the next one. That makes links equal to the frames stepped, up to
        // the limit of five.
        if (++links < 5) DOLocalMoveX(g->transform(), static_cast<float>(links), 0.005f).OnComplete(next);
    };
    DOLocalMoveX(g->transform(), 0.0f, 0.005f).OnComplete(next);
    proc.StepFrames(1);
    EXPECT_EQ(links, 1);
    proc.StepFrames(3);
    EXPECT_EQ(links, 4);
}

// Each loop of a looping sequence runs its end: the callback at the end and the completion of the
// last child ran only on the last loop (3 loops gave 1 call, an endless loop none).
TEST(Tweens, EveryLoopOfASequenceRunsItsEnd) {
    struct Case {
        int loops;
        float seconds;
        int ends;  // callbacks at the end expected after `seconds`
    };
    // A loop lasts 0.5 s, so ends fall at 0.5, 1.0, 1.5 and so on: three loops are over by 2.0 s,
    // an endless sequence has had four ends by 2.1 s, none has come by 0.3 s and one by 0.6 s.
    for (const Case c : {Case{3, 2.0f, 3}, Case{-1, 2.1f, 4}, Case{2, 0.3f, 0}, Case{-1, 0.6f, 1}}) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << ", " << c.seconds << " s");
        TestProcess proc;
        GameObject* g = GameObject::Create("T");
        int starts = 0, ends = 0, childDone = 0;
        DOTween::Sequence()
            .AppendCallback([&] { ++starts; })
            .Append(DOMoveX(g->transform(), 1, 0.5f).OnComplete([&] { ++childDone; }))
            .AppendCallback([&] { ++ends; })
            .SetLoops(c.loops);
        proc.StepSeconds(c.seconds);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(childDone, c.ends);
        // A loop that has begun but not ended adds one start: four ends of the endless sequence
        // mean five starts. A finite sequence never starts more often than its loop count.
        EXPECT_EQ(starts, c.loops > 0 ? std::min(c.loops, c.ends + 1) : c.ends + 1);
    }
}

// Tweens without a target outlived their object and their scene: a setter ran on after the scene
// was unloaded, an endless sequence of a destroyed object kept going.
TEST(Tweens, TweensEndWithWhatTheyAreLinkedTo) {
    TestProcess proc;
    SceneManager::RegisterBuilder("Next", [] {});
    GameObject* box = GameObject::Create("Box");
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    int loose = 0, owned = 0, kept = 0, killed = 0;
    // Given no target of its own; the sequence takes its link from the tween inside it.
    Tween endless = DOTween::Sequence().Append(DOScale(box->transform(), 2.0f, 0.2f)).SetLoops(-1);
    // With no target at all, this one belongs to the scene it was made in.
    Tween looseSetter = DOTween::Virtual(0, 1, 10, [&](float) { ++loose; }).OnKill([&] { ++killed; });
    Tween ownedSetter = DOTween::Virtual(0, 1, 10, [&](float) { ++owned; }).SetTarget(box);
    // The target is a transform here and a GameObject above; either links the tween to the object.
    Tween keptSetter = DOTween::Virtual(0, 1, 10, [&](float) { ++kept; }).SetTarget(keeper->transform());
    Tween keptSequence = DOTween::Sequence().Append(DOMoveX(keeper->transform(), 1, 0.2f)).SetLoops(-1);
    proc.StepFrames(2);

    Destroy(box);
    proc.StepFrames(2);
    EXPECT_FALSE(endless.IsActive()) << "its only target is gone";
    EXPECT_FALSE(ownedSetter.IsActive());
    EXPECT_TRUE(looseSetter.IsActive()) << "still in its scene";

    SceneManager::LoadScene("Next");
    proc.StepFrames(1);
    // Sampled after the frame that carries out the load, so that a last update before the unload
    // is not held against the tween.
    const int looseAtUnload = loose;
    proc.StepFrames(30);
    EXPECT_FALSE(looseSetter.IsActive());
    EXPECT_EQ(loose, looseAtUnload);
    EXPECT_EQ(killed, 1) << "killed, so its OnKill ran";
    EXPECT_TRUE(keptSetter.IsActive()) << "linked to an object kept across loads";
    EXPECT_TRUE(keptSequence.IsActive());
    const int keptBefore = kept;
    proc.StepFrames(2);
    // The handle being active is not enough; the setter must really be called.
    EXPECT_GT(kept, keptBefore);
}

// A callback may kill its own tween or sequence while it runs.
TEST(Tweens, CallbacksMayKillTheirOwnTween) {
    TestProcess proc;
    int updates = 0, calls = 0;
    // Declared before it is assigned, because the callback captures the handle by reference and
    // kills through it.
    Tween t;
    t = DOTween::Virtual(0, 1, 1, [](float) {}).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    Tween s;
    s = DOTween::Sequence().AppendInterval(0.1f).AppendCallback([&] {
        ++calls;
        s.Kill();
    });
    s.SetLoops(-1);
    // Twenty frames are 0.33 s, time for three loops of the 0.1 s sequence, so a kill that failed
    // would show as more than one call.
    proc.StepFrames(20);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DOTween::ActiveCount(), 0);
}
