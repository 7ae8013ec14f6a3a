// The shared entity scene: loaded once at the start, its entities kept while rooms change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/render/RenderTypes.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "support/TempDir.h"
#include "world/GlobalEntities.h"
#include "world/StartGame.h"
#include "world/WorldTypes.h"

namespace OrbelSystem {
namespace {

// The smallest content that can change rooms: two rooms to go between, and one entity whose scene
// object stands in the shared scene instead of in either room.
class TwoRooms : public Content {
public:
    RoomContent Near{"Near"};
    RoomContent Far{"Far"};
    std::shared_ptr<EntityContent> Helper = std::make_shared<EntityContent>("Helper");

protected:
    void _RegisterEntities() override { Helper->Register(); }
};

// Writes its own small scenes into a temporary directory, so the tests don't depend on the game's
// data.
struct SharedScene : ::testing::Test {
    testsupport::TempDir dir;
    // Held by pointer so that TearDown can destroy the world at a chosen moment, before the
    // statics are reset.
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    host::LogCapture log;

    // The statics are cleared first so that nothing from an earlier test remains, and the
    // component types are registered before a test loads scenes that name them.
    void SetUp() override {
        CoreStatics::ResetAll();
        host::RegisterRenderTypes();
        RegisterSceneTypes();
        RegisterWorldTypes();
        std::filesystem::create_directories(dir.Path() / "Scenes");
        host::Resources::SetDataRoot(dir.Path());
        for (const char* room : {"Near", "Far"})
            std::ofstream(dir.Path() / "Scenes" / (std::string(room) + ".json"))
                << R"({"objects": [{"name": ")" << room << R"(", "components": [{"type": "Room"}], "children": [
                {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "SystemCamera"}]}]}]})";
        std::ofstream(dir.Path() / "Scenes" / "GlobalEntities.json")
            << R"({"objects": [{"name": "GlobalEntities", "components": [{"type": "GlobalEntities"}], "children": [
                {"name": "Helper", "components": [{"type": "Entity"}]}]}]})";
    }
    // The world goes first, while the statics its objects may still use are in place. The data
    // root is global and has to be pointed away from the temporary directory for later tests.
    void TearDown() override {
        world.reset();
        CoreStatics::ResetAll();
        host::Resources::SetDataRoot(testsupport::DataDir());
    }
    TwoRooms* StartIn(const std::string& room) { return worldtest::StartGameIn<TwoRooms>(*world, room); }
    // Counts the loads by their exact log text, so a change to that message must be made here too.
    int Loadings() const {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                              [](const host::LogLine& l) { return l.text == "Loading Global Entities"; }));
    }
};

TEST_F(SharedScene, IsLoadedOnceAtTheStartAndItsEntitiesStayWhileRoomsChange) {
    TwoRooms* content = StartIn("Near");
    ASSERT_NE(content, nullptr);
    GlobalEntities* shared = GlobalEntities::Instance();
    ASSERT_NE(shared, nullptr);
    Entity* helper = Entity::FromName("Helper");
    ASSERT_NE(helper, nullptr);
    content->SwitchScene("Far", false, false);
    // Allows at most 20 steps of 0.25, 5 seconds of game time, for the change; the assertion on
    // the room name catches one that never finishes.
    for (int i = 0; i < 20 && content->CurrentRoomName() != "Far"; ++i) world->Step(0.25f);
    world->Step(0.25f);
    ASSERT_EQ(content->CurrentRoomName(), "Far");
    // Comparing pointers shows that these are the same objects, not equal ones loaded again.
    EXPECT_EQ(GlobalEntities::Instance(), shared);
    EXPECT_EQ(Entity::FromName("Helper"), helper);
    // Load is run a second time by hand; the count of 1 below covers this call as well as the room
    // change.
    host::RoutineHandle again = shared->StartRoutine(GlobalEntities::Load());
    EXPECT_FALSE(again.IsRunning());  // ends at once while the shared scene is there
    EXPECT_EQ(Loadings(), 1);
}

TEST_F(SharedScene, AlsoOutlivesASceneLoadedAlone) {
    ASSERT_NE(StartIn("Near"), nullptr);
    // Goes straight to the scene manager instead of through SwitchScene, so the shared entities
    // must survive without the content's help.
    world->Scenes_().LoadScene("Scenes/Far", host::LoadSceneMode::Single);
    world->Step(0.25f);
    EXPECT_NE(GlobalEntities::Instance(), nullptr);
    EXPECT_NE(Entity::FromName("Helper"), nullptr);
}

}  // namespace
}  // namespace OrbelSystem
