#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "host/World.h"

namespace {

// What each step of one frame called, in call order: "fixed:... frame:... late:...".
struct Trace {
    std::string fixed, frame, late;
    std::string Take() {
        std::string out = "fixed:" + fixed + " frame:" + frame + " late:" + late;
        fixed.clear();
        frame.clear();
        late.clear();
        return out;
    }
};
Trace* trace = nullptr;

// Has all three per-frame steps; runs a one-off action inside its frame step.
struct Ticking : host::Component {
    char name;
    std::function<void()> duringFrame;
    explicit Ticking(char n) : name(n) {}
    void OnFixedStep() override { trace->fixed += name; }
    void OnFrame() override {
        trace->frame += name;
        if (auto act = std::exchange(duringFrame, nullptr)) act();
    }
    void OnLateFrame() override { trace->late += name; }
};

// Only the frame step.
struct FrameOnly : host::Component {
    char name;
    explicit FrameOnly(char n) : name(n) {}
    void OnFrame() override { trace->frame += name; }
};

// Takes a frame step from its base, and no other.
struct DerivedFrameOnly : FrameOnly {
    using FrameOnly::FrameOnly;
};

// No per-frame step at all.
struct Quiet : host::Component {
    void OnStart() override {}
};

struct PlayerLoopOrder : ::testing::Test {
    host::World world;
    Trace log;
    void SetUp() override {
        trace = &log;
        world.Time().fixedDeltaTime = 0.25f;  // one fixed step per frame of a quarter second
    }
    void TearDown() override { trace = nullptr; }
    std::string Frame() {
        world.Step(0.25f);
        return log.Take();
    }
};

}  // namespace

TEST_F(PlayerLoopOrder, ComponentsAreCalledInCreationOrderWhateverHappensDuringTheFrame) {
    host::Object* a = world.CreateObject("A");
    auto* ta = a->AddComponent<Ticking>('a');
    world.CreateObject("B")->AddComponent<Quiet>();
    auto* fc = world.CreateObject("C")->AddComponent<FrameOnly>('c');
    host::Object* d = world.CreateObject("D");
    auto* te = world.CreateObject("E", d)->AddComponent<Ticking>('e');
    auto* tf = world.CreateObject("F")->AddComponent<Ticking>('f');
    world.CreateObject("H")->AddComponent<DerivedFrameOnly>('h');
    EXPECT_EQ(Frame(), "fixed:aef frame:acefh late:aef");
    EXPECT_EQ(Frame(), "fixed:aef frame:acefh late:aef");

    // In a's frame step: a later object with a new component, A moved under it, f destroyed, c disabled.
    host::Object* g = nullptr;
    ta->duringFrame = [&] {
        g = world.CreateObject("G");
        g->AddComponent<Ticking>('g');
        a->SetParent(g);
        tf->Destroy();
        fc->SetEnabled(false);
    };
    EXPECT_EQ(Frame(), "fixed:aef frame:aeh late:aeg");  // g starts before the late step
    fc->SetEnabled(true);
    EXPECT_EQ(Frame(), "fixed:aeg frame:acehg late:aeg");

    // In e's frame step, after a's: G (and A under it) deactivated, a quiet component added to D.
    te->duringFrame = [&] {
        g->SetActive(false);
        d->AddComponent<Quiet>();
    };
    EXPECT_EQ(Frame(), "fixed:aeg frame:aceh late:e");
    g->SetActive(true);
    EXPECT_EQ(Frame(), "fixed:aeg frame:acehg late:aeg");

    // E moved under the new object and then destroyed at once inside a's frame step: later steps skip it.
    ta->duringFrame = [&] {
        te->GetObject()->SetParent(g);
        world.DestroyImmediate(te->GetObject());
    };
    EXPECT_EQ(Frame(), "fixed:aeg frame:achg late:ag");
    world.CreateObject("I")->AddComponent<Ticking>('i');
    EXPECT_EQ(Frame(), "fixed:agi frame:achgi late:agi");
}

TEST_F(PlayerLoopOrder, AQuietTypeLearnedOnOneObjectStaysQuietOnTheNextAndLeavesTheOthersInOrder) {
    for (char name : std::string("abc")) {
        host::Object* o = world.CreateObject(std::string(1, name));
        o->AddComponent<Quiet>();
        o->AddComponent<Ticking>(name);
        o->AddComponent<Quiet>();
    }
    EXPECT_EQ(Frame(), "fixed:abc frame:abc late:abc");
    world.CreateObject("late")->AddComponent<Quiet>();
    world.CreateObject("d")->AddComponent<Ticking>('d');
    EXPECT_EQ(Frame(), "fixed:abcd frame:abcd late:abcd");
}
