// An idle frame of a room of 40 entities with two states each: bare, and with 30 of them driven by state
// machines and 10 scene scripts (event listeners and areas) beside them. Nothing is tapped or entered,
// so the machines and scripts only have to stay out of the way. The bare room also at 400 and 4,000 entities:
// an idle frame should grow with its entities, no faster; and so again with an animator on every entity, so
// that every entity has a frame step to take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/physics/BoxCollider2D.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/EntityStateMachine.h"
#include "scene/SceneScripts.h"
#include "../SideBySide.h"
#include "IdleFrames.h"
#include "scene/SceneTypes.h"

namespace {

using namespace OrbelSystem;

struct KitchenSettings {
    bool scripted = false;
    int entities = 40;
    bool animated = false;  // an animator without clips on every entity
};

struct Kitchen {
    host::World world;
    std::vector<std::shared_ptr<EntityContent>> records;

    explicit Kitchen(KitchenSettings settings) {
        const bool scripted = settings.scripted;
        // The facade here has no start room to enter; its complaint about that is not what is measured.
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        world.CreateObject("MasterScene")->AddComponent<Content>();
        world.Step(1.0f / 60);
        host::Object* root = world.CreateObject("Kitchen");
        root->SetActive(false);
        for (int i = 0; i < settings.entities; ++i) {
            records.push_back(std::make_shared<EntityContent>("Thing" + std::to_string(i)));
            records.back()->Register();
            host::Object* o = world.CreateObject(records.back()->name(), root);
            o->AddComponent<host::BoxCollider2D>();
            o->AddComponent<Entity>();
            if (settings.animated) o->AddComponent<host::Animator>();
            auto* off = world.CreateObject("off", o)->AddComponent<EntityState>();
            host::Object* onObject = world.CreateObject("on", o);
            onObject->SetActive(false);
            auto* on = onObject->AddComponent<EntityState>();
            if (!scripted) continue;
            if (i < 30) {
                auto* machine = o->AddComponent<EntityStateMachine>();
                EntityStateMachine::Transition toOn(off, on), toOff(on, off);
                toOn.triggerType = toOff.triggerType = TriggerType::Click | TriggerType::Enter;
                toOn.ReactToStateChanges = {{"Thing" + std::to_string((i + 1) % 30), "on"}};
                machine->Transitions = {toOn, toOff};
            } else if (i < 35) {
                auto* listener = o->AddComponent<::ContinuousEventListener>();
                listener->eventType = "clicked";
                ::ContinuousEventListener::EventObject entry;
                entry.name = "Thing" + std::to_string(i - 30);
                entry.newState = "on";
                listener->EventObjects = {entry};
            } else {
                auto* area = o->AddComponent<::AreaAnimationBool>();
                area->triggerEntity = "Mia";
                area->targetEntity = "Thing" + std::to_string(i - 35);
                area->boolToSet = "near";
            }
        }
        root->SetActive(true);
        world.Step(1.0f / 60);  // start steps
        world.Step(1.0f / 60);
    }
    ~Kitchen() {
        CoreStatics::ResetAll();
        host::Log::SetSink(nullptr);
    }
};

// Steps idle frames, reporting the heap allocations per frame beside the time.
void IdleFrames(benchmark::State& state, bool scripted) {
    Kitchen kitchen({.scripted = scripted});
    scenebench::StepIdleFrames(state, kitchen.world);
}

void BM_IdleFrameOfARoomOf40Entities(benchmark::State& state) { IdleFrames(state, false); }
BENCHMARK(BM_IdleFrameOfARoomOf40Entities)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWith30StateMachinesAnd10SceneScripts(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_IdleFrameWith30StateMachinesAnd10SceneScripts)->Unit(benchmark::kMicrosecond);

void IdleFramesTimed(benchmark::State& state, KitchenSettings settings) {
    Kitchen kitchen(settings);
    const double start = benchside::ThreadSeconds();  // the thread's CPU, as the benchmark's own time
    scenebench::StepIdleFrames(state, kitchen.world);
    const double us = (benchside::ThreadSeconds() - start) * 1e6;
    state.counters["us_per_frame"] = us / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_IdleFrameOfARoom(benchmark::State& state) { IdleFramesTimed(state, {.entities = int(state.range(0))}); }
BENCHMARK(BM_IdleFrameOfARoom)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOfARoomOfAnimatedEntities(benchmark::State& state) {
    IdleFramesTimed(state, {.entities = int(state.range(0)), .animated = true});
}
BENCHMARK(BM_IdleFrameOfARoomOfAnimatedEntities)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
