// Taps on a walkable area in a running game: only the current room's area takes them, and only while the
// room has a camera; the facade going away drops every area's tap handlers; the area's baked blockers
// round the floor never take a tap from what is drawn there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Camera.h"
#include "host/render/RenderTypes.h"
#include "scene/WalkableAreas.h"
#include "support/TempDir.h"
#include "world/MovementArea.h"
#include "world/Room.h"
#include "world/StartGame.h"
#include "world/WorldTypes.h"

namespace OrbelSystem {
namespace {

// The two names match the scene files and the root objects that the fixture writes, which is how a
// room is found by its name.
class TwoRooms : public Content {
public:
    RoomContent Near{"Near"};
    RoomContent Far{"Far"};
};

struct TapFilter : ::testing::Test {
    testsupport::TempDir dir;
    // Held by pointer so that the teardown can destroy the world at a moment of its choosing,
    // before the statics are reset.
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    std::vector<std::string> raised;

    // The component types are registered before a scene is loaded, because the room files name
    // their components by type. The data root points to the temporary folder, so the rooms written
    // here are the ones the game loads.
    void SetUp() override {
        CoreStatics::ResetAll();
        host::RegisterRenderTypes();
        RegisterWorldTypes();
        std::filesystem::create_directories(dir.Path() / "Scenes");
        host::Resources::SetDataRoot(dir.Path());
        for (const char* room : {"Near", "Far"}) WriteRoom(room);
    }
    void TearDown() override {
        // The world goes first, while the statics its objects may still use are in place.
        // Afterwards the listeners shared by all areas are cleared and the data root is set back,
        // so the next test starts from the usual data folder.
        world.reset();
        MovementArea::ClearEventListeners();
        CoreStatics::ResetAll();
        host::Resources::SetDataRoot(testsupport::DataDir());
    }
    // The floor is the square from (0, 0) to (4, 4). The sign is 0.6 high around y 4.5, so it
    // covers 4.2 to 4.8 and leaves a gap of 0.2 above the floor. Its sorting order of -1 puts it
    // behind things drawn at 0.
    void WriteRoom(const std::string& name) {
        std::ofstream(dir.Path() / "Scenes" / (name + ".json")) << R"({"objects": [{"name": ")" << name
            << R"(", "components": [{"type": "Room"}], "children": [
            {"name": "Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera"}, {"type": "Physics2DRaycaster"}, {"type": "SystemCamera"}]},
            {"name": "Floor", "components": [{"type": "PolygonCollider2D", "paths": [[[0, 0], [0, 4], [4, 4], [4, 0]]]},
                                             {"type": "MovementArea"}]},
            {"name": "Sign", "position": [2, 4.5, 0],
             "components": [{"type": "ShapeRenderer", "size": [1, 0.6], "sortingOrder": -1},
                            {"type": "BoxCollider2D", "size": [1, 0.6]}]}]}]})";
    }
    TwoRooms* StartIn(const std::string& room) { return worldtest::StartGameIn<TwoRooms>(*world, room); }
    // Returns null when the room, its floor or the component is not there, so a test can assert
    // that a room is loaded.
    MovementArea* Area(const std::string& room) {
        host::Object* root = world->FindObject(room);
        host::Object* floor = root ? root->FindChild("Floor") : nullptr;
        return floor ? floor->GetComponent<MovementArea>() : nullptr;
    }
    // Taps the area and tells which events were raised.
    std::vector<std::string> Tap(MovementArea* area) {
        raised.clear();
        // The area itself is the key, and its earlier handler is removed first. Otherwise a second
        // tap on the same area could raise "area" twice.
        area->AreaClick.Remove(*area);
        area->AreaClick.Add(*area, [this](const AreaClickEventData&) { raised.push_back("area"); });
        host::PointerEventData tap;
        // The tap is given straight to the area with a point inside the floor, so no ray cast
        // takes part: an empty result means the area itself refused the tap.
        tap.pointerCurrentRaycast.worldPosition = {1, 1, 0};
        area->OnPointerClick(tap);
        return raised;
    }
};

// The tap stays the same while the state around it changes: first no game, then a game in Near
// with Far still loaded, and last Near without its camera. Far is loaded additively so that its
// area exists before and after the game starts.
TEST_F(TapFilter, ATapCountsOnlyOnTheCurrentRoomsAreaWhileItHasACamera) {
    world->Scenes_().LoadScene("Far", host::LoadSceneMode::Additive);
    ASSERT_NE(Area("Far"), nullptr);
    EXPECT_TRUE(Tap(Area("Far")).empty());  // no game

    ASSERT_NE(StartIn("Near"), nullptr);
    ASSERT_NE(Area("Near"), nullptr);
    EXPECT_EQ(Tap(Area("Near")), std::vector<std::string>{"area"});
    EXPECT_TRUE(Tap(Area("Far")).empty());  // loaded, but not the current room

    // No step follows the destruction, so the area must stop taking taps at once and not only
    // after the next frame.
    world->FindObject("Near")->FindChild("Camera")->Destroy();
    EXPECT_TRUE(Tap(Area("Near")).empty());  // no main camera
}

// The sign stands just above the floor, where the blocker round the floor reaches; below the floor there
// is only the blocker.
TEST_F(TapFilter, ATapJustOffTheFloorReachesWhatIsDrawnThereNotTheFloorsBlocker) {
    ASSERT_NE(StartIn("Near"), nullptr);
    host::Object* camera = world->FindObject("Near")->FindChild("Camera");
    auto* caster = camera->GetComponent<host::Physics2DRaycaster>();
    // The first two points are both 0.5 off the floor's edge, one above and one below it. Only the
    // upper one has something drawn there, so the lower must hit nothing at all. The third shows
    // that the floor itself is still hit.
    const std::vector<std::pair<host::Vec3, std::string>> cases{
        {{2, 4.5f, 0}, "Sign"}, {{2, -0.5f, 0}, ""}, {{1, 1, 0}, "Floor"}};
    for (const auto& [point, hit] : cases) {
        host::PointerEventData tap;
        // The caster starts from a screen position, so the world point is first taken through the
        // same camera.
        tap.position = camera->GetComponent<host::Camera>()->WorldToScreenPoint(point).xy();
        std::vector<host::RaycastResult> results;
        caster->Raycast(tap, results);
        EXPECT_EQ(results.empty() ? "" : results.front().object.Get()->Name(), hit) << point.x << "," << point.y;
    }
}

// The handlers use fresh keys that belong to no object in the room, so they can't vanish along
// with a listener. Both the area's own event and the one shared by all areas must be empty once
// the facade is gone.
TEST_F(TapFilter, TheFacadeGoingAwayDropsTheAreasTapHandlers) {
    TwoRooms* content = StartIn("Near");
    ASSERT_NE(content, nullptr);
    MovementArea* area = Area("Near");
    area->AreaClick.Add(host::NewEventKey(), [](const AreaClickEventData&) {});
    MovementArea::AnyAreaClick().Add(host::NewEventKey(), [](const AreaClickEventData&) {});
    content->GetObject()->Destroy();
    // The step lets the destruction run to its end before the events are looked at.
    world->Step(0.25f);
    EXPECT_TRUE(area->AreaClick.Empty());
    EXPECT_TRUE(MovementArea::AnyAreaClick().Empty());
}

TEST_F(TapFilter, EntitiesAndDragsSeeTheCurrentRoomsWalkableArea) {
    ASSERT_NE(StartIn("Near"), nullptr);
    IWalkableAreas& areas = Neighbour<IWalkableAreas>::Get();
    IRoomSide* near = Room::ByName().Get("Near");
    ASSERT_NE(near, nullptr);
    EXPECT_TRUE(areas.HasWalkableArea(*near));
    EXPECT_TRUE(areas.IsPointReachable(*near, {1, 1}));
    EXPECT_FALSE(areas.IsPointReachable(*near, {9, 9}));
    // The cast turns the area's pointer into the interface's pointer, so both sides compare the
    // same base of the same object.
    EXPECT_EQ(areas.CurrentMovementArea().Get(), static_cast<IConstrainPosition*>(Area("Near")));
}

}  // namespace
}  // namespace OrbelSystem
