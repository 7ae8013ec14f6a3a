// The start of a game with the real neighbours: interface scene with the fader, shared entities, rooms
// with their doors, and scripted tasks.
#include "core/content/ContentFixture.h"

#include "books/Start.h"

#include "host/SceneManager.h"
#include "story/EnterRoom.h"
#include "ui/ScreenFader.h"
#include "ui/UserInterface.h"

namespace contenttest {

struct StartUp : ContentFixture {
    void SetUp() override {
        ContentFixture::SetUp();
        StartOrbelSystem();
        Write("Scenes/UserInterface", R"({"objects": [{"name": "Fader", "components": [{"type": "ScreenFader"}],
            "children": [{"name": "Overlay", "components": [{"type": "Image", "color": [0, 0, 0, 0]}]}]}]})");
        // An empty story: the flow loader is installed for good once any test of the binary registered it.
        Write("Scenes/Flow", R"({"objects": [{"name": "Flow", "components": [{"type": "Flow"}]}]})");
        Write("Scenes/GlobalEntities", R"({"objects": [{"name": "Hero"}]})");
        Write("Garden", R"({"objects": [{"name": "Garden", "components": [{"type": "Room"}], "children": [
            {"name": "Start", "position": [1, 2, 0], "components": [{"type": "RoomPortal", "isStartPoint": true}]},
            {"name": "Camera", "components": [{"type": "SystemCamera"}]}]}]})");
        Write("Kitchen", R"({"objects": [{"name": "Kitchen", "components": [{"type": "Room", "SuspendIdleTimer": true}],
            "children": [{"name": "FromGarden", "components": [{"type": "RoomPortal", "connectedRoom": "Garden"}]}]}]})");
    }
    void Write(const std::string& scene, const std::string& text) {
        const std::string prefix = "Scenes/";
        const std::string name = scene.rfind(prefix, 0) == 0 ? scene.substr(prefix.size()) : scene;
        auto file = dir.Path() / "Scenes" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(StartUp, ANewGameLoadsItsScenesAndEntersTheStartRoomBehindTheFader) {
    auto* content = MakeContent();
    content->FadeOnStart = true;
    ASSERT_TRUE(RunUntilStarted(content, 80));
    EXPECT_TRUE(world->Scenes_().IsLoaded("Scenes/UserInterface"));
    EXPECT_TRUE(world->Scenes_().IsLoaded("Scenes/GlobalEntities"));
    EXPECT_TRUE(ScreenFader::exists());
    EXPECT_TRUE(ScreenFader::isFadedIn());
    ASSERT_NE(content->CurrentRoom(), nullptr);
    EXPECT_EQ(content->CurrentRoomName(), "Garden");
    EXPECT_EQ(content->History.back().evt.Action, "start");
    journal.clear();

    // A flow step awaiting a room change: the flow gate is held until the change is done.
    content->WaitFor(Scripting::EnterRoom::Room("Kitchen"), [] { Note("in the kitchen"); });
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    for (int i = 0; i < 40 && journal.empty(); ++i) Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"in the kitchen"}));
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_EQ(content->CurrentRoomName(), "Kitchen");
    EXPECT_FALSE(world->Scenes_().IsLoaded("Garden"));
    EXPECT_TRUE(content->CurrentRoom()->SuspendIdleTimer());
    EXPECT_TRUE(ScreenFader::isFadedIn());
}

TEST_F(StartUp, TheInterfaceRegistryForgetsADestroyedInterface) {
    auto* content = MakeContent();
    ASSERT_TRUE(RunUntilStarted(content, 80));
    UserInterface::FillRegistries();
    world->Scenes_().UnloadScene("Scenes/UserInterface");
    Frames(1);
    EXPECT_FALSE(ScreenFader::exists());
    EXPECT_EQ(UserInterface::DefaultDialogueInterface(), nullptr);
    Content::Unload();  // clears the interface elements' handlers: none is left to reach
    Frames(1);
    EXPECT_EQ(Content::Instance(), nullptr);
}

}  // namespace contenttest
