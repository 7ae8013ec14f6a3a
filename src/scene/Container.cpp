/*
 * Keeps containers and their covers in step through two static events that carry object names. A
 * change ends in Show, which stores the flag, switches the renderer and raises StateChange for the
 * covers; cover clicks travel the other way through RecivedClick. Both classes subscribe in
 * OnCreate, and a container announces its start state in OnStart, so covers created by then
 * receive it.
 */
#include "scene/Container.h"

#include "core/AbstractEntityContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/physics/Collider2D.h"
#include "host/render/Renderer.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "scene/SpinDial.h"

namespace OrbelSystem {

ContainerStateChangeEvent& Container::StateChange() {
    static ContainerStateChangeEvent event;
    return event;
}

CoverClicked& Cover::RecivedClick() {
    static CoverClicked event;
    return event;
}

void ResetContainerStatics() {
    Container::StateChange().Clear();
    Cover::RecivedClick().Clear();
}

// ---- container

Entity* Container::entity() const {
    // A failed lookup is not remembered: while the weak reference is empty, each call searches
    // again.
    if (!_entity) _entity = host::Weak<Entity>(EntityOfBehaviour(*this));
    return _entity.Get();
}

host::Renderer* Container::sprite() {
    if (!_sprite) _sprite = host::Weak<host::Renderer>(GetComponent<host::Renderer>());
    return _sprite.Get();
}

void Container::OnCreate() {
    // Removing first keeps a single handler if OnCreate runs again; with two, one click would open
    // the container and close it again.
    Cover::RecivedClick().Remove(*this);
    Cover::RecivedClick().Add(*this, [this](const CoverClickedData& data) { HandleCoverClicked(data); });
}

void Container::OnDestroy() { Cover::RecivedClick().Remove(*this); }

// Calls Show directly because the IsOpen setter ignores an unchanged value, which would leave
// renderer and covers without the start state.
void Container::OnStart() { Show(_IsOpen); }

void Container::DefaultAction() {
    host::Log::Info("Conatiner Default action");
    if (_IsOpen) Close(true);
    else Open(true);
}

void Container::IsOpen(bool value) {
    if (value != _IsOpen) Show(value);
}

void Container::Open(bool triggering) { Change(true, triggering); }
void Container::Close(bool triggering) { Change(false, triggering); }

void Container::Change(bool open, bool triggering) {
    Entity* own = entity();
    AbstractEntityContent* record = own ? own->contentEntity() : nullptr;
    if (!triggering || !record) {
        Show(open);
        return;
    }
    // Through the entity, so the record keeps the state over room changes and loads.
    host::Weak<Entity> self(own);
    // The callback holds the entity weakly, so if the entity is gone when it runs, nothing
    // changes.
    TriggerGestureEvent(open ? "open" : "close", {record->name()}, [self, open] {
        if (Entity* e = self.Get()) e->IsOpen(open);
    });
}

void Container::Show(bool open) {
    // Stored before the event is raised, so a handler that asks IsOpen gets the new state.
    _IsOpen = open;
    if (host::Renderer* s = sprite()) s->SetEnabled(open ? VisibleWhenOpen : VisibleWhenClosed);
    OnStateChange(open);
}

void Container::OnStateChange(bool open) { StateChange().Raise({GetObject()->Name(), open}); }

void Container::HandleCoverClicked(const CoverClickedData& data) {
    host::Log::Info("recived Cover click");
    if (data.targetName != GetObject()->Name()) return;
    // With an entity the click takes the entity's own click path; without one the container
    // toggles directly.
    if (Entity* own = entity()) own->ReciveClick();
    else DefaultAction();
}

// ---- cover

std::string Cover::targetName() const { return Target.empty() ? GetObject()->Name() : Target; }

host::Renderer* Cover::sprite() {
    if (!_sprite) _sprite = host::Weak<host::Renderer>(GetComponent<host::Renderer>());
    return _sprite.Get();
}

host::Collider2D* Cover::clickArea() {
    if (!_clickArea) _clickArea = host::Weak<host::Collider2D>(GetComponent<host::Collider2D>());
    return _clickArea.Get();
}

void Cover::OnCreate() {
    Container::StateChange().Remove(*this);
    Container::StateChange().Add(*this, [this](const ContainerStateChangeEventData& data) { ContainerStateChange(data); });
}

void Cover::OnDestroy() { Container::StateChange().Remove(*this); }

void Cover::OnPointerClick(host::PointerEventData&) {
    // The renderer doubles as the visibility flag: a hidden cover, or one with no renderer, passes
    // no click on.
    if (host::Renderer* s = sprite(); s && s->IsEnabled()) OnRecivedClick();
}

void Cover::OnRecivedClick() { RecivedClick().Raise({targetName()}); }

void Cover::ContainerStateChange(const ContainerStateChangeEventData& data) {
    if (data.target != targetName()) return;
    const bool shown = data.open ? VisibleWhenOpen : VisibleWhenClosed;
    if (host::Renderer* s = sprite()) s->SetEnabled(shown);
    if (host::Collider2D* area = clickArea()) area->SetEnabled(shown);
}

}  // namespace OrbelSystem
