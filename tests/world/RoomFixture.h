#pragma once
// A world with a running facade and the scene and world types registered, and helpers that build a room
// the way a room scene does: a root with Room, a camera child (host camera, ray caster, SystemCamera) of
// 16:9 on a 160x90 screen, and its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Event.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "world/Room.h"
#include "world/SystemCamera.h"
#include "world/WorldTypes.h"

namespace worldtest {

using namespace OrbelSystem;

struct RoomFixture : ::testing::Test {
    host::World world;
    Content* content = nullptr;
    std::vector<std::unique_ptr<RoomContent>> roomRecords;
    std::vector<std::string> events;  // every triggered game event, "verb a, b"
    host::EventKey eventsKey = host::NewEventKey();

    void SetUp() override {
        CoreStatics::ResetAll();
        host::Screen::SetSize(160, 90);
        RegisterSceneTypes();
        RegisterWorldTypes();
        content = world.CreateObject("MasterScene")->AddComponent<Content>();
        Content::InteractionLock().Free();
        Content::TriggeredGameEvent().Add(eventsKey, [this](const GameEvent& e) { events.push_back(e.ToString()); });
        world.Step(0.25f);
        events.clear();
    }
    void TearDown() override {
        Content::TriggeredGameEvent().Remove(eventsKey);
        if (Content::InSkipMode()) Content::EndForcSkip();
        CoreStatics::ResetAll();
        host::Screen::Reset();
    }

    static std::shared_ptr<EntityContent> Record(const std::string& name) {
        auto record = std::make_shared<EntityContent>(name);
        record->Register();
        return record;
    }
    // A room root with its record and a camera of orthographic size 5 at (0, 0, -10); shown at once.
    Room* MakeRoom(const std::string& name, host::Vec2 horizontal = {}, host::Vec2 vertical = {},
                   std::string closeUpOf = {}) {
        roomRecords.push_back(std::make_unique<RoomContent>(name, std::move(closeUpOf)));
        host::Object* root = world.CreateObject(name);
        root->SetActive(false);
        auto* room = root->AddComponent<Room>();
        host::Object* cameraObject = world.CreateObject("Camera", root);
        cameraObject->SetPosition({0, 0, -10});
        cameraObject->AddComponent<host::Camera>();
        cameraObject->AddComponent<host::Physics2DRaycaster>();
        auto* camera = cameraObject->AddComponent<SystemCamera>();
        camera->horizontal = horizontal;
        camera->vertical = vertical;
        root->SetActive(true);
        return room;
    }
    // Makes the room current through the facade's room change, without fading or placement.
    void Enter(const std::string& name) {
        content->SwitchScene(name, false, false);
        for (int i = 0; i < 20 && content->CurrentRoomName() != name; ++i) Frames();
        Frames(3);
        events.clear();
    }
    void Frames(int n = 1, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace worldtest
