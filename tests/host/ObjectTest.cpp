/*
 * Drives a host::World through object creation, activation, destruction, lookups and transforms,
 * and checks what can be seen from outside. Recorder turns each hook call into text such as
 * "a.start" and appends it to the vector that the global journal points at, which the fixture sets
 * to its own log for the length of a test. Tests act on the world, call Step where a frame is
 * needed, and compare that text, so the order of calls counts as much as the calls themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/World.h"
#include "support/AllocationCounter.h"

namespace {

std::vector<std::string>* journal = nullptr;

struct Recorder : host::Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Note(const char* what) { if (journal) journal->push_back(tag + "." + what); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

struct WorldFixture : ::testing::Test {
    host::World world;
    std::vector<std::string> log;
    void SetUp() override { journal = &log; }
    // The log is declared after the world and so is destroyed first. The pointer must be null by
    // then, or a hook called while the world is torn down would write into a dead vector.
    void TearDown() override { journal = nullptr; }
};

using ObjectLife = WorldFixture;

TEST_F(ObjectLife, HooksRunInOrderAndStartPrecedesFirstFrame) {
    auto* o = world.CreateObject("A");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable"}));
    log.clear();
    world.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.frame", "a.late"}));
    log.clear();
    o->Destroy();
    EXPECT_TRUE(log.empty());  // deferred to the end of the frame
    world.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(ObjectLife, InactiveObjectGetsCreationAtFirstActivation) {
    auto* parent = world.CreateObject("P");
    parent->SetActive(false);
    // Activity is inherited: the child is not switched off itself, but under an inactive parent
    // its component gets neither create nor enable. Switching the parent on delivers both inside
    // SetActive, without a Step.
    auto* child = world.CreateObject("C", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(log.empty());
    world.Step(0.016f);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.create", "c.enable"}));
    log.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.enable"}));  // creation only once
}

TEST_F(ObjectLife, DisabledComponentGetsNoFrameAndStartsWhenEnabled) {
    auto* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    log.clear();
    world.Step(0.016f);
    EXPECT_TRUE(log.empty());
    r->SetEnabled(true);
    world.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enable", "a.start", "a.frame", "a.late"}));
}

TEST_F(ObjectLife, WeakHandlesReadNoneOnceDestroyedAndIdsAreNotReused) {
    auto* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    host::Weak<host::Object> wo(o);
    host::Weak<Recorder> wr(r);
    auto id = o->GetInstanceId();
    o->Destroy();
    // Handles read empty from the Destroy call on, although the destroy hooks wait for the end of
    // the frame, and the handle to the component empties along with its object's.
    EXPECT_FALSE(wo);
    EXPECT_FALSE(wr);
    world.Step(0.016f);
    EXPECT_FALSE(wo);
    auto* again = world.CreateObject("A");
    EXPECT_NE(again->GetInstanceId(), id);
    EXPECT_EQ(wo.Id(), id);
}

TEST_F(ObjectLife, DestroyedChildrenLeaveTheHierarchyAtOnce) {
    auto* p = world.CreateObject("P");
    auto* a = world.CreateObject("A", p);
    world.CreateObject("B", p);
    a->Destroy();
    EXPECT_EQ(p->ChildCount(), 1u);
    EXPECT_EQ(p->FindChild("A"), nullptr);
    world.CreateObject("A", p);  // "destroy children, then add new ones" in one step
    EXPECT_EQ(p->ChildCount(), 2u);
    world.Step(0.016f);
    // B moved up to place 0 when the first A went, so the new A is at 1. The Step that finishes
    // off the old A must not take its namesake along.
    EXPECT_EQ(p->Child(1)->Name(), "A");
}

TEST_F(ObjectLife, LookupsByTypeNameAndPath) {
    auto* root = world.CreateObject("Room");
    auto* door = world.CreateObject("Door", root);
    auto* knob = world.CreateObject("Knob", door);
    auto* hidden = world.CreateObject("Hidden", root);
    hidden->SetActive(false);
    auto* deep = knob->AddComponent<Recorder>("knob");
    auto* off = hidden->AddComponent<Recorder>("hidden");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    // The flag includes inactive objects: without it only the knob's recorder counts, with it the
    // hidden one makes two.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(knob->GetComponentInParent<Recorder>(), deep);
    // The path given to FindChild starts below the object it is called on, while HierarchyPath
    // begins with the root's own name.
    EXPECT_EQ(root->FindChild("Door/Knob"), knob);
    EXPECT_EQ(knob->HierarchyPath(), "Room/Door/Knob");
    EXPECT_EQ(world.FindObject("Knob"), knob);
    EXPECT_EQ(world.FindObject("Hidden"), nullptr);
    EXPECT_EQ(world.FindAll<Recorder>().size(), 1u);
    (void)off;
}

// Interfaces sit at their own offsets inside a component (after its other bases, or as a shared base), and
// a type answers the same whatever was asked of other types before and however often.
struct Lit {
    virtual ~Lit() = default;
    virtual int Brightness() const = 0;
};
struct Padding {
    virtual ~Padding() = default;
    double room[3] = {};
};
// Lit comes after two other bases, so a Lit pointer to a Lamp is not the address of its Component
// part. A lookup that passed the component address on unadjusted would make virtual calls on the
// wrong subobject.
struct Lamp : host::Component, Padding, Lit {
    int Brightness() const override { return 7; }
};
// The place of a virtual base depends on the complete type, so Lit has no fixed distance from
// Shared and must be found through the object itself.
struct Shared : virtual Lit {
    int Brightness() const override { return 3; }
};
struct Candle : host::Component, Padding, Shared {};
struct Stone : host::Component {};

TEST_F(ObjectLife, LookupsByInterfaceFindItAtItsOwnPlaceForEveryTypeOfComponent) {
    auto* o = world.CreateObject("Shelf");
    auto* stone = o->AddComponent<Stone>();
    auto* candle = o->AddComponent<Candle>();
    auto* lamp = o->AddComponent<Lamp>();
    // The second round repeats the questions after other types have been asked for, so an answer
    // remembered for the wrong pair of types would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o->GetComponent<Lit>(), static_cast<Lit*>(candle)) << round;
        const auto lit = o->GetComponents<Lit>();
        ASSERT_EQ(lit.size(), 2u) << round;
        EXPECT_EQ(lit[1], static_cast<Lit*>(lamp));
        std::string seen;
        o->ForEachComponent<Lit>([&](Lit& l) { seen += std::to_string(l.Brightness()); });
        // Components are visited in the order they were added: the stone has no Lit and is passed
        // over, the candle gives 3, then the lamp 7.
        EXPECT_EQ(seen, "37") << round;
        EXPECT_EQ(o->GetComponent<Lamp>(), lamp);
        EXPECT_EQ(o->GetComponent<Padding>(), static_cast<Padding*>(candle));
        EXPECT_EQ(o->GetComponent<host::Component>(), stone);
    }
    stone->Destroy();
    candle->Destroy();
    world.Step(0.02f);
    EXPECT_EQ(o->GetComponent<Lit>(), static_cast<Lit*>(lamp));
}

// A frame may be the first to ask for a pair of types; it allocates nothing for it all the same.
struct Unasked {
    virtual ~Unasked() = default;
};

TEST_F(ObjectLife, ALookupByATypeNeverAskedBeforeAllocatesNothing) {
    auto* o = world.CreateObject("Shelf");
    o->AddComponent<Stone>();
    o->AddComponent<Lamp>();
    // Counting starts once the shelf is built, so the setup's own allocations stay out of it.
    // Unasked is used in no other test, which keeps this lookup the first for its type.
    testsupport::AllocationCounter count;
    EXPECT_EQ(o->GetComponent<Unasked>(), nullptr);
    count.Stop();
    EXPECT_EQ(count.Allocations(), 0u);
}

TEST_F(ObjectLife, FindObjectAnswersAsAWalkWouldAfterEveryKindOfChange) {
    // Lookups of a name that is not there walk the world whole until it builds its name index, so the
    // second answer comes from the index; the first from a walk after a change of which objects there are
    // (from the index after a change of activation, which keeps it).
    auto found = [&](const char* name) {
        const host::Object* walked = world.FindObject(name);
        for (int i = 0; i < 24; ++i) world.FindObject("nothing of that name");
        const host::Object* indexed = world.FindObject(name);
        if (walked != indexed) return std::string("differ");
        return indexed ? indexed->HierarchyPath() : std::string("-");
    };
    std::string trace;
    const auto note = [&](const char* name) { trace.append(trace.empty() ? "" : " ").append(found(name)); };
    auto* room = world.CreateObject("Room");
    auto* first = world.CreateObject("Lamp", room);
    auto* door = world.CreateObject("Door", room);
    auto* second = world.CreateObject("Lamp", door);
    note("Lamp");
    first->SetActive(false);
    note("Lamp");
    first->SetActive(true);
    // The search goes depth first in sibling order: with Door now ahead of the first lamp, the
    // deeper Room/Door/Lamp is reached before Room/Lamp.
    first->SetAsLastSibling();
    note("Lamp");
    second->SetName("Bulb");
    note("Lamp");
    note("Bulb");
    auto* hall = world.CreateObject("Hall");
    world.CreateObject("Lamp", hall);
    first->Destroy();
    note("Lamp");
    world.Step(0.016f);
    note("Lamp");
    // The bulb leaves Room before Room is switched off, so it stays active and its path is just
    // "Bulb".
    second->SetParent(nullptr);
    room->SetActive(false);
    note("Bulb");
    host::Scene* other = world.CreateScene("Other");
    world.SetActiveScene(other);
    world.CreateObject("Cellar");
    note("Cellar");
    world.UnloadScene(other);
    note("Cellar");
    EXPECT_EQ(trace, "Room/Lamp Room/Door/Lamp Room/Door/Lamp Room/Lamp Room/Door/Bulb Hall/Lamp Hall/Lamp Bulb Cellar -");
}

TEST_F(ObjectLife, VisitingLookupsSkipTheDestroyedAndStopWhenTheVisitorSaysSo) {
    auto* p = world.CreateObject("P");
    for (const char* name : {"a", "b", "c"}) {
        world.CreateObject(name, p);
        p->AddComponent<Recorder>(name);
    }
    p->Child(1)->Destroy();
    p->GetComponents<Recorder>()[1]->Destroy();
    std::string trace;
    p->ForEachChild([&](const host::Object& c) { trace += c.Name(); });
    trace += "|";
    p->ForEachComponent<Recorder>([&](const Recorder& r) { trace += r.tag; });
    trace += "|";
    // The visitors above return nothing and see the whole list. This one and the next return false
    // and stop after their first item, adding one "a" each.
    p->ForEachChild([&](const host::Object& c) { trace += c.Name(); return false; });
    world.ForEachComponent<Recorder>([&](const Recorder& r) { trace += r.tag; return false; });
    EXPECT_EQ(trace, "ac|ac|aa");
}

TEST_F(ObjectLife, TransformsComposeAndSetParentKeepsWorldPosition) {
    auto* p = world.CreateObject("P");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    auto* c = world.CreateObject("C", p);
    c->SetLocalPosition({1, 0, 0});
    // The parent's scale applies first, then its rotation, then its position: (1, 0, 0) becomes
    // (2, 0, 0), turned by 90 degrees about z (0, 2, 0), and moved (10, 2, 0). The inverse undoes
    // these steps in reverse order.
    host::Vec3 w = c->Position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    host::Vec3 back = p->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // Keeping the world position makes (10, 2, 0) the new local position, and the scale of 2 that
    // came from the parent is carried over as well.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->Position().x, 10, 1e-5);
    EXPECT_NEAR(c->Position().y, 2, 1e-5);
    EXPECT_NEAR(c->LossyScale().x, 2, 1e-5);
    auto* q = world.CreateObject("Q");
    q->SetLocalPosition({5, 5, 0});
    // Here the local position (10, 2, 0) stays and is read relative to Q, so x becomes 5 + 10 =
    // 15.
    c->SetParent(q, false);
    EXPECT_NEAR(c->Position().x, 15, 1e-5);  // local kept
}

TEST_F(ObjectLife, DestroyInsideHookIsSafe) {
    struct Killer : host::Component {
        host::Object* victim = nullptr;
        void OnFrame() override {
            if (victim) victim->Destroy();
            GetObject()->Destroy();
        }
    };
    auto* a = world.CreateObject("A");
    auto* b = world.CreateObject("B");
    b->AddComponent<Recorder>("b");
    a->AddComponent<Killer>()->victim = b;
    // The first Step destroys both objects while the frame loop is still going through the
    // components; the second runs the loop again after they are gone, where a leftover entry would
    // be called.
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(world.FindObject("A"), nullptr);
    EXPECT_EQ(world.FindObject("B"), nullptr);
}

}  // namespace
