#pragma once
// A small game for the story's tests: a saving test content with a ball, a counter and two rooms, the
// flow scene written into a temporary data folder, and a world stepped at a fixed frame time.
#include <filesystem>
#include <fstream>
#include <map>

#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/RoomStandIn.h"
#include "core/save/SavingContent.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowFixture.h"
#include "support/TempDir.h"

namespace flowtest {

class StoryRoom : public roomtest::RoomStandIn<StoryRoom> {
public:
    void Enter() override { Note("enter " + name()); }

    template <class V>
    void VisitFields(V& v) {
        v("closeUpOf", closeUpOf);
    }
};

class StoryContent : public SavingContent {
public:
    std::shared_ptr<EntityContent> Ball = std::make_shared<EntityContent>("Ball");
    SavedInteger BallCount{"BallCount", 0};
    RoomContent Room1{"Room1"};
    RoomContent Room2{"Room2"};

protected:
    void _RegisterEntities() override { Ball->Register(); }
    void _RegisterFlowConditions() override {
        AddConditionScript("00000000", [this] { return BallCount.Integer() >= 3; });
    }
    void _RegisterFlowInstructions() override {
        AddActionScript("00000000", [this] { BallCount.Integer(BallCount.Integer() + 1); });
    }
    void _SaveEntityData(ContentGameState& state) override {
        state.SetEntry("Ball", *Ball);
        state.SetEntry("BallCount", BallCount.Integer());
    }
    void _LoadEntityData(const ContentGameState& state) override {
        auto fresh = std::make_shared<EntityContent>();
        if (state.ReadEntry("Ball", *fresh)) Ball = fresh;
        int count = 0;
        if (state.ReadEntry("BallCount", count)) BallCount.Integer(count);
    }
};

struct StoryFixture : FlowFixture {
    testsupport::TempDir dir;
    roomtest::RoomWorld<StoryRoom> rooms;
    // The story runs here without scene entities, an interface scene or a line table.
    NoSceneSide noScene;
    NoInterfaceSide noInterface;
    NoDialogueSide noLines;
    InstalledSide<ISceneSide> noSceneInstalled{noScene};
    InstalledSide<IInterfaceSide> noInterfaceInstalled{noInterface};
    InstalledSide<IDialogueSide> noLinesInstalled{noLines};
    StoryContent* content = nullptr;

    void SetUp() override {
        FlowFixture::SetUp();
        host::TypeRegistry<host::Component>::Register<StoryRoom>("StoryRoom");
        host::TypeRegistry<host::Component>::Register<StoryContent>("StoryContent");
        std::filesystem::create_directories(dir.Path() / "Scenes");
        std::filesystem::create_directories(dir.Path() / "Resources");
        host::Resources::SetDataRoot(dir.Path());
        host::Storage::SetRoot(dir.Path() / "persistent");
        host::Preferences::Reload();
        WriteRoom("Room1");
        WriteRoom("Room2");
    }
    void TearDown() override {
        FlowFixture::TearDown();
        StoryRoom::ByName().clear();
        host::Resources::ClearCache();
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Storage::SetRoot(host::Storage::DefaultRoot());
        host::Preferences::Reload();
    }
    void WriteRoom(const std::string& name, const std::string& closeUpOf = {}) {
        std::ofstream(dir.Path() / "Scenes" / (name + ".json"))
            << R"({"objects": [{"name": ")" << name << R"(", "components": [{"type": "StoryRoom", "closeUpOf": ")"
            << closeUpOf << R"("}]}]})";
    }
    // The flow scene file the facade's start loads.
    void WriteFlow(const std::vector<N>& nodes, const std::vector<std::string>& wires) {
        host::Json children = host::Json::array();
        for (const auto& n : nodes) children.push_back(ToJson(n));
        host::Json scene{{"objects", host::Json::array({host::Json{
                                         {"name", "Flow"},
                                         {"components", host::Json::array({host::Json{{"type", "Flow"}, {"wires", wires}}})},
                                         {"children", children}}})}};
        std::ofstream(dir.Path() / "Scenes" / "Flow.json") << scene.dump(1);
    }
    StoryContent* MakeContent(const std::string& startScene = "Room1") {
        auto* object = world->CreateObject("MasterScene");
        object->SetActive(false);
        content = object->AddComponent<StoryContent>();
        content->StartScene = startScene;
        object->SetActive(true);
        return content;
    }
    bool RunUntilStarted(int n = 40) {
        for (int i = 0; i < n && !content->GameStarted; ++i) world->Step(0.25f);
        return content->GameStarted;
    }
};

}  // namespace flowtest
