#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Event.h"
#include "host/Registry.h"

namespace {

struct Subscriber : host::Identity {};

TEST(Event, RaiseRunsOverSnapshot) {
    host::Event<int> ev;
    std::vector<std::string> calls;
    Subscriber a, b, c;
    ev.Add(a, [&](int) {
        calls.push_back("a");
        ev.Remove(b);                                   // removed during the raise: still runs in it
        ev.Add(c, [&](int) { calls.push_back("c"); });  // added during the raise: does not
    });
    ev.Add(b, [&](int) { calls.push_back("b"); });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    ev.Remove(a);
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST(Event, KeyedRemovalRemovesOneAndRemoveBeforeAddKeepsOne) {
    host::Event<> ev;
    int n = 0;
    Subscriber s;
    ev.Add(s, [&] { ++n; });
    ev.Add(s, [&] { ++n; });  // added twice runs twice
    ev.Raise();
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(ev.Remove(s));  // one removal removes one
    n = 0;
    ev.Raise();
    EXPECT_EQ(n, 1);
    // The idiom: remove before add never doubles.
    for (int i = 0; i < 3; ++i) {
        ev.Remove(s);
        ev.Add(s, [&] { ++n; });
    }
    n = 0;
    ev.Raise();
    EXPECT_EQ(n, 1);
    // Tags tell two handlers of one subscriber apart.
    ev.Add(s, [&] { n += 10; }, 7);
    ev.Remove(s, 0);
    n = 0;
    ev.Raise();
    EXPECT_EQ(n, 10);
}

TEST(Event, DestroyedSubscriberIsNeverCalled) {
    host::Event<> ev;
    int n = 0;
    {
        Subscriber gone;
        ev.Add(gone, [&] { ++n; });
    }
    ev.Raise();
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ev.Empty());
}

TEST(Event, NestedRaiseSeesRemovalDoneBeforeIt) {
    host::Event<int> ev;
    std::vector<std::string> calls;
    Subscriber a, b;
    // Appended, not joined with +: GCC 12 warns of overlapping copies in that at -O3.
    auto call = [](char who, int depth) {
        std::string text(1, who);
        text += std::to_string(depth);
        return text;
    };
    ev.Add(a, [&](int depth) {
        calls.push_back(call('a', depth));
        if (depth == 0) {
            ev.Remove(b);
            ev.Raise(1);  // a fresh raise: b is gone from it
        }
    });
    ev.Add(b, [&](int depth) { calls.push_back(call('b', depth)); });
    ev.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b0"}));
}

TEST(Registry, KeepsInsertionOrderAndReplacesInPlace) {
    host::Registry<int> r;
    r.Register("b", 1);
    r.Register("a", 2);
    r.Register("", 9);  // empty names are never registered
    r.Register("b", 3);
    std::vector<std::string> names;
    for (auto& [k, v] : r) names.push_back(k + "=" + std::to_string(v));
    EXPECT_EQ(names, (std::vector<std::string>{"b=3", "a=2"}));
    EXPECT_EQ(r.Find("missing"), nullptr);
    EXPECT_EQ(r.Find(""), nullptr);
    EXPECT_TRUE(r.Remove("b"));
    EXPECT_EQ(*r.Find("a"), 2);
}

}  // namespace

namespace {

// A capture whose destructor subscribes to the event it was subscribed to.
struct Resubscriber {
    host::Event<>* ev;
    int* count;
    ~Resubscriber() {
        for (int i = 0; i < 64; ++i) ev->Add(host::NewEventKey(), [c = count] { ++*c; });
    }
};

TEST(Event, HandlerCaptureMayTouchTheEventWhenItDies) {
    host::Event<> ev;
    int n = 0;
    for (int i = 0; i < 8; ++i) ev.Add(host::NewEventKey(), [] {});
    auto capture = std::make_shared<Resubscriber>(Resubscriber{&ev, &n});
    ev.Add(host::NewEventKey(), [capture] {});
    capture.reset();
    for (int i = 0; i < 8; ++i) ev.Add(host::NewEventKey(), [] {});
    ev.Clear();  // destroys the capture, whose destructor adds to the same event
    ev.Raise();
    EXPECT_EQ(n, 64);
}

}  // namespace
