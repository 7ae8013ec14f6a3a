#pragma once
// A world with a running facade, the scene types registered, and helpers to build entities with states
// the way scene files do: objects are made inactive, given their components, then shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Event.h"
#include "host/Object.h"
#include "host/World.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/SceneTypes.h"

namespace scenetest {

using namespace OrbelSystem;

// A room root as the scene side sees it: a name.
struct FakeRoom : host::Component, IRoomSide {
    std::string name() const override { return GetObject()->Name(); }
    bool IsCloseUp() const override { return false; }
    void RemoveEntityIfPlaced(AbstractEntityContent&) override {}
    void ApplyDepth(IMovementSide&) override {}
};

// A walker that does nothing unless a test overrides a step.
struct StandInWalker : host::Component, IMovementSide {
    void MoveTo(host::Vec3, bool, DoAfter) override {}
    void PauseMovement() override {}
    void ResumeMovement() override {}
    void StopMovement() override {}
    bool movementAllowed() const override { return true; }
    void movementAllowed(bool) override {}
    bool running() const override { return false; }
    void running(bool) override {}
    void RecalculatePathfindingOfCurrentMoveTo() override {}
    void Grab(IEntitySceneSide&, bool, DoAfter, DoAfter) override {}
    void Give(IEntitySceneSide&, bool, DoAfter, DoAfter) override {}
};

struct SceneFixture : ::testing::Test {
    host::World world;
    Content* content = nullptr;
    std::vector<std::string> events;  // every triggered game event, "verb a, b"
    host::EventKey eventsKey = host::NewEventKey();

    void SetUp() override {
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        content = world.CreateObject("MasterScene")->AddComponent<Content>();
        Content::InteractionLock().Free();
        Content::TriggeredGameEvent().Add(eventsKey, [this](const GameEvent& e) { events.push_back(e.ToString()); });
        world.Step(0.25f);  // the facade's start
        events.clear();
    }
    void TearDown() override {
        Content::TriggeredGameEvent().Remove(eventsKey);
        if (Content::InSkipMode()) Content::EndForcSkip();
        CoreStatics::ResetAll();
    }

    static std::shared_ptr<EntityContent> Record(const std::string& name) {
        auto record = std::make_shared<EntityContent>(name);
        record->Register();
        return record;
    }
    // An inactive object; Show() runs its creation, enable and (next frame) start steps.
    host::Object* Hidden(const std::string& name, host::Object* parent = nullptr) {
        host::Object* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    Entity* EntityObject(const std::string& name, host::Object* parent = nullptr) {
        return Hidden(name, parent)->AddComponent<Entity>();
    }
    EntityState* State(Entity* owner, const std::string& name, bool shown = false) {
        host::Object* o = world.CreateObject(name, owner->GetObject());
        o->SetActive(shown);
        return o->AddComponent<EntityState>();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(0.25f);
    }
};

}  // namespace scenetest
