// A room of 300 entities with two gesture detectors each: creating and starting the room, one frame with
// the pointer held on an entity, and one state switch that configures four sub-entities.
#include <benchmark/benchmark.h>

#include "host/Log.h"

#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/SceneTypes.h"

namespace {

using namespace OrbelSystem;

// A detector that never comes to a decision. StartDetection makes it undecided, Detect hands that
// state back unchanged whatever the pointer does, and StopDetection returns it to the initial
// state. A press held on its entity thus gets no verdict from it.
struct Undecided : host::Component, IGestureDetector {
    GestureDectectionState state = GestureDectectionState::NotInitalized;
    std::string description() const override { return "undecided"; }
    host::Component& component() override { return *this; }
    // Looked up on the same object at each call, so the object needs an Entity beside this
    // component.
    Entity* entity() override { return GetObject()->GetComponent<Entity>(); }
    bool GestureEnabled() const override { return true; }
    void GestureEnabled(bool) override {}
    void StartDetection(host::PointerEventData&) override { state = GestureDectectionState::Undediced; }
    GestureDectectionState Detect(host::PointerEventData&) override { return state; }
    void StopDetection(host::PointerEventData&) override { state = GestureDectectionState::NotInitalized; }
    GestureDectectionState CurrentState() const override { return state; }
    bool ExposeToSnapped() const override { return false; }
};

// Holds the world and the content records for one benchmark. The constructor does the setup that
// happens once, and Build makes the objects, so a benchmark can time Build alone and repeat it
// over the same records.
struct Room {
    host::World world;
    std::vector<std::shared_ptr<EntityContent>> records;
    host::Object* root = nullptr;

    Room() {
        // The facade here has no start room to enter; its complaint about that is not what is measured.
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        // Clears static state left by an earlier run, so it has to come before the scene types,
        // the content object and the records are set up.
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        world.CreateObject("MasterScene")->AddComponent<Content>();
        Content::InteractionLock().Free();
        world.Step(1.0f / 60);
        for (int i = 0; i < 300; ++i) {
            records.push_back(std::make_shared<EntityContent>("Thing" + std::to_string(i)));
            records.back()->Register();
        }
    }
    // A destructor's body runs before the members are destroyed, so the static state is reset
    // while the world and the records still exist.
    ~Room() {
        CoreStatics::ResetAll();
        host::Log::SetSink(nullptr);
    }

    // Makes a root with 300 entities whose names match the records, Thing0 to Thing299, and leaves
    // the new root in the member for the caller. An earlier room should be destroyed first, since
    // the names repeat and the old root pointer is overwritten.
    void Build() {
        root = world.CreateObject("Garden");
        // The root stays inactive until the tree is complete, so the entities become active with
        // their detectors and states already in place.
        root->SetActive(false);
        for (int i = 0; i < 300; ++i) {
            host::Object* o = world.CreateObject("Thing" + std::to_string(i), root);
            o->AddComponent<host::BoxCollider2D>();
            o->AddComponent<Entity>();
            o->AddComponent<Undecided>();
            o->AddComponent<Undecided>();
            world.CreateObject("idle", o)->AddComponent<EntityState>();
            host::Object* other = world.CreateObject("moved", o);
            // Of the two states of an entity, idle is left active and moved is switched off, so
            // the room starts with one active state object per entity.
            other->SetActive(false);
            other->AddComponent<EntityState>();
        }
        root->SetActive(true);
        world.Step(1.0f / 60);  // start steps
    }
};

void BM_CreateAndStartARoomOf300Entities(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        room.Build();
        // Tearing the room down, with the step that follows it, is kept out of the timing; the
        // next round starts with an untimed cleanup behind it.
        state.PauseTiming();
        room.root->Destroy();
        room.world.Step(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndStartARoomOf300Entities)->Unit(benchmark::kMillisecond);

void BM_FrameWithThePointerHeldOnAnEntity(benchmark::State& state) {
    Room room;
    room.Build();
    host::PointerEventData pointer;
    Entity* pressed = room.root->Child(150)->GetComponent<Entity>();
    // The press is given straight to the entity, with no ray cast or event system before it. It is
    // released after the loop, while the pointer data it was given still exists.
    pressed->OnPointerDown(pointer);
    for (auto _ : state) room.world.Step(1.0f / 60);
    pressed->OnPointerUp(pointer);
}
BENCHMARK(BM_FrameWithThePointerHeldOnAnEntity)->Unit(benchmark::kMicrosecond);

void BM_StateSwitchWithFourSubEntities(benchmark::State& state) {
    Room room;
    auto chest = std::make_shared<EntityContent>("Chest");
    chest->Register();
    host::Object* o = room.world.CreateObject("Chest");
    // Inactive while it is being put together, so both states have their lists of sub-entities
    // before anything in the chest starts.
    o->SetActive(false);
    Entity* e = o->AddComponent<Entity>();
    auto* closed = room.world.CreateObject("closed", o)->AddComponent<EntityState>();
    host::Object* openObject = room.world.CreateObject("open", o);
    openObject->SetActive(false);
    auto* open = openObject->AddComponent<EntityState>();
    for (int i = 0; i < 4; ++i) {
        auto sub = std::make_shared<EntityContent>("Coin" + std::to_string(i));
        sub->Register();
        // The local pointer ends with each turn of the loop, so the room keeps a share of the
        // record; chest lives to the end of the function and needs none.
        room.records.push_back(sub);
        Entity* subEntity = room.world.CreateObject(sub->name(), o)->AddComponent<Entity>();
        // Both states get settings for the same four entities, so a switch in either direction has
        // four to configure.
        closed->SubEntitySettings.emplace_back(subEntity);
        open->SubEntitySettings.emplace_back(subEntity);
    }
    o->SetActive(true);
    room.world.Step(1.0f / 60);
    // The chest begins with closed active and open inactive, so the first switch goes to open.
    // Flipping the flag each round makes every call a real change: open, closed, open and so on.
    bool toOpen = true;
    for (auto _ : state) {
        e->currentState(toOpen ? "open" : "closed");
        toOpen = !toOpen;
    }
}
BENCHMARK(BM_StateSwitchWithFourSubEntities)->Unit(benchmark::kMicrosecond);

}  // namespace
