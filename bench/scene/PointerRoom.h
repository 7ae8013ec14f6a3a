#pragma once
// A room for the scene benchmarks: a facade, a 1000x1000 screen, the main camera with its 2D ray caster, a
// backdrop to point at, and entities with box colliders made on demand (inactive until the caller has
// added what it measures). The log is silenced and the statics reset around it.
#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "scene/Entity.h"
#include "scene/PointerOver.h"
#include "scene/SceneTypes.h"

namespace scenebench {

struct PointerRoom {
    host::World world;
    std::vector<std::shared_ptr<OrbelSystem::EntityContent>> records;
    host::PointerEventData pointer;
    host::Object* backdrop = nullptr;
    host::Physics2DRaycaster* caster = nullptr;

    PointerRoom() {
        using namespace OrbelSystem;
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        world.CreateObject("MasterScene")->AddComponent<Content>();
        Content::InteractionLock().Free();
        host::Screen::SetSize(1000, 1000);
        host::Object* camera = world.CreateObject("Camera");
        camera->SetTag(host::Camera::kMainCameraTag);
        camera->SetLocalPosition({0, 0, -10});
        camera->AddComponent<host::Camera>()->orthographicSize = 5;
        caster = camera->AddComponent<host::Physics2DRaycaster>();
        backdrop = world.CreateObject("Backdrop");
    }
    ~PointerRoom() {
        OrbelSystem::OrbelInput::ResetPointerState();
        OrbelSystem::CoreStatics::ResetAll();
        host::Log::SetSink(nullptr);
    }
    PointerRoom(const PointerRoom&) = delete;
    PointerRoom& operator=(const PointerRoom&) = delete;

    OrbelSystem::Entity* Thing(const std::string& name, host::Vec3 at, bool trigger = false) {
        records.push_back(std::make_shared<OrbelSystem::EntityContent>(name));
        records.back()->Register();
        host::Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->SetLocalPosition(at);
        auto* collider = o->AddComponent<host::BoxCollider2D>();
        collider->SetSize({0.8f, 0.8f});
        collider->SetTrigger(trigger);
        return o->AddComponent<OrbelSystem::Entity>();
    }
    void PointAt(float x, float y) { scenetest::PointerOver(pointer, backdrop, caster, x, y); }
};

}  // namespace scenebench
