#pragma once
// The dress-up panel: one button per offered cloth group, showing the group's icon; each press puts on the
// group's next cloth. A tap on an entity with a ClothesChangerActivate raises "activate" [entity], whose
// default action sets the panel up from the activator's choice and shows it; hiding the panel raises
// "deactivate" [entity] for every activator that listens.
//
// - The character dressed is the panel's entity (set, else the one above the panel), else the record
//   named targetName. Its skin changer dresses it; while its object is in another room, fallbackDresser
//   (a stand-in acting on the same record) does, so the clothes still go into the record's outfit.
// - The buttons are rebuilt at every opening: old ones destroyed, none doubled. A group is offered when it
//   has an icon, is allowed, and none of its blocking names is a group of the current outfit.
// - The panel's Container is what shows and hides; a click on closeButton hides the panel.
#include <functional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/input/PointerHandlers.h"
#include "scene/Entity.h"
#include "scene/EntityContracts.h"
#include "scene/SkinChanger.h"
#include "ui/IInterfaceElement.h"

namespace host {
class GridLayoutGroup;
class Object;
}  // namespace host

namespace OrbelSystem {

class AbstractEntityContent;

// Calls its action when pressed (the button's pointer-down entry).
class PointerDownTrigger : public host::Component, public host::IPointerDownHandler {
public:
    std::function<void()> onPointerDown;
    void OnPointerDown(host::PointerEventData&) override {
        if (onPointerDown) onPointerDown();
    }
};

class ClothesChangerUI : public host::Component, public IInterfaceElement {
public:
    using UIChangeVisibility = host::Event<IInterfaceElement&, bool>;

    float cellScaleFactor = 1;
    host::Weak<Entity> _entity;
    std::string targetName;
    host::Weak<SkinChanger> fallbackDresser;
    host::Weak<host::Object> buttonTemplate;
    host::Weak<host::Object> Container;
    host::Weak<host::Object> closeButton;
    bool allowEmptySlot = false;
    std::vector<std::string> allowedClothGroups;
    std::vector<std::string> forbiddenClothes;
    bool _disableOnRoomChange = true;
    bool _preventMovementBeforeHiding = false;

    template <class V>
    void VisitFields(V& v) {
        v("cellScaleFactor", cellScaleFactor);
        v("_entity", _entity);
        v("targetName", targetName);
        v("fallbackDresser", fallbackDresser);
        v("buttonTemplate", buttonTemplate);
        v("Container", Container);
        v("closeButton", closeButton);
        v("_disableOnRoomChange", _disableOnRoomChange);
        v("_preventMovementBeforeHiding", _preventMovementBeforeHiding);
    }

    UIChangeVisibility VisibilityChange;
    host::Event<> Clicked;  // never raised

    AbstractEntityContent* TargetEntity();
    SkinChanger* dresser();
    void SetUpButtons();
    host::GridLayoutGroup* grid();
    host::Vec2 originalCellSize() const { return originalCellSize_; }

    // -- the interface element
    void Show(bool) override { visible(true); }
    void Hide(bool) override { visible(false); }
    bool visible() const override { return _visible; }
    void visible(bool value) override;
    bool disableOnRoomChange() const override { return _disableOnRoomChange; }
    bool preventMovementBeforeHiding() const { return _preventMovementBeforeHiding; }
    void ClearEventListeners() override { VisibilityChange.Clear(); }
    std::string name() const override;
    void Highlight() override { visible(true); }
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override { return {.visible = _visible}; }
    void state(const _InterfaceState& value) override { visible(value.visible); }

protected:
    void OnStart() override;

private:
    void OnChangeVisibilty(bool state);

    bool _visible = false;
    host::Weak<host::GridLayoutGroup> grid_;
    host::Vec2 originalCellSize_;
};

class ClothesChangerActivate : public host::Component, public IDefaultAction {
public:
    bool _Active = true;
    bool allowEmptySlot = false;
    std::vector<std::string> allowedClothGroups;
    std::vector<std::string> forbiddenClothes;

    template <class V>
    void VisitFields(V& v) {
        v("_Active", _Active);
        v("allowEmptySlot", allowEmptySlot);
        v("allowedClothGroups", allowedClothGroups);
        v("forbiddenClothes", forbiddenClothes);
    }

    void DefaultAction() override;
    bool actionActive() const override { return _Active; }
    std::string description() const override { return "activate ClothChanger"; }
    host::Component& component() override { return *this; }
    Entity* entity();
    ClothesChangerUI* panel();
    void VisiblityChange(IInterfaceElement& element, bool visible);

protected:
    void OnStart() override { Subscribe(); }
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    void Subscribe();
    void Unsubscribe();
    std::string EntityName();

    host::Weak<Entity> entity_;
    host::Weak<ClothesChangerUI> ui_;
};

}  // namespace OrbelSystem
