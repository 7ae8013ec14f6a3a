#include "story/flow/Flow.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/CoreStatics.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/FlowGate.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "story/flow/EventListener.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowElement.h"
#include "story/flow/FlowSceneCheck.h"
#include "story/flow/FlowTraversal.h"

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
    fileLabel_ = FlowSceneCheck::FileLabel(*GetObject());
    GetWorld().KeepAcrossSceneLoads(GetObject()->Root());
    Wire();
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

void Flow::Wire() {
    for (FlowElement* e : GetObject()->GetComponentsInChildren<FlowElement>(true)) e->EnsureConnectors();
    for (const std::string& wire : wires) FlowSceneCheck::ConnectWire(*GetObject(), wire, fileLabel_);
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
    auto op = world->Scenes_().LoadSceneAsync("Scenes/Flow", host::LoadSceneMode::Additive);
    if (!op) co_return;
    co_await host::Until(op->DonePredicate());
    if (op->Failed()) host::Log::Error("Could not load the flow scene Scenes/Flow.");
}

void Flow::LoadImmediate() {
    if (Instance()) return;
    host::World* world = host::World::CurrentOrNull();
    if (!world) return;
    if (host::Scene* scene = world->Scenes_().LoadScene("Scenes/Flow", host::LoadSceneMode::Additive))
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
struct SkipState {
    float volume = 1;
    void Restore() const { host::AudioListener::SetVolume(volume); }
};

FlowContext* Choose(const std::vector<FlowContext*>& candidates) {
    FlowContext* chosen = nullptr;
    int depth = -1;
    for (FlowContext* c : candidates) {
        FlowElement* e = c->flowElement();
        const int d = e ? e->nestedness() : 0;
        if (d > depth) {
            depth = d;
            chosen = c;
        }
    }
    if (candidates.size() > 1) {
        std::string names;
        for (FlowContext* c : candidates) names += (names.empty() ? "" : ", ") + c->name();
        host::Log::Warning("More than one possible way to contiue. " + names + " Story is not linear. Choosed " +
                           chosen->name() + " to contiune with.");
    }
    return chosen;
}
}  // namespace

bool Flow::SkipTill(std::function<bool(FlowContext*)> condition, std::function<void()> doAfter) {
    Content* content = Content::Instance();
    if (content) content->AssureHasSkipInstructions();
    auto holds = [&](FlowContext* c) { return condition && condition(c); };
    auto runAfter = [&] {
        if (doAfter) doAfter();
    };
    if (holds(FlowContext::Active())) {
        runAfter();
        return true;
    }
    SkipState skip{host::AudioListener::Volume()};
    host::AudioListener::SetVolume(0);
    if (content) {
        content->GameStartedWithSkip = true;
        content->AutoStartGame = false;
    }
    Content::StartForceSkip();

    FlowElement* current = nullptr;
    if (FlowContext* active = FlowContext::Active()) {
        current = active->flowElement();
        active->Deactivate();
    } else if (Flow* root = Instance()) {
        current = root->StartPoint.Get();
    }
    if (!current) {
        Content::EndForcSkip();
        skip.Restore();
        return false;
    }
    // A cycle of contexts would spin here for ever: a context met twice ends the skip like the end of the flow.
    std::vector<const FlowContext*> passed;
    while (current) {
        auto candidates = FlowTraversal::GetNext<FlowContext>(*current, {}, false);
        FlowContext* chosen = candidates.empty() ? nullptr : Choose(candidates);
        if (chosen && std::find(passed.begin(), passed.end(), chosen) != passed.end()) chosen = nullptr;
        if (!chosen) {
            Content::EndForcSkip();
            host::Log::Error("Reached end of flow and quest was not found.");
            runAfter();
            skip.Restore();
            return false;
        }
        passed.push_back(chosen);
        host::Log::Info("Skipping Quest " + chosen->name());
        if (holds(chosen)) {
            const std::string& location = chosen->Location;
            if (content && !location.empty() && location != content->CurrentRoomName() &&
                location != content->ParentRoomName() && !RoomContent::FromName(location))
                host::Log::Error("Tried to load unknown room " + location);
            else if (content && !location.empty() && location != content->CurrentRoomName() &&
                     location != content->ParentRoomName()) {
                content->SuppressEvents = true;
                Neighbours::Interface().Black();
                host::Weak<Content> facade(content);
                host::Weak<FlowContext> target(chosen);
                const float fadeTime = content->SceneTransitionFadeTime;
                content->LoadScene(location, false, true, false, [facade, target, doAfter, skip, fadeTime] {
                    if (Content* c = facade.Get()) c->SuppressEvents = false;
                    for (const auto& [name, record] : AbstractEntityContent::ByName())
                        if (record && record->IsPresent()) record->_CheckMultiroomSettings();
                    if (doAfter) doAfter();
                    Content::EndForcSkip();
                    Neighbours::Interface().FadeIn(fadeTime, [target, skip] {
                        if (FlowContext* t = target.Get())
                            if (FlowElement* e = t->flowElement()) e->Play({});
                        skip.Restore();
                    });
                }, DoAfter{});
                return true;
            }
            Content::EndForcSkip();
            skip.Restore();
            runAfter();
            return true;
        }
        current = chosen->flowElement();
    }
    runAfter();
    Content::EndForcSkip();
    skip.Restore();
    return false;
}

}  // namespace OrbelSystem
