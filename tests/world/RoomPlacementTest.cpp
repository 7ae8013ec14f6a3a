// Placing inventory items into a room, re-creating them on entering and handing them back on leaving.
#include "world/RoomFixture.h"

#include "core/SavedTransform.h"
#include "host/Log.h"
#include "host/audio/AudioSource.h"
#include "scene/Dragable.h"

namespace worldtest {
namespace {

// Starts in an entered Kitchen whose single template is "Apple" at scale 0.5. Tests place records
// into it and read the result from the room's list of spawned entities.
struct Placement : RoomFixture {
    Room* room = nullptr;
    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Kitchen");
        AddTemplate("Apple", 0.5f);
        Enter("Kitchen");
    }
    // The template is an inactive child of the room, listed in Spawnables with the scale its
    // clones take. The local position is passed along in each case but is meant for templates with
    // a fixed spawn position.
    Entity* AddTemplate(const std::string& name, float scale, bool fixed = false, host::Vec3 local = {}) {
        host::Object* object = world.CreateObject(name, room->GetObject());
        object->SetActive(false);
        auto* entity = object->AddComponent<Entity>();
        SpawnInfo info;
        info.entity = entity;
        info.scale = scale;
        info.HasFixedSpawnPosition = fixed;
        info.SpawnPositionLocal = local;
        room->Spawnables.push_back(info);
        return entity;
    }
    // Names in the order they were spawned; references whose entity is gone are skipped.
    std::vector<std::string> Placed() const {
        std::vector<std::string> names;
        for (const auto& e : room->SpawnedInScene)
            if (e) names.push_back(e->GetObject()->Name());
        return names;
    }
};

TEST_F(Placement, APlacedCloneBearsTheRecordsNameStandsAtZMinusOneWithTheTemplatesScale) {
    // The only template is called "Apple", so the record is matched to it without the names being
    // equal.
    auto apple = Record("AppleRed");
    Future<host::Object*> spawned;
    EXPECT_TRUE(room->PlaceEntityIfPossible(*apple, {2, 1, 5}, false, &spawned));
    // The future is filled during the call itself; no frame has passed.
    ASSERT_TRUE(spawned.WasSet());
    host::Object* clone = spawned.Value();
    EXPECT_EQ(clone->Name(), "AppleRed");
    EXPECT_EQ(clone->Parent(), room->GetObject());
    // The requested z of 5 is replaced by -1, while x and y are kept.
    EXPECT_EQ(clone->Position(), (host::Vec3{2, 1, -1}));
    EXPECT_EQ(clone->LocalScale(), (host::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(apple->SpawnedInScene(), "Kitchen");
    EXPECT_TRUE(apple->IsEnabled());
    EXPECT_TRUE(room->IsPlaced(*apple));
    EXPECT_EQ(Entity::FromName("AppleRed"), clone->GetComponent<Entity>());
}

TEST_F(Placement, ASecondPlacementOrARecordWithoutTemplateGivesFalseAndSpawnsNothing) {
    auto apple = Record("Apple");
    auto pear = Record("Pear");
    EXPECT_TRUE(room->PlaceEntityIfPossible(*apple, {}, false));
    // Refused because the record already lies in the room; the pear below is refused for want of a
    // template.
    EXPECT_FALSE(room->PlaceEntityIfPossible(*apple, {}, false));
    EXPECT_FALSE(room->PlaceEntityIfPossible(*pear, {}, false));
    EXPECT_EQ(Placed(), std::vector<std::string>{"Apple"});
}

TEST_F(Placement, AFixedSpawnPositionIsTakenFromTheRoomsOwnCoordinates) {
    room->Spawnables.clear();
    room->GetObject()->SetPosition({10, 0, 0});
    AddTemplate("Jar", 1, true, {1, 2, 0});
    auto jar = Record("Jar");
    ASSERT_TRUE(room->PlaceEntityIfPossible(*jar, {0, 0, 0}, false));
    // The room's origin (10, 0, 0) plus the local (1, 2, 0) gives x 11 and y 2; the position
    // passed to the call is ignored, and z is -1 as for other placed items.
    EXPECT_EQ(room->SpawnedInScene.back()->GetObject()->Position(), (host::Vec3{11, 2, -1}));
}

TEST_F(Placement, TheFlowMayPreventThePlacementThroughThePlaceEvent) {
    auto apple = Record("Apple");
    // With true as the third argument the placement goes through the place event, and the result
    // is true although the spawning is left to that event's default action.
    EXPECT_TRUE(room->PlaceEntityIfPossible(*apple, {}, true));
    // Entering the room in SetUp emptied the list, so this is the placement's own event alone.
    EXPECT_EQ(events, std::vector<std::string>{"place Apple, Kitchen"});
    // Nobody listens: the default action spawns.
    EXPECT_EQ(Placed(), std::vector<std::string>{"Apple"});
}

TEST_F(Placement, WithEventsSuppressedTheItemIsPlacedDirectlyInsteadOfLost) {
    auto apple = Record("Apple");
    content->SuppressEvents = true;
    EXPECT_TRUE(room->PlaceEntityIfPossible(*apple, {}, true));
    EXPECT_EQ(Placed(), std::vector<std::string>{"Apple"});
    content->SuppressEvents = false;
}

TEST_F(Placement, RemovingAPlacedRecordDestroysItsCloneAndClearsWhereItLies) {
    auto apple = Record("Apple");
    ASSERT_TRUE(room->PlaceEntityIfPossible(*apple, {}, false));
    // Taken before the removal, which empties the list. It reads as empty straight afterwards,
    // without a frame in between.
    host::Weak<host::Object> clone(room->SpawnedInScene.back()->GetObject());
    room->RemoveEntityIfPlaced(*apple);
    EXPECT_TRUE(room->SpawnedInScene.empty());
    EXPECT_EQ(apple->SpawnedInScene(), "");
    EXPECT_FALSE(clone);
}

TEST_F(Placement, LeavingDisablesEveryPlacedRecordAndDestroysTheClonesWarningWhenNoInventoryHasRoom) {
    auto apple = Record("Apple");
    auto apple2 = Record("AppleGreen");
    ASSERT_TRUE(room->PlaceEntityIfPossible(*apple, {}, false));
    ASSERT_TRUE(room->PlaceEntityIfPossible(*apple2, {}, false));
    // Marks the green apple, the last one spawned, as not meant for an inventory. It therefore
    // gives no warning, and the count below is one for two items.
    room->SpawnedInScene.back()->AvoidInventory = true;
    host::LogCapture log;
    EXPECT_FALSE(room->RemovedSpawned());  // the test has no inventory panel
    Frames();
    EXPECT_FALSE(apple->IsEnabled());
    EXPECT_FALSE(apple2->IsEnabled());
    EXPECT_TRUE(room->SpawnedInScene.empty());
    // The template is also named "Apple" and still exists, so this check relies on the lookup
    // passing over inactive objects.
    EXPECT_FALSE(world.FindObject("Apple"));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "no inventory had room for Apple"));
}

TEST_F(Placement, EnteringReCreatesTheItemsPlacedThereAtTheirSavedTransform) {
    auto apple = Record("Apple");
    // The record is marked by hand as lying in the Kitchen, with no clone there yet; entering has
    // to make one.
    apple->SpawnedInScene("Kitchen");
    SavedTransform saved;
    saved.hasTransformSaved = true;
    saved.positionX = 3, saved.positionY = -2, saved.positionZ = -1;
    saved.rotationW = 1;
    saved.localScaleX = saved.localScaleY = saved.localScaleZ = 2;
    apple->savedPosition(saved);
    // This is the room's own Enter, called directly, not the fixture's helper that goes through a
    // scene change.
    room->Enter();
    ASSERT_EQ(Placed(), std::vector<std::string>{"Apple"});
    host::Object* clone = room->SpawnedInScene.back()->GetObject();
    EXPECT_EQ(clone->Position(), (host::Vec3{3, -2, -1}));
    // The saved scale of 2 wins over the template's 0.5.
    EXPECT_EQ(clone->LocalScale(), (host::Vec3{2, 2, 2}));
    EXPECT_TRUE(apple->IsEnabled());
}

TEST_F(Placement, APlacedCloneSoundsItsOwnPlaceSoundAndIsDraggedInsideTheRoom) {
    Entity* templ = room->Spawnables[0].entity.Get();
    templ->PlaceSound = host::AudioClip::Load("AudioEffects/Pop");  // the copy takes it by its path
    templ->GetObject()->AddComponent<Dragable>();
    // A default sound is set as well, so hearing only "Pop" proves that the entity's own sound
    // takes its place and is not added to it.
    content->PlaceSound = host::AudioClip::FromSamples("Default", 1, 8000, std::vector<float>(800, 0.1f));
    auto apple = Record("Apple");
    Future<host::Object*> spawned;
    ASSERT_TRUE(room->PlaceEntityIfPossible(*apple, {}, false, &spawned));
    std::string heard;
    // The sound is looked for on the facade's object, not on the clone.
    for (host::AudioSource* source : content->GetObject()->GetComponents<host::AudioSource>())
        heard += source->clip ? source->clip->Name() + " " : "";
    EXPECT_EQ(heard, "Pop ");
    auto* drag = spawned.Value()->GetComponent<Dragable>();
    EXPECT_EQ(drag->dragConstraint.Get(), room->GetObject());
    // The room itself serves as the constraint that keeps the drag inside.
    EXPECT_EQ(drag->constraint(), static_cast<IConstrainPosition*>(room));
}

struct RoomScenes : RoomFixture {};

// The cameras are counted when a room becomes active, so each faulty room is put together while
// inactive and then switched on.
TEST_F(RoomScenes, ARoomWithoutCameraOrWithTwoIsOneErrorLineNamingTheRoom) {
    host::LogCapture log;
    host::Object* bare = world.CreateObject("Cellar");
    bare->SetActive(false);
    bare->AddComponent<Room>();
    bare->SetActive(true);
    Room* twice = MakeRoom("Attic");
    (void)twice;
    // Added after the Attic became active, this second camera is not counted: the two errors
    // expected below are for the Cellar and the Loft.
    host::Object* second = world.CreateObject("Camera2", world.FindObject("Attic"));
    second->AddComponent<SystemCamera>();
    host::Object* late = world.CreateObject("Loft");
    late->SetActive(false);
    late->AddComponent<Room>();
    world.CreateObject("A", late)->AddComponent<SystemCamera>();
    world.CreateObject("B", late)->AddComponent<SystemCamera>();
    late->SetActive(true);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Room Cellar has no SystemCamera"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Room Loft has 2 SystemCameras"));
}

TEST_F(RoomScenes, ARoomOpenedWithoutAFacadeDoesNotRegister) {
    content->GetObject()->Destroy();
    // One frame lets the destruction finish before the facade is checked to be gone.
    Frames();
    ASSERT_EQ(Content::Instance(), nullptr);
    MakeRoom("Shed");
    EXPECT_EQ(Room::FromName("Shed"), nullptr);
}

TEST_F(RoomScenes, ACloseUpNamesItsParentAndTheParentListsItsCloseUps) {
    Room* kitchen = MakeRoom("Kitchen");
    Room* picture = MakeRoom("Picture", {}, {}, "Kitchen");
    kitchen->content()->CloseUps = {"Picture", "Nowhere"};
    EXPECT_TRUE(picture->IsCloseUp());
    EXPECT_EQ(picture->CloseUpOfRecord(), kitchen->content());
    // A listed name without a record keeps its place as a null entry, so callers must expect nulls
    // in the list.
    EXPECT_EQ(kitchen->CloseUps(), (std::vector<RoomContent*>{picture->content(), nullptr}));
    EXPECT_FALSE(kitchen->IsCloseUp());
}

TEST_F(RoomScenes, ACloseUpOpensOverItsParentWhichStaysLoadedAndGetsItsItemsBack) {
    Room* kitchen = MakeRoom("Kitchen");
    Room* picture = MakeRoom("Picture", {}, {}, "Kitchen");
    host::Object* tmpl = world.CreateObject("Cup", kitchen->GetObject());
    tmpl->SetActive(false);
    kitchen->Spawnables.push_back({.entity = host::Weak<Entity>(tmpl->AddComponent<Entity>())});
    Enter("Kitchen");
    auto cup = Record("Cup");
    ASSERT_TRUE(kitchen->PlaceEntityIfPossible(*cup, {}, false));
    // The Picture was made as a close-up of the Kitchen, so this change keeps the Kitchen as
    // parent room, still registered, and only moves the active camera over.
    Enter("Picture");
    EXPECT_EQ(content->ParentRoom(), kitchen);
    EXPECT_EQ(Room::FromName("Kitchen"), kitchen);
    EXPECT_TRUE(picture->Camera()->IsEnabled());
    EXPECT_FALSE(kitchen->Camera()->IsEnabled());
    // Opening the close-up already clears the parent's placed items, just as leaving the room
    // does, and disables their records.
    EXPECT_TRUE(kitchen->SpawnedInScene.empty());
    EXPECT_FALSE(cup->IsEnabled());
    content->LeaveCloseUp();
    // Leaving takes several frames. The limit of 40, ten seconds of world time, turns a change
    // that never ends into a failed check instead of an endless loop.
    for (int i = 0; i < 40 && content->CurrentRoomName() != "Kitchen"; ++i) Frames();
    EXPECT_EQ(content->CurrentRoomName(), "Kitchen");
    EXPECT_TRUE(kitchen->Camera()->IsEnabled());
    EXPECT_FALSE(picture->Camera()->IsEnabled());
}

}  // namespace
}  // namespace worldtest
