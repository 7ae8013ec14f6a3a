// A close-up stack placing the things of its list into the room, one per tap.
#include "world/RoomFixture.h"

#include "world/CloseUpStack.h"

namespace worldtest {
namespace {

// Fills a stack with three inactive things while its holder is still off, so a test can change the
// settings before Show switches it on. Taps call the stack's default action directly, and the
// outcome is read from the room's list of spawned entities, in the order they were placed.
struct Stacks : RoomFixture {
    Room* room = nullptr;
    CloseUpStack* stack = nullptr;
    std::vector<std::shared_ptr<EntityContent>> records;

    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Drawer");
        Enter("Drawer");
        host::Object* holder = world.CreateObject("Shelf", room->GetObject());
        holder->SetActive(false);
        holder->SetPosition({1, 1, 0});
        stack = holder->AddComponent<CloseUpStack>();
        stack->LocalSpawnPostion = {0, 2, 0};
        // The stack places things by itself here; the test of the place event turns this on before
        // Show.
        stack->TriggerPlaceEvent = false;
        for (const char* name : {"Apple", "Pear", "Plum"}) {
            records.push_back(Record(name));
            host::Object* object = world.CreateObject(name, room->GetObject());
            object->SetActive(false);
            SpawnInfo info;
            info.entity = object->AddComponent<Entity>();
            stack->Spawnables.push_back(info);
        }
    }
    void Show() { stack->GetObject()->SetActive(true); }
    std::string Placed() const {
        std::string names;
        // Entries can be null, so they are skipped.
        for (const auto& e : room->SpawnedInScene)
            if (e) names += (names.empty() ? "" : " ") + e->GetObject()->Name();
        return names;
    }
    void Tap(int times) {
        for (int i = 0; i < times; ++i) stack->DefaultAction();
    }
};

TEST_F(Stacks, ItsSpawnDescriptionsJoinTheRoomsWhenCreatedAndItPlacesAtItsSpawnPoint) {
    Show();
    ASSERT_EQ(room->Spawnables.size(), 3u);
    Tap(1);
    EXPECT_EQ(Placed(), "Apple");
    // The shelf at (1, 1, 0) plus the local spawn point (0, 2, 0) gives (1, 3); placing also
    // brings the thing to z = -1.
    EXPECT_EQ(room->SpawnedInScene[0]->GetObject()->Position(), (host::Vec3{1, 3, -1}));
}

struct Limit {
    bool refill;
    int maximum;
    int taps;
    const char* placed;
};

// With a maximum of 1, the taps at counts 0 and 1 place something and the third is refused, hence
// two things from four taps. A refilling stack ignores the maximum and places all three.
TEST_F(Stacks, ALimitedStackPlacesOneMoreThanItsMaximumAndARefillingOneGoesOn) {
    const Limit table[] = {
        {false, 1, 4, "Apple Pear"},
        {false, 0, 3, "Apple"},
        {false, 2, 4, "Apple Pear Plum"},
        {true, 1, 3, "Apple Pear Plum"},
    };
    Show();
    for (const Limit& c : table) {
        // Things still placed would be refused, so each row removes them and resets both index and
        // count to begin at the apple again.
        for (const auto& e : room->SpawnedInScene)
            if (e) e->GetObject()->Destroy();
        room->SpawnedInScene.clear();
        stack->CurrentIndex = stack->NumberOfSpawns = 0;
        stack->IsRefill = c.refill;
        stack->MaximumSpawns = c.maximum;
        Tap(c.taps);
        EXPECT_EQ(Placed(), c.placed) << "refill " << c.refill << ", maximum " << c.maximum;
    }
}

TEST_F(Stacks, AThingStillPlacedIsRefusedAndTheStackStaysOnIt) {
    Show();
    Tap(3);
    // The index has wrapped around: 0, 1, 2 and back to 0.
    EXPECT_EQ(stack->CurrentIndex, 0);
    Tap(1);  // the apple is still there
    EXPECT_EQ(Placed(), "Apple Pear Plum");
    EXPECT_EQ(stack->CurrentIndex, 0);
    // A refused tap does not count towards the limit.
    EXPECT_EQ(stack->NumberOfSpawns, 3);
}

TEST_F(Stacks, WithThePlaceEventTheRoomPlacesInItsDefaultAction) {
    stack->TriggerPlaceEvent = true;
    Show();
    Tap(1);
    EXPECT_EQ(events, std::vector<std::string>{"place Apple, Drawer"});
    EXPECT_EQ(Placed(), "Apple");
}

TEST_F(Stacks, AnEmptyListOrAStaleIndexIsHarmless) {
    stack->CurrentIndex = 7;  // scene data from before the list was shortened
    Show();
    Tap(1);
    // A stale index starts over at the first thing. It is not wrapped by the list size, since 7 %
    // 3 = 1 would have placed the pear.
    EXPECT_EQ(Placed(), "Apple");
    stack->Spawnables.clear();
    Tap(1);
    EXPECT_EQ(Placed(), "Apple");
    EXPECT_EQ(stack->NumberOfSpawns, 1);
}

}  // namespace
}  // namespace worldtest
