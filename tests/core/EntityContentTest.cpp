/*
 * Tests the entity record, which holds an entity's state by name and passes changes on to a scene
 * object when there is one. The earlier tests run without a scene: values and events still work,
 * and actions that would take time finish at once. Later ones add a fake scene and check what
 * reaches its objects, rooms, inventory panels and walkers. Links between entities live in the
 * shared connection tables and groups in the category registry, so several tests check both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "FakeScene.h"
#include "core/Connections.h"
#include "core/EntityCategory.h"
#include "core/VariableEntityContent.h"
#include "host/Log.h"

using namespace OrbelSystem;

using EntityContentTest = CoreFixture;

// State and switch events are raised only on a real change, first on the record and then on the
// event shared by all records. Enabled is raised even when the value stays the same, and it does
// not count as a state change.
TEST_F(EntityContentTest, EventsAndTheirOrder) {
    auto lamp = Entity("Lamp");
    std::vector<std::string> trace;
    // One key serves all six events, as each keeps its own list of handlers.
    auto key = host::NewEventKey();
    lamp->Enabled.Add(key, [&](const EntityContentChangedEventData& d) {
        EXPECT_EQ(d.type, EntityContentChangedEventData::Type::Enable);
        trace.push_back("Enabled");
    });
    lamp->Disabled.Add(key, [&](const EntityContentChangedEventData&) { trace.push_back("Disabled"); });
    lamp->StateChange.Add(key, [&](const EntityContentChangedEventData& d) {
        trace.push_back("State " + d.previousState + ">" + d.newState);
    });
    AbstractEntityContent::AnyStateChange().Add(key, [&](const EntityContentChangedEventData& d) {
        EXPECT_EQ(d.entity, lamp.get());
        trace.push_back("AnyState");
    });
    lamp->SwitchChanged.Add(key, [&](const SwitchChangeEventData& d) { trace.push_back(d.newState ? "Switch on" : "Switch off"); });
    AbstractEntityContent::AnySwitchChanged().Add(key, [&](const SwitchChangeEventData&) { trace.push_back("AnySwitch"); });

    lamp->Enable();            // same value: raised again
    lamp->state("broken");
    lamp->state("broken");     // same state: nothing
    lamp->SwitchOn();
    lamp->SwitchOn();          // same switch: nothing
    lamp->FadeOut(1.0f);       // no scene object: disabled at once
    EXPECT_EQ(trace, (std::vector<std::string>{"Enabled", "State >broken", "AnyState", "Switch on", "AnySwitch",
                                               "Disabled"}));
    EXPECT_FALSE(lamp->IsEnabled());
}

// A record kept on the stack and never registered is enough for plain values. Being placed is
// remembered by the record itself, while being present needs a scene object.
TEST_F(EntityContentTest, DefaultsAndPlainValues) {
    EntityContent record("Door");
    EXPECT_TRUE(record.IsEnabled());
    EXPECT_TRUE(record.IsDefaultActionAllowed());
    EXPECT_TRUE(record.WalkToOnClick());
    EXPECT_FALSE(record.FollowDepthSorting());
    record.DenyDefault();
    EXPECT_FALSE(record.IsDefaultActionAllowed());
    EXPECT_FALSE(record.IsPlaced());
    record.SpawnedInScene("Garden");
    EXPECT_TRUE(record.IsPlaced());
    EXPECT_FALSE(record.IsPresent());  // no scene object
    // With no object to read a position from, the result is marked as holding none.
    EXPECT_EQ(record.savedPosition().hasTransformSaved, false);
}

// A variable record stands for its current value: without one it equals null and has an empty
// name, with one it equals that record and takes its name, "Bucket" and not "Item". Two records of
// the same name are still not equal.
TEST_F(EntityContentTest, EqualityAndNameConversions) {
    auto a = Entity("Bucket");
    auto b = std::make_shared<EntityContent>("Bucket");  // same name, other record
    auto empty = std::make_shared<VariableEntityContent>("Item", std::vector<std::string>{"Bucket"});
    EXPECT_TRUE(AbstractEntityContent::Equal(empty.get(), nullptr));
    EXPECT_FALSE(AbstractEntityContent::Equal(empty.get(), a.get()));
    EXPECT_FALSE(AbstractEntityContent::Equal(a.get(), b.get()));
    EXPECT_EQ(AbstractEntityContent::NameOf(empty.get()), "");
    empty->SetCurrentValue(a);
    EXPECT_TRUE(AbstractEntityContent::Equal(empty.get(), a.get()));
    EXPECT_EQ(AbstractEntityContent::NameOf(empty.get()), "Bucket");
    // Finds a and not b, because b was never registered.
    EXPECT_EQ(AbstractEntityContent::FromName("Bucket"), a.get());
    EXPECT_EQ(AbstractEntityContent::FromName(""), nullptr);
    EXPECT_EQ(AbstractEntityContent::FromName("Nobody"), nullptr);
}

// A record on the stack has no shared_ptr owner, and a registry entry for it would dangle once the
// function ends.
TEST_F(EntityContentTest, RegisteringWithoutSharedOwnerIsRefused) {
    host::LogCapture log;
    EntityContent local("Local");
    local.Register();
    EXPECT_FALSE(AbstractEntityContent::ByName().Contains("Local"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
}

TEST_F(EntityContentTest, PowerChainEndsOnLoops) {
    auto lamp = Entity("Lamp");
    auto battery = Entity("Battery");
    battery->IsPowerSource(true);
    battery->SwitchOn();
    lamp->poweredBy("Battery");
    EXPECT_TRUE(lamp->IsPowered());
    lamp->SwitchOn();
    EXPECT_TRUE(lamp->IsOn());
    // The link to the battery stays; switching the source off is enough to cut the lamp.
    battery->SwitchOff();
    EXPECT_FALSE(lamp->IsPowered());

    lamp->poweredBy("Lamp");  // self: the table refuses the link, the chain loops to the start
    EXPECT_FALSE(lamp->IsPowered());

    // A loop that does not pass through the start.
    auto x = Entity("X");
    auto y = Entity("Y");
    x->SwitchOn();
    y->SwitchOn();
    x->poweredBy("Y");
    y->poweredBy("X");
    // The walk goes Lamp, X, Y, X and so on and never meets Lamp again, so comparing with the
    // start alone would not end it. X and Y are switched on, but neither is a power source, so the
    // lamp stays without power.
    lamp->poweredBy("X");
    EXPECT_FALSE(lamp->IsPowered());
    // Asking for power leaves the links as they were, even in a loop.
    EXPECT_EQ(PoweredByTable().TargetOf("Lamp"), "X");
}

// Setting the field on the record changes the shared table, and the other side is read from there:
// Hole knows of Screw without having been written to.
TEST_F(EntityContentTest, RelationFieldsWriteTheTables) {
    auto screw = Entity("Screw");
    auto hole = Entity("Hole");
    EXPECT_FALSE(screw->IsAttachedTo(""));  // an empty name is never in the table
    int events = 0;
    SnappedToTable().ChangeConnection.Add(host::NewEventKey(), [&](const ConnectionChangeEventData&) { ++events; });
    screw->snappedTo("Hole");
    screw->snappedTo("Hole");
    // Snapping to the same target again is no change, so it raises no second event.
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(screw->IsAttachedTo("Hole"));
    EXPECT_TRUE(screw->IsAttached());
    EXPECT_TRUE(hole->HasAttachment("Screw"));
    EntityCategory::Create("Screws", {screw});
    // The name may also be that of a category; Screw is a member of Screws.
    EXPECT_TRUE(hole->HasAttachment("Screws"));
    // An empty name undoes the link, which is the second event.
    screw->snappedTo("");
    EXPECT_TRUE(screw->IsNotAttached());
    EXPECT_FALSE(screw->IsAttachedTo(""));
    EXPECT_EQ(events, 2);
}

TEST_F(EntityContentTest, IconBaseNamesAndPaths) {
    struct Case { const char* name; const char* base; };
    // One final digit is dropped when at least two characters, the last of them no digit, stand
    // before it: Berry3 gives Berry, but Key12 and B7 stay. A space in the name or a leading
    // hyphen also keeps it whole. Letters and digits outside ASCII count too, and a closing line
    // break goes with the digit.
    for (const Case& c : {Case{"Berry3", "Berry"}, Case{"Key12", "Key12"}, Case{"Door", "Door"},
                          Case{"Raspberry2_Forest_Bush", "Raspberry2_Forest_Bush"}, Case{"B7", "B7"},
                          Case{"Kürbis4", "Kürbis"}, Case{"a_1", "a_"}, Case{"12a3", "12a"}, Case{"Berry-3", "Berry-"},
                          Case{"Big Berry3", "Big Berry3"}, Case{"-x3", "-x3"}, Case{"a3", "a3"}, Case{"3", "3"},
                          Case{"", ""}, Case{"Berry3\n", "Berry"}, Case{"Beere\u0663", "Beere"}}) {
        EntityContent record(c.name);
        EXPECT_EQ(record.IconBaseName(), c.base) << c.name;
    }

    std::vector<std::string> tried;
    // Replaces the sprite lookup and notes the paths asked for, so the test can count lookups.
    // Only the path without a state exists.
    SceneSide::spriteExists = [&](std::string_view path) {
        tried.emplace_back(path);
        return path == "InventoryIcons/Berry_Inventory";
    };
    EntityContent berry("Berry3");
    berry.state("open");
    berry.IconBaseName("Berry");
    EXPECT_TRUE(tried.empty()) << "a load sets these on every record; the icon waits until it is shown";
    EXPECT_EQ(berry.icon(), "InventoryIcons/Berry_Inventory");
    // The path with the state is tried first, then the one without it.
    EXPECT_EQ(tried, (std::vector<std::string>{"InventoryIcons/Berry_open_Inventory", "InventoryIcons/Berry_Inventory"}));
    EXPECT_EQ(berry.icon(), "InventoryIcons/Berry_Inventory");
    // The second icon() call is answered from the remembered result.
    EXPECT_EQ(tried.size(), 2u);
    berry.state("closed");
    EXPECT_EQ(berry.icon(), "InventoryIcons/Berry_Inventory");
    EXPECT_EQ(tried.back(), "InventoryIcons/Berry_Inventory");
    // A new state makes the remembered icon void, so two more paths are tried, 2 + 2 = 4, although
    // the same icon comes out.
    EXPECT_EQ(tried.size(), 4u);
}

// A parasite is a named value stored as text on the record.
TEST_F(EntityContentTest, ParasitesHoldTextAndExactNumbers) {
    EntityContent record("Dial");
    EXPECT_EQ(record.GetString("spin"), "");
    // Reading a missing value gives "" and does not create it.
    EXPECT_FALSE(record.HasParasite("spin"));
    Parasite* p = record.GetOrAddParasite("spin");
    EXPECT_EQ(record.GetOrAddParasite("spin"), p);
    EXPECT_FALSE(p->Value.has_value());
    // The values include one near the float maximum and one too small for a normal float. They
    // must come back exactly equal, so the stored text needs enough digits.
    for (float f : {0.1f, -123.456f, 3.4e38f, 1e-40f, 0.0f}) {
        record.SetFloat("spin", f);
        EXPECT_EQ(record.GetFloat("spin"), f) << *p->Value;
    }
    // Five writes under one name share a single entry.
    EXPECT_EQ(record.Parasites().items.size(), 1u);
    record.SetString("spin", "no number");
    // Text that is no number reads as 0, just like a missing entry.
    EXPECT_EQ(record.GetFloat("spin"), 0.0f);
    EXPECT_EQ(record.GetFloat("missing"), 0.0f);
}

TEST_F(EntityContentTest, WithoutSceneObjectCallbacksRunAtOnce) {
    host::LogCapture log;
    auto kid = Entity("Kid");
    auto bucket = Entity("Bucket");
    int done = 0;
    // The result says that no walk began, yet the callback still runs; otherwise whoever waits for
    // the walk would wait for good.
    EXPECT_FALSE(kid->MoveTo("Bucket", false, [&] { ++done; }));
    kid->MoveTo(host::Vec3{1, 2, 0}, false, [&] { ++done; });
    kid->Animation("wave", [&] { ++done; });
    kid->Grab(bucket.get(), [&] { ++done; }, [&] { ++done; });
    // One call each from the two moves and the animation, and two from Grab, which takes two
    // callbacks.
    EXPECT_EQ(done, 5);
    EXPECT_TRUE(log.Contains("Tried to move 'Kid' to 'Bucket' but movement Component is missing."));
    EXPECT_TRUE(log.Contains("Kid is missing a Movement component to walk to position."));
    // Turning and teleporting without a scene object are passed over silently, unlike the walks
    // above.
    log.Clear();
    kid->LookLeft();
    kid->LookRight();
    kid->TeleportTo("Bucket");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(kid->rotation(), 0.0);
    EXPECT_EQ(kid->Skin(), "");
}

TEST_F(EntityContentTest, MovementFindsMarkerRecordPositionOrObject) {
    fake::Scene scene;
    auto& kidScene = scene.Add("Kid");
    kidScene.walker = std::make_unique<fake::Movement>();
    auto kid = Entity("Kid");
    auto tree = Entity("Tree");
    auto far = Entity("FarAway");  // room not loaded
    // Tree has a marker for Kid, and the walk goes to that marker, not to the tree's own position.
    scene.Add("Tree").markers["Kid"] = {5, 0, 0};
    scene.objects["Bench"] = {7, 0, 0};

    host::LogCapture log;
    EXPECT_TRUE(kid->MoveTo("Tree"));
    EXPECT_TRUE(kid->MoveTo("FarAway"));
    EXPECT_TRUE(kid->MoveTo("Bench"));
    EXPECT_FALSE(kid->MoveTo("Nowhere"));
    EXPECT_FALSE(kid->MoveTo(""));
    // In order: the marker, the record without a scene object, which gives the origin here, and
    // the object without a record. The two failed calls add no walk.
    EXPECT_EQ(kidScene.walker->walks, (std::vector<host::Vec3>{{5, 0, 0}, {0, 0, 0}, {7, 0, 0}}));
    EXPECT_TRUE(log.Contains("Could not determine Taget of Move To 'Nowhere'."));

    kid->TeleportTo("Bench");
    EXPECT_EQ(kidScene.pos, (host::Vec3{7, 0, 0}));
    // Teleporting makes the walker recalculate once; the walks before it did not.
    EXPECT_EQ(kidScene.walker->recalculated, 1);

    kid->rotation(-90.0);
    // Angles are kept within one turn: -90 reads back as 270, and 270 + 100 = 370 as 10.
    EXPECT_DOUBLE_EQ(kid->rotation(), 270.0);
    kid->Rotate(100.0);
    EXPECT_DOUBLE_EQ(kid->rotation(), 10.0);
    kid->LookLeft();
    EXPECT_EQ(kidScene.calls.back(), "LookRight");
}

// Follows one record through a room. For a record used in several rooms, enabling shows the object
// only if the current room is on its list, and it also subscribes the record.
TEST_F(EntityContentTest, EnablingDrivesSceneObjectAndSubscribesOnce) {
    fake::Scene scene;
    fake::Room garden;
    garden.roomName = "Garden";
    scene.content.room = &garden;
    auto& cat = scene.Add("Cat");
    auto record = Entity("Cat");
    record->Disable();
    EXPECT_FALSE(cat.active);
    EXPECT_EQ(garden.removedPlaced, 1);

    record->multipleRooms(true);
    record->Enable();
    EXPECT_FALSE(cat.active);  // not allowed in the garden
    record->AddAllowedRoom("Garden");
    record->AddAllowedRoom("Garden");
    // Adding the same room twice keeps one entry.
    EXPECT_EQ(record->allowedRooms()->size(), 1u);
    record->Enable();
    record->Enable();
    EXPECT_TRUE(cat.active);
    // There have been several Enable calls since multipleRooms was set, but just one subscription,
    // so a single Disable can end it.
    EXPECT_EQ(scene.content.subscriptions, 1);
    record->Disable();
    EXPECT_EQ(scene.content.subscriptions, 0);
    // Whether the room is allowed does not depend on the record being enabled.
    EXPECT_TRUE(record->allowedInCurrentRoom());
}

TEST_F(EntityContentTest, LoadOrderStillSubscribesMultiRoomRecords) {
    fake::Scene scene;
    auto record = Entity("Owl");
    record->IsEnabled(true);  // a load sets IsEnabled before multipleRooms
    // Enabling came too early to subscribe, so this setter has to do it for a record that is
    // already enabled.
    record->multipleRooms(true);
    EXPECT_EQ(scene.content.subscriptions, 1);
}

TEST_F(EntityContentTest, StateReachesSceneObjectAndInventoryPanels) {
    fake::Scene scene;
    auto& box = scene.Add("Box");
    auto record = Entity("Box");
    record->state("open");
    EXPECT_EQ(box.stateShown, "open");

    auto& bag = scene.AddPanel("Bag");
    auto& shelf = scene.AddPanel("Shelf");
    // Panels are found by name. Naming another one moves the record, so it never shows in both.
    record->containingInventory("Bag");
    EXPECT_TRUE(bag.Contains(*record));
    record->containingInventory("Shelf");
    EXPECT_FALSE(bag.Contains(*record));
    EXPECT_TRUE(shelf.Contains(*record));
    EXPECT_EQ(record->containingInventory(), "Shelf");
    // Leaves the panel and also disables the record.
    record->Disappear();
    EXPECT_FALSE(shelf.Contains(*record));
    EXPECT_FALSE(record->InInventory());
    EXPECT_FALSE(record->IsEnabled());

    // Goes straight to the scene object, though the record was never snapped to anything.
    record->ForceUnsnap();
    EXPECT_EQ(box.calls.back(), "UnSnap");
}

TEST_F(EntityContentTest, RandomClothNeverPicksFirst) {
    fake::Scene scene;
    auto& kid = scene.Add("Kid");
    kid.changer = std::make_unique<fake::SkinChanger>();
    kid.changer->groups["hat"] = {"none", "cap", "crown"};
    kid.changer->groups["one"] = {"only"};
    auto record = Entity("Kid");
    // Picking "none" a third of the time would slip through 50 rounds with a chance of about two
    // in a billion.
    for (int i = 0; i < 50; ++i) {
        record->SetRandomCloth("hat");
        EXPECT_NE(record->CurrentClothOnGroup("hat"), "none");
    }
    record->SetRandomCloth("one");
    // With a single cloth nothing is left after skipping the first, so none is put on.
    EXPECT_EQ(record->CurrentClothOnGroup("one"), "");
    record->SetCloth("hat", "unknown");
    EXPECT_EQ(record->CurrentClothOnGroup("hat"), "none");  // unlisted cloth selects index 0
}

TEST_F(EntityContentTest, SavedPositionCapturesAndApplies) {
    fake::Scene scene;
    auto& tree = scene.Add("Tree");
    tree.pos = {1, 2, 3};
    auto record = Entity("Tree");
    // Reads the object's position at this moment; the copy does not follow the tree when it moves.
    SavedTransform saved = record->savedPosition();
    EXPECT_TRUE(saved.hasTransformSaved);
    EXPECT_EQ(saved.positionY, 2.0f);
    tree.pos = {9, 9, 9};
    // Setting the value moves the scene object at once.
    record->savedPosition(saved);
    EXPECT_EQ(tree.pos, (host::Vec3{1, 2, 3}));
}

// A save reads every record under one memo: each record must still see its own entity, and the memo must
// not outlive the save.
TEST_F(EntityContentTest, UnderALookupMemoEachRecordSeesItsOwnEntityAndAfterItTheSceneAsItIsNow) {
    fake::Scene scene;
    fake::Room garden;
    garden.roomName = "Garden";
    scene.content.room = &garden;
    auto& ann = scene.Add("Ann");
    ann.skin = "red";
    ann.walker = std::make_unique<fake::Movement>();
    ann.walker->fast = true;
    scene.Add("Bob").skin = "blue";
    auto annRecord = Entity("Ann");
    auto bobRecord = Entity("Bob");
    bobRecord->multipleRooms(true);
    // Asks for skin, movement and room for Ann and then Bob, so an answer remembered for the wrong
    // entity would show in Bob's part.
    const auto looks = [&] {
        std::string out;
        for (const auto& record : {annRecord, bobRecord})
            out += record->Skin() + (record->running() ? " running" : " still") +
                   (record->allowedInCurrentRoom() ? " here; " : " away; ");
        return out;
    };
    {
        // The block sets how long the memo lives; the checks after it must see the scene afresh.
        const SceneSide::LookupMemo memo;
        // Bob is away because he is a record for several rooms and none is allowed yet. Ann is not
        // such a record and is here in whatever room is loaded.
        EXPECT_EQ(looks(), "red running here; blue still away; ");
    }
    // From now on Ann has no scene object, so a skin of "red" below would be a remembered answer.
    scene.entities.erase("Ann");
    bobRecord->AddAllowedRoom("Garden");
    scene.content.room = nullptr;
    // With no current room both are away, even Bob, whose list now names the garden.
    EXPECT_EQ(looks(), " still away; blue still away; ");
    scene.content.room = &garden;
    // The room is back and nothing else changed, so this answer too is worked out anew.
    EXPECT_EQ(looks(), " still here; blue still here; ");
}
