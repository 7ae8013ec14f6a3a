// Dispatch of one game event through 500 flow listeners, the one that matches asked last.
#include <benchmark/benchmark.h>

#include <string>

#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/World.h"
#include "story/flow/EventListener.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowElement.h"

namespace {

using namespace OrbelSystem;

void BM_DispatchThrough500Listeners(benchmark::State& state) {
    CoreStatics::ResetAll();
    RegisterFlowTypes();
    {
        // The world lives in an inner block so that it is gone before the closing ResetAll.
        host::World world;
        Content* content = world.CreateObject("MasterScene")->AddComponent<Content>();
        Content::InteractionLock().Free();
        host::Object* root = world.CreateObject("Flow");
        for (int i = 0; i < 500; ++i) {
            host::Object* o = world.CreateObject("Listener" + std::to_string(i), root);
            // Each object stays inactive until its listener has its behaviour, priority and event.
            o->SetActive(false);
            o->AddComponent<FlowElement>();
            auto* l = o->AddComponent<EventListener>();
            l->behaviour = EventListener::EventListenerBehaviour::AlwaysActive;
            // Higher priorities first; only the last one listens for the event raised below.
            l->priorityModifier = 1000 - i;
            // Priorities fall from 1000 at index 0 to 501 at index 499. The others wait for Other0
            // to Other498, so a "Ball" event is turned down 499 times before it matches.
            l->_Event = GameEvent("clicked", {i == 499 ? "Ball" : "Other" + std::to_string(i)});
            o->SetActive(true);
            l->Enable();
        }
        const GameEvent evt("clicked", {"Ball"});
        for (auto _ : state) benchmark::DoNotOptimize(content->TriggerEvent(evt));
        // Clearing waits until the timed loop is over, but must stay inside the block, because
        // content belongs to the world that ends with it.
        content->History.clear();
    }
    CoreStatics::ResetAll();
}
BENCHMARK(BM_DispatchThrough500Listeners);

}  // namespace
