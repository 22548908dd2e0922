/*
 * Checks in what order an Event calls its handlers and how they leave it: by receiver and method,
 * by function, by id, or because their owner was destroyed. Handlers append to the shared g_calls
 * or to a test's own containers, and the test compares the exact sequence after raising. g_calls
 * outlives each test, so a test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "platform/headless/TestProcess.h"

using eng::Event;

namespace {
std::vector<std::string> g_calls;
struct Listener {
    std::string id;
    // Used only by the handlers that call back into the event; it may stay null for a listener
    // that just has OnValue added.
    Event<int>* ev = nullptr;
    void OnValue(int v) { g_calls.push_back(id + ":" + std::to_string(v)); }
    // Takes itself out while the event is still in the middle of calling its handlers.
    void RemoveSelf(int) { g_calls.push_back(id + ":rm"); ev->Remove(this, &Listener::RemoveSelf); }
    void RaiseAgain(int v) {
        g_calls.push_back(id + ":outer" + std::to_string(v));
        // The countdown ends the recursion: Raise(1) logs outer1, raises 0, logs outer0 and stops.
        if (v > 0) ev->Raise(v - 1);
    }
};
void Free(int v) { g_calls.push_back("free:" + std::to_string(v)); }
}  // namespace

TEST(Event, OrderDuplicatesAndRemovalOfTheMostRecent) {
    g_calls.clear();
    Event<int> ev;
    ev.Raise(1);  // no handlers: nothing
    Listener a{"a"}, b{"b"};
    ev.Add(&a, &Listener::OnValue);
    ev.Add(&b, &Listener::OnValue);
    ev.Add(&a, &Listener::OnValue);  // twice: runs twice
    ev.Add(&Free);
    ev.Raise(7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:7", "b:7", "a:7", "free:7"}));
    g_calls.clear();
    ev.Remove(&a, &Listener::OnValue);  // takes the later one out
    ev.Remove(&Free);
    ev.Remove(&b, &Listener::RaiseAgain);  // never added: nothing
    ev.Raise(2);
    // Taking out the earlier of the two equal entries would have given b:2 before a:2.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:2", "b:2"}));
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(Event, RaiseWalksASnapshotAndNestedRaisesRunAtOnce) {
    g_calls.clear();
    Event<int> ev;
    Listener a{"a", &ev}, b{"b", &ev};
    ev.Add(&a, &Listener::RemoveSelf);
    ev.Add(&b, &Listener::OnValue);
    ev.Raise(1);
    ev.Raise(2);
    // The second handler still gets 1 although the one before it left during that raise, and the
    // raise of 2 finds only the second.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:rm", "b:1", "b:2"}));
    g_calls.clear();
    Event<int> ev2;
    Listener c{"c", &ev2};
    ev2.Add(&c, &Listener::RaiseAgain);
    ev2.Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:outer1", "c:outer0"}));
}

namespace {
// A scene object that listens.
struct Hearer : eng::Component {
    // Points at a vector owned by the test, so the values can still be read after the component is
    // gone.
    std::vector<int>* got = nullptr;
    void OnValue(int v) { got->push_back(v); }
};
}  // namespace

// A handler of a destroyed object used to be called on freed memory: it is skipped, then dropped.
TEST(Event, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
    eng::TestProcess proc;
    Event<int> ev;
    std::vector<int> gone, stays, lambda;
    auto* a = eng::GameObject::Create("A")->AddComponent<Hearer>();
    auto* b = eng::GameObject::Create("B")->AddComponent<Hearer>();
    a->got = &gone;
    b->got = &stays;
    ev.Add(a, &Hearer::OnValue);
    ev.Add(b, &Hearer::OnValue);
    ev.Add(a, [&lambda](int v) { lambda.push_back(v); });  // a lambda owned by A
    ev.Raise(1);
    // The pointer dangles from here on, so the checks below read the test's vectors instead of the
    // component.
    eng::DestroyImmediate(a->gameObject());
    ev.Raise(2);
    EXPECT_EQ(gone, (std::vector<int>{1}));
    EXPECT_EQ(lambda, (std::vector<int>{1}));
    EXPECT_EQ(stays, (std::vector<int>{1, 2}));
    // Both handlers owned by the destroyed object went, the method and the lambda, which leaves
    // one of three.
    EXPECT_EQ(ev.Count(), 1u) << "the raise that met them dropped the dead handlers";
}

TEST(Event, CallablesAreRemovedByTheirId) {
    g_calls.clear();
    Event<int> ev;
    std::string seen;
    // Closures cannot be compared with each other, so the id returned by Add is what identifies
    // this one for removal.
    eng::HandlerId first = ev.Add([&seen](int v) { seen += "x" + std::to_string(v); });
    ev.Add([&seen](int v) { seen += "y" + std::to_string(v); });
    // The unary plus turns the lambda into a function pointer.
    ev.Add(+[](int v) { g_calls.push_back("plain:" + std::to_string(v)); });  // no captures: a plain function
    ev.Raise(1);
    ev.Remove(first);
    ev.Remove(first);  // already gone: nothing
    ev.Raise(2);
    // Both run for 1; after the removal only the second runs for 2.
    EXPECT_EQ(seen, "x1y1y2");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"plain:1", "plain:2"}));
}
