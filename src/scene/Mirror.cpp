#include "scene/Mirror.h"

#include "core/AbstractEntityContent.h"
#include "core/RoomContent.h"
#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "scene/Light.h"

namespace OrbelSystem {

AbstractEntityContent* EntityMirror::contentEntity() const { return AbstractEntityContent::FromName(entityToMirror); }

const std::vector<host::Weak<LightSource>>& EntityMirror::lights() { return LightSourcesBelow(*GetObject(), lights_); }

IRoomSide* EntityMirror::room() {
    if (!room_) {
        // The weak handle holds a Component, so the interface found is cast across to it here and
        // cast back on return.
        if (IRoomSide* found = GetObject()->GetComponentInParent<IRoomSide>(true))
            room_ = host::Weak<host::Component>(dynamic_cast<host::Component*>(found));
    }
    return dynamic_cast<IRoomSide*>(room_.Get());
}

void EntityMirror::OnCreate() {
    for (EntityMirrorState* state : GetObject()->GetComponentsInChildren<EntityMirrorState>(true)) {
        const std::string& name = state->GetObject()->Name();
        if (states_.Contains(name))
            host::Log::Warning("Mirror '" + GetObject()->Name() + "' has two state objects named '" + name +
                               "'; the later one is used");
        states_.Register(name, host::Weak<EntityMirrorState>(state));
        // A duplicate name replaces the entry in states_, but both objects stay in this list so
        // that the replaced one is still hidden.
        looks_.emplace_back(state);
    }
    TryToMirrorState();
    // Only OnDestroy removes this subscription, so a mirror that has switched its own object off
    // can still be called and show itself again.
    Content::AfterFadeOutOnRoomChange().Add(*this, [this](const ChangeRoomEventData& data) { MirrorCallback(data); });
}

void EntityMirror::OnDestroy() { Content::AfterFadeOutOnRoomChange().Remove(*this); }

void EntityMirror::MirrorCallback(const ChangeRoomEventData& data) {
    IRoomSide* own = room();
    if (own && RoomContent::NameOf(data.RoomEntered) == own->name()) TryToMirrorState();
}

void EntityMirror::TryToMirrorState() {
    AbstractEntityContent* record = contentEntity();
    const bool enabled = record && record->IsEnabled();
    GetObject()->SetActive(enabled);
    // State children and lights keep their last look while the record is disabled.
    if (!enabled) return;
    const std::string state = record->state();
    if (states_.Contains(state)) {
        // Hides all of them before showing one, so the chosen object ends up active whatever was
        // shown before.
        for (const auto& look : looks_)
            if (EntityMirrorState* s = look.Get()) s->GetObject()->SetActive(false);
        if (!state.empty())
            if (EntityMirrorState* shown = states_.Get(state).Get()) shown->GetObject()->SetActive(true);
    }
    const bool on = record->IsOn();
    for (const auto& source : lights())
        if (LightSource* s = source.Get()) s->SetStatus(on);
}

}  // namespace OrbelSystem
