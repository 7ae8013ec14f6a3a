#pragma once
// A container and the covers that stand for it. A tap on the container (its entity's default action)
// raises "open" or "close" [record]; the event's default action changes it. A cover is a separate clickable
// picture: its clicks go to the container whose object name it targets, and it shows or hides (picture and
// click area together) with that container's state.
//
// - The change through the event writes the entity's IsOpen, so the record holds it and the container is
//   found as it was left after leaving the room or loading a game. A container without a record has no
//   name for the events and changes at once.
// - Containers and covers meet by object name through two class-wide events; every container hears every
//   cover's click and only the one named reacts.
#include <string>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/input/PointerHandlers.h"
#include "scene/EntityContracts.h"
#include "scene/IOpenable.h"

namespace host {
class Collider2D;
class Renderer;
}  // namespace host

namespace OrbelSystem {

struct ContainerStateChangeEventData {
    std::string target;  // the container's object name
    bool open = false;
};
using ContainerStateChangeEvent = host::Event<const ContainerStateChangeEventData&>;

struct CoverClickedData {
    std::string targetName;
};
using CoverClicked = host::Event<const CoverClickedData&>;

class Container : public host::Component, public IDefaultAction, public IOpenable {
public:
    // -- designer data
    bool _Active = true;
    bool _IsOpen = false;  // the start state; the record's flag replaces it when the entity registers
    bool VisibleWhenOpen = true;
    bool VisibleWhenClosed = true;

    template <class V>
    void VisitFields(V& v) {
        v("_Active", _Active);
        v("_IsOpen", _IsOpen);
        v("VisibleWhenOpen", VisibleWhenOpen);
        v("VisibleWhenClosed", VisibleWhenClosed);
    }

    static ContainerStateChangeEvent& StateChange();

    // -- IDefaultAction
    void DefaultAction() override;
    bool actionActive() const override { return _Active; }
    std::string description() const override { return "open/close"; }
    host::Component& component() override { return *this; }

    // -- IOpenable
    bool IsOpen() const override { return _IsOpen; }
    void IsOpen(bool value) override;
    void Open(bool triggering) override;
    void Close(bool triggering) override;

    void OnStateChange(bool open);
    void HandleCoverClicked(const CoverClickedData& data);  // "CoverClicked"
    Entity* entity() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Change(bool open, bool triggering);
    void Show(bool open);
    host::Renderer* sprite();

    mutable host::Weak<Entity> _entity;
    host::Weak<host::Renderer> _sprite;
};

class Cover : public host::Component, public host::IPointerClickHandler {
public:
    // -- designer data
    std::string Target;  // empty: the container of the cover's own object name
    bool VisibleWhenOpen = true;
    bool VisibleWhenClosed = false;

    template <class V>
    void VisitFields(V& v) {
        v("Target", Target);
        v("VisibleWhenOpen", VisibleWhenOpen);
        v("VisibleWhenClosed", VisibleWhenClosed);
    }

    static CoverClicked& RecivedClick();

    std::string targetName() const;
    void OnPointerClick(host::PointerEventData& pointer) override;
    void OnRecivedClick();
    void ContainerStateChange(const ContainerStateChangeEventData& data);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    host::Renderer* sprite();
    host::Collider2D* clickArea();

    host::Weak<host::Renderer> _sprite;
    host::Weak<host::Collider2D> _clickArea;
};

// Both class-wide events back to empty (a core reset hook).
void ResetContainerStatics();

}  // namespace OrbelSystem
