#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using eng::Event;

namespace {
std::vector<std::string> g_calls;
struct Listener {
    std::string id;
    Event<int>* ev = nullptr;
    void OnValue(int v) { g_calls.push_back(id + ":" + std::to_string(v)); }
    void RemoveSelf(int) { g_calls.push_back(id + ":rm"); ev->Remove(this, &Listener::RemoveSelf); }
    void RaiseAgain(int v) {
        g_calls.push_back(id + ":outer" + std::to_string(v));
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
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:rm", "b:1", "b:2"}));
    g_calls.clear();
    Event<int> ev2;
    Listener c{"c", &ev2};
    ev2.Add(&c, &Listener::RaiseAgain);
    ev2.Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:outer1", "c:outer0"}));
}
