// Snapping: snap, combine and unsnap through the relation "snappedTo", placement on the snap point, and
// connectors that turn a snap into a relation of another kind.
#include "scene/DragFixture.h"

#include "core/Connections.h"
#include "core/content/IEventListener.h"
#include "host/Log.h"
#include "scene/HoldingListener.h"
#include "scene/Snapping.h"

namespace scenetest {
namespace {

// Key starts at the origin and Lock at (2, 1, 0) with a local snap position of 0.5 in x, which
// puts the snap point at (2.5, 1, 0). Both stay hidden until ShowAll, so a test can set types,
// modes and pivots before the components start.
struct Snap : DragFixture {
    Dragable* keyDrag = nullptr;
    Snapable* key = nullptr;
    SnapTarget* lock = nullptr;

    void SetUp() override {
        DragFixture::SetUp();
        keyDrag = Draggable("Key", {0, 0, 0});
        key = keyDrag->GetObject()->AddComponent<Snapable>();
        DropArea* area = Area("Lock", {2, 1, 0});
        lock = area->GetObject()->AddComponent<SnapTarget>();
        lock->LocalSnapPosition = {0.5f, 0, 0};
    }
    void ShowAll() {
        Show(keyDrag);
        Show(lock);
        Frames();
    }
    // The order matters: the drag has to be running when the contact is reported, and the release
    // over the touched area is what makes the drop.
    void DropKeyOnLock() {
        DragBy(keyDrag, 1);
        Touch(lock->dropArea(), keyDrag);
        Release(keyDrag->entity());
    }
    // Reads the relation table and not the components; an empty string means Key is snapped to
    // nothing.
    std::string Relation() { return Content::snappedTo().TargetOf("Key"); }
};

// The snap is checked in the relation, in Key's record and from both components, which must agree.
// The pivot is taken off the snap point: 2 + 0.5 - 0.25 = 2.25 in x, while y stays at Lock's 1.
TEST_F(Snap, AFittingDropSnapsThroughTheGameEventAndPlacesTheThingOnTheSnapPoint) {
    key->SnapPivot = {0.25f, 0, 0};
    ShowAll();
    DropKeyOnLock();
    EXPECT_EQ(events, (std::vector<std::string>{"snap Key, Lock"}));
    EXPECT_EQ(Relation(), "Lock");
    EXPECT_EQ(records[0]->snappedTo(), "Lock");
    EXPECT_EQ(key->SnappedTo(), lock);
    EXPECT_EQ(lock->SnappedHere(), key);
    const host::Vec3 at = key->entity()->position();
    EXPECT_FLOAT_EQ(at.x, 2.25f);
    EXPECT_FLOAT_EQ(at.y, 1);
}

TEST_F(Snap, AStateSwitchOfTheTargetPutsWhatIsSnappedToItBackOnItsSnapPoint) {
    State(lock->entity(), "Closed", true);
    State(lock->entity(), "Open");
    ShowAll();
    // No drag is involved: writing the relation through the content is enough to make the
    // components snap.
    AbstractEntityContent::FromName("Key")->SetSnappedTo("Lock");
    Frames();
    ASSERT_EQ(key->SnappedTo(), lock);
    // Lock moves only after the snap, so the expected x of 4.5, its new 4 plus the local 0.5, must
    // come from a placement made after the move.
    lock->GetObject()->SetPosition({4, 3, 0});
    AbstractEntityContent::FromName("Lock")->state("Open");
    const host::Vec3 at = key->entity()->position();
    EXPECT_FLOAT_EQ(at.x, 4.5f);
    EXPECT_FLOAT_EQ(at.y, 3);
}

// A drop on a free target whose types do not match becomes a combine and leaves no relation. An
// occupied target gives neither snap nor combine, and Key stays unrelated while Other holds the
// place.
TEST_F(Snap, WhatDoesNotFitIsCombinedAndAnOccupiedTargetIgnoresTheDrop) {
    struct Case {
        std::vector<std::string> keyTypes, lockTypes;
        bool occupied;
        const char* events;
        const char* relation;
    };
    const Case cases[] = {
        {{}, {"key"}, false, "combine Key, Lock", ""},
        {{"stick"}, {"key"}, false, "combine Key, Lock", ""},
        {{"key"}, {"key"}, false, "snap Key, Lock", "Lock"},
        {{}, {}, true, "", ""},
    };
    Dragable* other = Draggable("Other", {-3, 0, 0});
    other->GetObject()->AddComponent<Snapable>();
    Show(other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        key->SnapTypes = c.keyTypes;
        lock->SnapTypes = c.lockTypes;
        if (c.occupied) Content::snappedTo().Connect("Other", "Lock");
        // Only the first pass shows the things, after its types are set; later passes change the
        // types of running components.
        if (!key->IsActiveAndEnabled()) ShowAll();
        // Cleared after the connect, so that the comparison covers just what the drop raises.
        events.clear();
        DropKeyOnLock();
        std::string all;
        // Joined without a separator, so a second event in the same drop would break the match as
        // well.
        for (const std::string& e : events) all += e;
        EXPECT_EQ(all, c.events);
        EXPECT_EQ(Relation(), c.relation);
        // Frees Lock for the next case, whether Key or Other was on it.
        Content::snappedTo().Clear();
    }
}

// The same drop is handled twice within one press. The relation is cleared in between, so Lock is
// free again and only the memory of the first snap can turn the second away.
TEST_F(Snap, OnlyTheFirstSnapOfAPressCounts) {
    ShowAll();
    DragBy(keyDrag, 1);
    Touch(lock->dropArea(), keyDrag);
    DragAndDropEventData drop{keyDrag, lock->dropArea(), nullptr, DragAndDropEventData::Type::Drop};
    lock->HandleDrop(drop);
    Content::snappedTo().Clear();
    lock->HandleDrop(drop);
    EXPECT_EQ(events, (std::vector<std::string>{"snap Key, Lock"}));
    EXPECT_EQ(Relation(), "");
    Release(keyDrag->entity());
}

// The listener holds the unsnap event open, and until its default action runs the relation stands
// and the drag is paused. Pointer moves made meanwhile are not lost: the next move puts Key the
// full 1.5 from where it was pressed, not just the last 0.5.
TEST_F(Snap, DraggingASnappedThingUnsnapsItAndHoldsItUntilTheUnsnapIsDone) {
    ShowAll();
    DropKeyOnLock();
    events.clear();
    const host::Vec3 at = key->entity()->position();
    HoldingListener flow("unsnap");
    Press(key->entity(), at.x, at.y);
    MoveTo(at.x + 0.5f, at.y);
    // The target is named first here, the reverse of the order in "snap Key, Lock".
    EXPECT_EQ(events, (std::vector<std::string>{"unsnap Lock, Key"}));
    EXPECT_TRUE(keyDrag->pausedDrag());
    MoveTo(at.x + 1, at.y);
    EXPECT_FLOAT_EQ(key->entity()->position().x, at.x);
    Content::DoDefaultEventAction();
    EXPECT_EQ(Relation(), "");
    MoveTo(at.x + 1.5f, at.y);
    EXPECT_FLOAT_EQ(key->entity()->position().x, at.x + 1.5f);
    Release(keyDrag->entity());
}

// Lock stands at depth 3. Key takes that depth over unless ignoreDepth is set, in which case it
// lands at 0. Each pass unsnaps again, so the second snap finds the target free.
TEST_F(Snap, AThingThatIgnoresDepthIsPlacedAtDepthZero) {
    lock->GetObject()->SetLocalPosition({2, 1, 3});
    for (const bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        key->ignoreDepth = ignore;
        if (!key->IsActiveAndEnabled()) ShowAll();
        lock->Snap(key, false);
        EXPECT_FLOAT_EQ(key->entity()->position().z, ignore ? 0 : 3);
        lock->UnSnap(false);
    }
}

TEST_F(Snap, ADisabledTargetRaisesNothingAndASilentOneStillAnnouncesTheSnap) {
    ShowAll();
    std::vector<std::string> changes;
    lock->Change.Add(eventsKey, [&](const SnapEventData& e) {
        changes.push_back(e.type == SnapEventData::Type::Connect ? "connect" : "disconnect");
    });
    // Silencing the sound must not silence Change, which other components may follow.
    lock->SuppressSnapSound = true;
    lock->Snap(key, false);
    lock->UnSnap(false);
    lock->SetEnabled(false);
    // The connection is made in the table while the target is disabled, and the list must not gain
    // a third entry.
    Content::snappedTo().Connect("Key", "Lock");
    EXPECT_EQ(changes, (std::vector<std::string>{"connect", "disconnect"}));
}

// Snapping happens on contact, with the pointer still down, so the target has to say what becomes
// of the drag. The state after the contact shows the choice, and a further pointer move shows
// whether Key still follows.
TEST_F(Snap, ASnapByHoverEndsRestartsOrKeepsTheDragAsTheTargetSays) {
    using B = SnapTarget::SnapOnHooverBehaviour;
    struct Case {
        B behaviour;
        GestureDectectionState after;
        bool follows;
    };
    const Case cases[] = {
        {B::RemainDragged, GestureDectectionState::DecidedTrue, true},
        {B::EndDrag, GestureDectectionState::Finished, false},
        {B::ResetDrag, GestureDectectionState::Undediced, false},
    };
    lock->snapMode = SnapTarget::SnapMode::ByHooverEnter;
    lock->unsnapMode = SnapTarget::UnSnapMode::None;
    ShowAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        lock->WhenSnapByHoover = c.behaviour;
        DragBy(keyDrag, 1);
        Touch(lock->dropArea(), keyDrag);
        EXPECT_EQ(Relation(), "Lock");
        EXPECT_EQ(keyDrag->CurrentState(), c.after);
        // Taken after the snap has placed Key, so any later difference comes from the pointer
        // move.
        const float placed = key->entity()->position().x;
        MoveTo(-2, -2);
        EXPECT_EQ(key->entity()->position().x != placed, c.follows);
        // The press is ended, the relation cleared and Key put back at the origin, so every case
        // starts alike. inDrag is shared by all dragables, and a drag left over would reach into
        // the next case.
        Release(keyDrag->entity());
        EXPECT_FALSE(Dragable::inDrag());
        Content::snappedTo().Clear();
        key->entity()->position({0, 0, 0});
    }
}

TEST_F(Snap, APressOnASnappedThingOffersTheGesturesItsTargetExposes) {
    auto* carryLock = lock->GetObject()->AddComponent<Dragable>();
    carryLock->_ExposeToSnapped = true;
    ShowAll();
    lock->Snap(key, false);
    // With Key's own drag off, only the one exposed by Lock can answer the press. Lock then moves
    // by the pointer's whole way of 1, although the press was on Key.
    keyDrag->SetEnabled(false);
    const host::Vec3 lockAt = lock->entity()->position();
    const host::Vec3 keyAt = key->entity()->position();
    Press(key->entity(), keyAt.x, keyAt.y);
    MoveTo(keyAt.x + 0.5f, keyAt.y);
    MoveTo(keyAt.x + 1, keyAt.y);
    EXPECT_TRUE(carryLock->isDragged());
    EXPECT_FLOAT_EQ(lock->entity()->position().x, lockAt.x + 1);
    Release(key->entity());
}

struct Connector : Snap {
    // The fields are filled in right after the component is added, before a frame can run its
    // start step.
    SnapConnector* Add(host::Component* on, SnapConnector::Direction direction, std::string type = "poweredBy") {
        auto* c = on->GetObject()->AddComponent<SnapConnector>();
        c->direction = direction;
        c->ConnectionType = std::move(type);
        return c;
    }
};

// The nine rows are all pairs of three directions. Power runs from an output to an input, and a
// bidirectional side takes the role the other leaves open: Output on Lock with BiDirectional on
// Key powers Key from Lock. Two equal directions give no relation.
TEST_F(Connector, ASnapMakesThePowerRelationTheDirectionsAsk) {
    using D = SnapConnector::Direction;
    struct Case {
        D target, snapped;
        const char* poweredKey;   // what Key is powered by
        const char* poweredLock;  // what Lock is powered by
    };
    const Case cases[] = {
        {D::Output, D::Input, "Lock", ""},      {D::Output, D::BiDirectional, "Lock", ""},
        {D::Output, D::Output, "", ""},         {D::BiDirectional, D::Input, "Lock", ""},
        {D::BiDirectional, D::Output, "", "Key"}, {D::BiDirectional, D::BiDirectional, "", ""},
        {D::Input, D::BiDirectional, "", "Key"}, {D::Input, D::Output, "", "Key"},
        {D::Input, D::Input, "", ""},
    };
    ShowAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.target) << "/" << int(c.snapped));
        SnapConnector* onLock = Add(lock, c.target);
        SnapConnector* onKey = Add(key, c.snapped);
        Frames();  // the start step subscribes
        lock->Snap(key, false);
        EXPECT_EQ(Content::poweredBy().TargetOf("Key"), c.poweredKey);
        EXPECT_EQ(Content::poweredBy().TargetOf("Lock"), c.poweredLock);
        lock->UnSnap(false);
        // Unsnapping has to take back the relation that the snap made, in whichever direction it
        // ran.
        EXPECT_EQ(Content::poweredBy().TargetOf("Key"), "");
        EXPECT_EQ(Content::poweredBy().TargetOf("Lock"), "");
        // A pair left in place would answer the next case's snap along with the new one.
        onLock->Destroy();
        onKey->Destroy();
        Frames();
    }
}

TEST_F(Connector, AConnectionTypeNamingNoTableIsLoggedAndConnectsNothing) {
    Add(lock, SnapConnector::Direction::Output, "glowsWith");
    Add(key, SnapConnector::Direction::Input, "glowsWith");
    ShowAll();
    Frames();
    // Capturing starts after the start steps, so the error must come from the snap itself. The
    // snap still stands; only the extra relation is missing.
    host::LogCapture log;
    lock->Snap(key, false);
    EXPECT_EQ(Relation(), "Lock");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "no relation table 'glowsWith'"));
}

}  // namespace
}  // namespace scenetest
