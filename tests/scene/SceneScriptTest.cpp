/*
 * Drives event listeners and trigger areas and reads the outcome from the entity records instead
 * of from the scene objects. The listener tests build a tree of entries, trigger a game event and
 * compare the records' enabled flags and states. The area tests call the enter and exit callbacks
 * directly with a walker's collider, so no physics has to run. In both, the records are registered
 * first and a frame passes before anything is triggered, because the scripts get ready in their
 * start step.
 */
#include <gtest/gtest.h>

#include "core/EntityCategory.h"
#include "host/physics/BoxCollider2D.h"
#include "scene/SceneFixture.h"
#include "scene/SceneScripts.h"

namespace {

using namespace scenetest;

using Entry = ContinuousEventListener::EventObject;

// An empty state asks for no state change, and the nested entries are carried out after this one.
Entry E(std::string name, std::string state = "", std::vector<Entry> next = {}) {
    Entry e;
    e.name = std::move(name);
    e.newState = std::move(state);
    e.entitiesToChange = std::move(next);
    return e;
}
// Takes its entry by value, so it can be wrapped around a call of E inside the case table. With
// the flag off, a category entry changes only the member the event involves.
Entry Only(Entry e) {
    e.wholeCategory = false;
    return e;
}
Entry Disabling(Entry e) {
    e.disable = true;
    return e;
}

// A and B share the category Toys while C stays outside it, so a change that spreads too far shows
// up on C.
struct SceneScripts : SceneFixture {
    std::shared_ptr<EntityContent> a, b, c;

    void SetUp() override {
        SceneFixture::SetUp();
        a = Record("A");
        b = Record("B");
        c = Record("C");
        EntityCategory::Create("Toys", {a, b});
    }
    ContinuousEventListener* Listener(std::string verb, std::vector<ContinuousEventListener::EventObject> entries) {
        auto* l = world.CreateObject("Listener")->AddComponent<ContinuousEventListener>();
        l->eventType = std::move(verb);
        l->EventObjects = std::move(entries);
        Frames();  // subscribes in its start step
        return l;
    }
    // Writes each record as its name, a plus or minus for enabled, its state and a space. The
    // trailing space is part of the expected texts.
    std::string States() const {
        std::string s;
        for (const auto& r : {a, b, c}) s += r->name() + (r->IsEnabled() ? "+" : "-") + r->state() + " ";
        return s;
    }
};

// An entry naming a category counts as involved when one of its members is, so a click on B
// reaches Toys. Only the outer entries have to be involved: in the last case C turns blue though
// the event names A alone.
TEST_F(SceneScripts, AListenerChangesTheEntitiesOfItsEntriesWhenTheEventInvolvesThemAll) {
    struct Case {
        std::vector<Entry> entries;
        GameEvent event;
        std::string after;
    } cases[] = {
        {{E("A", "red")}, {"clicked", {"A"}}, "A+red B- C- "},
        {{E("A", "red")}, {"clicked", {"B"}}, "A- B- C- "},
        {{E("A", "red")}, {"combine", {"A"}}, "A- B- C- "},
        {{E("A"), E("C")}, {"clicked", {"A"}}, "A- B- C- "},  // every entry must be involved
        {{E("A")}, {"clicked", {"A"}}, "A+ B- C- "},          // enabled even without changes
        {{E("Toys", "red")}, {"clicked", {"B"}}, "A+red B+red C- "},
        {{Only(E("Toys", "red"))}, {"clicked", {"B"}}, "A- B+red C- "},
        {{Disabling(E("A", "", {E("C", "blue")}))}, {"clicked", {"A"}}, "A- B- C+blue "},
    };
    for (const Case& c : cases) {
        // The loop's case hides the member of the same name, so the third record needs this->c.
        for (auto& r : {a, b, this->c}) {
            r->IsEnabled(false);
            r->state("");
        }
        auto* listener = Listener("clicked", c.entries);
        c.event.Trigger();
        EXPECT_EQ(States(), c.after) << c.event.ToString();
        // A listener left in the world would also answer the event of the next case.
        listener->GetObject()->Destroy();
        Frames();
    }
}

TEST_F(SceneScripts, NestedEntriesRunAfterTheirParentDepthFirst) {
    Listener("clicked", {E("A", "first", {E("A", "second", {E("A", "third")}), E("B", "last")})});
    std::string trace;
    // Only A's changes are traced, in the order they happen, so B shows through its final state
    // alone.
    a->StateChange.Add(eventsKey, [&](const EntityContentChangedEventData& d) { trace += d.newState + " "; });
    GameEvent("clicked", {"A"}).Trigger();
    EXPECT_EQ(trace, "first second third ");
    EXPECT_EQ(b->state(), "last");
}

struct Areas : SceneFixture {
    std::shared_ptr<EntityContent> mia, pip, lamp, door;
    host::Collider2D *miaCollider = nullptr, *pipCollider = nullptr;
    AreaAnimationBool* area = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        mia = Record("Mia");
        pip = Record("Pip");
        lamp = Record("Lamp");
        door = Record("Door");
        // The lamp starts off and the door on, so both the enabling and the disabling can be seen.
        // The listed name Nobody has no record and must not stop the others from changing.
        lamp->IsEnabled(false);
        miaCollider = Walker("Mia");
        pipCollider = Walker("Pip");
        area = world.CreateObject("Rug")->AddComponent<AreaAnimationBool>();
        area->triggerEntity = "Mia";
        area->targetEntity = "Pip";
        area->boolToSet = "sitting";
        area->entitiesToEnable = {"Lamp", "Nobody"};
        area->entitiesToDisable = {"Door"};
        Frames();
    }
    host::Collider2D* Walker(const std::string& name) {
        Entity* e = EntityObject(name);
        auto* collider = e->GetObject()->AddComponent<host::BoxCollider2D>();
        e->GetObject()->SetActive(true);
        return collider;
    }
    std::string Look() const {
        return std::string(lamp->IsEnabled() ? "lamp on" : "lamp off") + (door->IsEnabled() ? ", door shown" : ", door gone");
    }
};

TEST_F(Areas, TheTriggerEntityWalkingInAndOutChangesTheTargetAndReversesOnExit) {
    area->OnTriggerEnter2D(*pipCollider);  // not the trigger entity
    EXPECT_EQ(Look(), "lamp off, door shown");
    area->OnTriggerEnter2D(*miaCollider);
    EXPECT_EQ(Look(), "lamp on, door gone");
    area->OnTriggerExit2D(*miaCollider);
    EXPECT_EQ(Look(), "lamp off, door shown");

    // The exit before has put both back, so this round starts from the same state as the first
    // one.
    area->reverseOnExit = false;
    area->OnTriggerEnter2D(*miaCollider);
    area->OnTriggerExit2D(*miaCollider);
    EXPECT_EQ(Look(), "lamp on, door gone");
}

// Switching the area back on is not enough: it goes on ignoring entries until the event after a
// room change has been raised.
TEST_F(Areas, ADisabledAreaIgnoresEntriesUntilTheNextRoomChangeHasFinished) {
    area->SetEnabled(false);
    area->SetEnabled(true);
    area->OnTriggerEnter2D(*miaCollider);
    EXPECT_EQ(Look(), "lamp off, door shown");
    Content::AfterRoomChange().Raise({});
    area->OnTriggerEnter2D(*miaCollider);
    EXPECT_EQ(Look(), "lamp on, door gone");
}

}  // namespace
