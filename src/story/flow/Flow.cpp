#include "story/flow/Flow.h"

#include <algorithm>

#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "core/content/FlowGate.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "story/flow/EventListener.h"
#include "story/flow/FastForward.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowElement.h"
#include "story/flow/FlowSceneCheck.h"

namespace OrbelSystem {

namespace {
host::Weak<Flow>& InstanceSlot() {
    static host::Weak<Flow> instance;
    return instance;
}
std::vector<host::InstanceId>& Playing() {
    static std::vector<host::InstanceId> playing;
    return playing;
}
}  // namespace

Flow* Flow::Instance() { return InstanceSlot().Get(); }
Semaphore& Flow::Lock() { return FlowGate::Lock(); }

bool Flow::IsPlaying(const FlowElement& element) {
    const auto& p = Playing();
    return std::find(p.begin(), p.end(), element.GetInstanceId()) != p.end();
}

void Flow::SetPlaying(const FlowElement& element, bool playing) {
    auto& p = Playing();
    auto it = std::find(p.begin(), p.end(), element.GetInstanceId());
    if (playing && it == p.end()) p.push_back(element.GetInstanceId());
    if (!playing && it != p.end()) p.erase(it);
}

size_t Flow::PlayingCount() { return Playing().size(); }

void Flow::OnCreate() {
    InstanceSlot() = this;
    GetWorld().KeepAcrossSceneLoads(GetObject()->Root());
    if (!wired_) Wire();
    // The names of the graph can only be checked once the facade has registered its records, which it does
    // after the flow scene is loaded: check at the first room change.
    host::Weak<Flow> self(this);
    Content::BeforeRoomChange().Add(*this, [self](const ChangeRoomEventData&) {
        if (Flow* f = self.Get(); f && !f->validated_) f->Validate();
    });
}

void Flow::OnDestroy() {
    Content::BeforeRoomChange().Remove(*this);
    if (InstanceSlot().Get() == this || InstanceSlot().Id() == GetInstanceId()) InstanceSlot().Reset();
}

void Flow::PrepareBuilt() { Wire(); }

void Flow::Wire() {
    wired_ = true;
    fileLabel_ = FlowSceneCheck::FileLabel(*GetObject());
    for (FlowElement* e : GetObject()->GetComponentsInChildren<FlowElement>(true)) e->EnsureConnectors();
    FlowSceneCheck::RecentElements recent;  // the wires' texts outlive it
    for (const std::string& wire : wires) FlowSceneCheck::ConnectWire(*GetObject(), wire, fileLabel_, &recent);
}

int Flow::Validate() {
    validated_ = true;
    // Patterns naming categories read their abstraction before the categories existed.
    for (EventListener* listener : GetObject()->GetComponentsInChildren<EventListener>(true))
        listener->_Event.ResetAbstraction();
    Content::RegisterEventListener(nullptr);
    return FlowSceneCheck::CheckNames(*GetObject(), fileLabel_);
}

host::Routine Flow::Load() {
    if (Instance()) co_return;
    host::Log::Info("Loading Flow Scene");
    host::World* world = host::World::CurrentOrNull();
    if (!world) co_return;
    auto op = world->Scenes_().LoadSceneAsync(kScene, host::LoadSceneMode::Additive);
    if (!op) co_return;
    co_await host::Until(op->DonePredicate());
    if (op->Failed()) host::Log::Error("Could not load the flow scene Scenes/Flow.");
}

void Flow::LoadImmediate() {
    if (Instance()) return;
    host::World* world = host::World::CurrentOrNull();
    if (!world) return;
    if (host::Scene* scene = world->Scenes_().LoadScene(kScene, host::LoadSceneMode::Additive))
        for (host::Object* root : scene->RootObjects())
            if (Flow* f = root->GetComponentInChildren<Flow>(true)) {
                InstanceSlot() = f;
                break;
            }
}

void Flow::UnLoad() {
    FlowContext::ByName().Clear();
    if (Flow* f = Instance()) f->GetObject()->Root()->Destroy();
    InstanceSlot().Reset();
    Lock().ResetSilently({});
}

// ---- fast-forward

namespace {
struct ContextStops {
    static constexpr FastForwardRules rules{.assureSkipInstructions = true, .forceSkip = true};
    static FlowContext* Current() { return FlowContext::Active(); }
    static FlowElement* Leave(FlowContext& current) {
        FlowElement* element = current.flowElement();
        current.Deactivate();
        return element;
    }
    static FlowElement* Origin() { return Flow::Instance() ? Flow::Instance()->StartPoint.Get() : nullptr; }
    static void Passed(FlowContext&) {}
};
}  // namespace

bool Flow::SkipTill(std::function<bool(FlowContext*)> condition, std::function<void()> doAfter) {
    return FastForward<ContextStops>(condition, doAfter);
}

}  // namespace OrbelSystem
