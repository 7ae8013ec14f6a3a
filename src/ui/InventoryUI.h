#pragma once
// The inventory panel: a row of item icons on the interface canvas, registered by its object name both as
// an interface element and as an inventory panel. The facade adds and removes items through it; a record's
// `containingInventory` names the panel it is in.
//
// - An entry is a clone of `EntryTemplate` under `EntryContainer`, one per item; entries name their item
//   and look the record up at each use, so a record replaced by a load is found at once.
// - Each start and load empties the panel before the facade refills it from the records, so it never keeps
//   the items of a game played before; emptying leaves the records alone and the badge at 0.
// - The badge counter (`INotification`) counts items added while the panel is closed and the facade is
//   neither loading nor saving; opening the panel resets it to 0.
// - `BackpackContainer` (the open panel's visual) is active exactly while the panel is visible. Closing
//   clears the selection.
// - `Highlight` slides the row out of view (open panel) or into view (closed panel) without changing
//   `visible`; nothing slides in `World` render mode.
//
// `InventoryEntryUI`: one entry: its "Icon" child shows the item's icon, tinted while selected; a tap
// triggers "inventoryClick" with the item, whose default action opens the panel.
//
// `InventoryDrag`: dragging an entry selects its item and lifts the entry out of the row. Any game event
// ends the drag. Dropped on another entry of the open panel: "combine" of the two items. Dragged out of the
// open panel's drag area: the panel closes and the room places the item's entity under the pointer (the
// placed entity is handed `Dragable::SetDragged(true)`, which starts no drag of its own: the child lets go
// and drags it anew). When the room cannot place it, the entry keeps following the pointer; dropped on an
// entity it triggers "combine" of item and entity (after the player's walk to an entity with a marker),
// dropped elsewhere the room is asked to place it there.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Future.h"
#include "core/IInterfaceElement.h"
#include "core/content/ContentNeighbours.h"
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/Routine.h"
#include "host/audio/AudioClip.h"
#include "host/input/PointerHandlers.h"
#include "host/input/RaycastResult.h"
#include "ui/INotification.h"

namespace host {
class AudioSource;
class Collider2D;
class Button;
class Image;
class PointerEventData;
}  // namespace host

namespace OrbelSystem {

class InventoryEntryUI;

enum class InventoryRenderMode { Screen = 0, World = 1 };
HOST_ENUM(InventoryRenderMode, Screen, World);

class InventoryUI : public host::Component, public IInventoryPanel, public IInterfaceElement, public INotification {
public:
    std::string activeAnimation;
    std::string toggleAnimationTargetEntity;
    InventoryRenderMode renderMode = InventoryRenderMode::Screen;
    host::Weak<host::Object> BackpackContainer;
    host::Weak<host::Object> EntryContainer;
    host::Weak<host::Object> EntryTemplate;
    host::Weak<host::Object> EntryDragArea;
    host::Color SelectedHighlightColor{0.7f, 0.4f, 0.2f, 1};
    host::AudioClipPtr OpenSound;
    host::AudioClipPtr CloseSoud;
    bool hasLimitedCapacity = false;
    int _capacity = 0;
    bool _disableOnRoomChange = false;
    bool _preventMovementBeforeHiding = true;
    float animationSpeed = 1;
    float t = 1;

    template <class V>
    void VisitFields(V& v) {
        v("activeAnimation", activeAnimation);
        v("toggleAnimationTargetEntity", toggleAnimationTargetEntity);
        v("renderMode", renderMode);
        v("BackpackContainer", BackpackContainer);
        v("EntryContainer", EntryContainer);
        v("EntryTemplate", EntryTemplate);
        v("EntryDragArea", EntryDragArea);
        v("SelectedHighlightColor", SelectedHighlightColor);
        ClipField(v, "OpenSound", OpenSound);
        ClipField(v, "CloseSoud", CloseSoud);
        v("hasLimitedCapacity", hasLimitedCapacity);
        v("_capacity", _capacity);
        v("_disableOnRoomChange", _disableOnRoomChange);
        v("_preventMovementBeforeHiding", _preventMovementBeforeHiding);
        v("animationSpeed", animationSpeed);
    }

    // -- the inventory contract
    void Add(AbstractEntityContent& item) override;
    void Remove(AbstractEntityContent& item) override;
    bool Contains(const AbstractEntityContent& item) const override;
    int capacity() const { return hasLimitedCapacity ? _capacity : -1; }
    bool hasCapacity() const override;
    AbstractEntityContent* selected() const override;
    void selected(const AbstractEntityContent* value);
    void Empty() override;
    size_t Count() const { return entries_.size(); }
    // The entry of the item, or none.
    InventoryEntryUI* EntryOf(const AbstractEntityContent& item) const;

    // -- the interface element
    std::string name() const override;
    void Show(bool animate) override;
    void Hide(bool) override { visible(false); }
    bool visible() const override { return _visible; }
    void visible(bool value) override;
    bool disableOnRoomChange() const override { return _disableOnRoomChange; }
    bool preventMovementBeforeHiding() const override { return _preventMovementBeforeHiding; }
    void Highlight() override;
    void HideOnMovement(const AreaClickEventData&) override;
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override { return {.visible = _visible}; }
    void state(const _InterfaceState& value) override { visible(value.visible); }
    void FlipInventory();

    // -- the badge source
    std::string interfaceName() const override { return name(); }
    int notificationNumber() const override { return _notificationNumber; }
    void notificationNumber(int value) override;

    virtual void OnChangeVisibilty(bool state);

    template <class V>
    static void ClipField(V& v, const char* field, host::AudioClipPtr& clip) {
        v.Property(field, [&clip] { return clip ? clip->Path() : std::string(); },
                   [&clip](const std::string& p) { clip = p.empty() ? nullptr : host::AudioClip::Load(p); });
    }

protected:
    void OnStart() override;

private:
    struct Entry {
        std::string item;  // the record's name
        host::Weak<InventoryEntryUI> ui;
    };
    std::vector<Entry>::const_iterator Find(const AbstractEntityContent& item) const;
    host::Routine Slide();
    void PlayToggleSound(bool opening);

    std::vector<Entry> entries_;
    std::string _selected;
    bool _visible = false;
    int _notificationNumber = 0;
    host::Weak<host::AudioSource> _audioSource;
    bool audioSourceLooked_ = false;
};

class InventoryEntryUI : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

    AbstractEntityContent* item() const;
    const std::string& itemName() const { return _item; }
    void item(std::string_view itemName) { _item = std::string(itemName); }
    const std::string& icon() const { return _icon; }
    void icon(std::string_view spritePath);
    bool selected() const { return _selected; }
    void selected(bool value);
    InventoryUI* inventoryUI();
    bool inDrag = false;

    // A tap: "inventoryClick" with the item, opening the panel by default; nothing while dragged.
    void Click();

protected:
    void OnStart() override;

private:
    host::Image* image();
    std::string _item;
    std::string _icon;
    bool _selected = false;
    host::Weak<host::Image> _image;
    host::Weak<InventoryUI> _inventoryUI;
};

class InventoryDrag : public host::Component,
                      public host::IBeginDragHandler,
                      public host::IDragHandler,
                      public host::IEndDragHandler {
public:
    template <class V>
    void VisitFields(V&) {}

    void OnBeginDrag(host::PointerEventData& eventData) override;
    void OnDrag(host::PointerEventData& eventData) override;
    void OnEndDrag(host::PointerEventData& eventData) override;
    // Placements asked for by drags destroyed before the room answered (emptied with the statics).
    static std::vector<std::shared_ptr<Future<host::Object*>>>& OrphanedPlacements();

protected:
    void OnDestroy() override;

private:
    InventoryUI* inventory();
    InventoryEntryUI* entry();
    // The entry back in the row, the selection cleared, the drag over.
    void BackToRow();
    bool OverDragArea(const host::PointerEventData& pointer);
    InventoryEntryUI* EntryUnder(const host::PointerEventData& pointer);
    void LeavePanel(host::PointerEventData& pointer);
    void DropInRoom(host::PointerEventData& pointer);
    void Unsubscribe();

    host::Weak<InventoryUI> _inventory;
    host::Weak<InventoryEntryUI> _entry;
    std::vector<host::RaycastResult> hits_;  // kept between frames: a drag step allocates nothing
    std::vector<host::Collider2D*> colliders_;
    int rowIndex_ = 0;
    std::shared_ptr<Future<host::Object*>> placed_;  // the room's answer to the last drag out of the bag
};

}  // namespace OrbelSystem
