/*
 * Keeps the items of an inventory panel and drives its opening, selection, badge and slide,
 * together with the entries in its row. Items and the selection are stored as names, and each item
 * has a weak reference to the entry that shows it. Show, Hide, HideOnMovement, state and the
 * default action of a tap all pass through visible(bool), which keeps container, badge, selection,
 * sound and listeners in step. Add and Remove change the list first and the record's
 * containingInventory last.
 */
#include "ui/InventoryUI.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "scene/Entity.h"

namespace OrbelSystem {

// ---- contents

std::vector<InventoryUI::Entry>::const_iterator InventoryUI::Find(const AbstractEntityContent& item) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return AbstractEntityContent::Equal(AbstractEntityContent::FromName(e.item), &item);
    });
}

bool InventoryUI::Contains(const AbstractEntityContent& item) const { return Find(item) != entries_.end(); }

InventoryEntryUI* InventoryUI::EntryOf(const AbstractEntityContent& item) const {
    auto it = Find(item);
    // Null has two meanings here: the item is not in the panel, or its entry object has been
    // destroyed.
    return it == entries_.end() ? nullptr : it->ui.Get();
}

bool InventoryUI::hasCapacity() const {
    // With a limit of 3, two entries leave room and three do not. Add does not consult this, so a
    // caller that respects the limit has to ask first.
    return !hasLimitedCapacity || static_cast<int>(entries_.size()) < _capacity;
}

void InventoryUI::Add(AbstractEntityContent& item) {
    if (!AbstractEntityContent::HasValue(&item)) return;
    // An item already listed gets no second row and does not raise the badge, but its record is
    // still brought into line below.
    if (Find(item) == entries_.end()) {
        // Without a row to show it in, the panel cannot hold it (and the record must not name it).
        if (!EntryTemplate || !EntryContainer) return;
        host::Object* copy = GetWorld().Instantiate(*EntryTemplate, EntryContainer.Get(), false);
        // A copy of an inactive template would otherwise stay hidden.
        copy->SetActive(true);
        auto* entry = copy->GetComponent<InventoryEntryUI>();
        if (!entry) entry = copy->AddComponent<InventoryEntryUI>();
        entry->icon(item.icon());
        entry->item(item.name());
        entries_.push_back({item.name(), host::Weak<InventoryEntryUI>(entry)});
        const Content* facade = Content::Instance();
        const bool quiet = _visible || (facade && facade->inMemoryOperation());
        // On a closed panel a badge of 2 becomes 3; an open panel or a load or save under way sets
        // it to 0 instead.
        notificationNumber(quiet ? 0 : _notificationNumber + 1);
    }
    if (item.containingInventory() != name()) item.containingInventory(name());
}

void InventoryUI::Remove(AbstractEntityContent& item) {
    auto it = Find(item);
    if (it == entries_.end()) return;
    if (AbstractEntityContent::Equal(selected(), &item)) _selected.clear();
    // The entry object is reached through the list element, so it has to be destroyed before the
    // erase.
    if (InventoryEntryUI* entry = it->ui.Get()) entry->GetObject()->Destroy();
    entries_.erase(it);
    // Taken out of the list first: the record asks the panel it leaves whether it still holds it.
    item.containingInventory("");
}

void InventoryUI::Empty() {
    for (const Entry& e : entries_)
        if (InventoryEntryUI* entry = e.ui.Get()) entry->GetObject()->Destroy();
    entries_.clear();
    _selected.clear();
    notificationNumber(0);
}

AbstractEntityContent* InventoryUI::selected() const { return AbstractEntityContent::FromName(_selected); }

void InventoryUI::selected(const AbstractEntityContent* value) {
    // All entries are visited, not just the chosen one, so the previous highlight is removed in
    // the same pass. A null value clears every highlight.
    for (const Entry& e : entries_)
        if (InventoryEntryUI* entry = e.ui.Get())
            entry->selected(AbstractEntityContent::HasValue(value) &&
                            AbstractEntityContent::Equal(AbstractEntityContent::FromName(e.item), value));
    _selected = AbstractEntityContent::HasValue(value) ? value->name() : std::string();
}

// ---- opening and closing

std::string InventoryUI::name() const { return GetObject()->Name(); }

void InventoryUI::OnStart() {
    // Visibility may have been set before the start; this brings the container into line without a
    // sound or a change event.
    if (BackpackContainer) BackpackContainer->SetActive(_visible);
}

void InventoryUI::visible(bool value) {
    // Repeated requests stop here, so the sound and the change event belong to real changes only.
    if (value == _visible) return;
    _visible = value;
    if (value) notificationNumber(0);
    else selected(nullptr);
    if (BackpackContainer) BackpackContainer->SetActive(value);
    PlayToggleSound(value);
    // Raised last, so listeners find the container, badge and selection already updated.
    OnChangeVisibilty(value);
}

void InventoryUI::OnChangeVisibilty(bool state) { VisibilityChange.Raise(*this, state); }

void InventoryUI::PlayToggleSound(bool opening) {
    // The flag tells "not looked up yet" from "there is none", so a panel without an audio source
    // is searched only once.
    if (!audioSourceLooked_) {
        _audioSource = host::Weak<host::AudioSource>(GetComponent<host::AudioSource>());
        audioSourceLooked_ = true;
    }
    // Both clips are required: with one missing, neither opening nor closing makes a sound.
    if (!_audioSource || !OpenSound || !CloseSoud) return;
    _audioSource->PlayOneShot(opening ? OpenSound : CloseSoud);
}

void InventoryUI::Show(bool) {
    // If the panel is already open this returns early inside, yet the animation below is still
    // started.
    visible(true);
    if (toggleAnimationTargetEntity.empty() || activeAnimation.empty()) return;
    if (Entity* target = Entity::FromName(toggleAnimationTargetEntity))
        if (AbstractEntityContent* record = target->contentEntity()) record->Animation(activeAnimation);
}

void InventoryUI::HideOnMovement(const AreaClickEventData&) {
    StopAllRoutines();
    visible(false);
}

void InventoryUI::notificationNumber(int value) {
    _notificationNumber = value;
    // Raised on each write, even when the number stays the same, for instance when an empty panel
    // is emptied again.
    NotificationChange.Raise(value);
}

void InventoryUI::FlipInventory() {
    if (auto* rect = GetComponent<host::RectTransform>()) {
        const host::Vec2 p = rect->AnchoredPosition();
        // Mirrors the panel about its anchor: x = 120 becomes -120, and a second call restores it.
        rect->SetAnchoredPosition({-p.x, p.y});
    }
}

// ---- the slide

void InventoryUI::Highlight() {
    // Two slides running at once would both write the row's position and share `t`, so the earlier
    // one is stopped first.
    StopAllRoutines();
    StartRoutine(Slide());
}

host::Routine InventoryUI::Slide() {
    auto* rect = EntryContainer ? EntryContainer->GetComponent<host::RectTransform>() : nullptr;
    if (!rect || renderMode == InventoryRenderMode::World) co_return;
    // `t` outlives the routine. At rest it is 1, which starts a full slide at 0; a slide stopped
    // at 0.25 makes the next one start at 0.75, with a quarter of the time left.
    t = 1 - t;
    const host::Vec2 start{0, rect->AnchoredPosition().y};
    // One row height below the anchor: a row 80 high slides to y = -80.
    const host::Vec2 hidden{0, -rect->Size().y};
    const host::Vec2 shown{0, 10};
    while (t < 1) {
        t += host::Time::DeltaTime() * animationSpeed;
        // Read anew each frame, so opening or closing the panel during the slide changes its
        // direction.
        const host::Vec2 target = _visible ? hidden : shown;
        // The last step usually overshoots; a `t` of 1.04 is cut to 1 so that the row lands
        // exactly on the target.
        const float w = std::clamp(t, 0.0f, 1.0f);
        rect->SetAnchoredPosition({start.x + (target.x - start.x) * w, start.y + (target.y - start.y) * w});
        if (t < 1) co_await host::NextFrame{};
    }
}

// ---- an entry

AbstractEntityContent* InventoryEntryUI::item() const { return AbstractEntityContent::FromName(_item); }

host::Image* InventoryEntryUI::image() {
    if (!_image)
        if (host::Object* icon = GetObject()->FindChild("Icon"))
            _image = host::Weak<host::Image>(icon->GetComponent<host::Image>());
    return _image.Get();
}

void InventoryEntryUI::icon(std::string_view spritePath) {
    // The path is stored even when the entry has no "Icon" child to show it.
    _icon = std::string(spritePath);
    if (host::Image* picture = image()) picture->SetSpritePath(_icon);
}

InventoryUI* InventoryEntryUI::inventoryUI() {
    if (!_inventoryUI)
        if (host::Object* parent = GetObject()->Parent())
            _inventoryUI = host::Weak<InventoryUI>(parent->GetComponentInParent<InventoryUI>(true));
    return _inventoryUI.Get();
}

void InventoryEntryUI::selected(bool value) {
    _selected = value;
    if (host::Image* picture = image()) {
        InventoryUI* panel = inventoryUI();
        picture->color = value && panel ? panel->SelectedHighlightColor : host::Color::White();
    }
}

void InventoryEntryUI::OnStart() {
    auto* button = GetObject()->GetComponentInChildren<host::Button>(true);
    // The button is optional: an entry without one is shown but does not react to taps.
    if (!button) return;
    host::Weak<InventoryEntryUI> self(this);
    button->onClick.Add(*this, [self] {
        if (InventoryEntryUI* e = self.Get()) e->Click();
    });
}

void InventoryEntryUI::Click() {
    Content* facade = Content::Instance();
    // A button click that arrives while the entry is being dragged must not count as a tap.
    if (inDrag || !facade) return;
    host::Weak<InventoryUI> panel(inventoryUI());
    // The panel is held weakly because the default action may run later. It calls visible(true)
    // and not Show, so the toggle animation is not played.
    facade->TriggerEvent(GameEvent("inventoryClick", {_item}), [panel] {
        if (InventoryUI* p = panel.Get()) p->visible(true);
    });
}

}  // namespace OrbelSystem
