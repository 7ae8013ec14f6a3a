/*
 * Fills a dress-up panel with buttons and connects it to the activators that open it. An activator
 * copies its choice into the panel, has the buttons rebuilt and then shows it; the copy must come
 * first because the rebuild reads those lists. A press runs from the button's trigger to the skin
 * changer, which does the dressing. Hiding travels the other way, through VisibilityChange to the
 * subscribed activators. Panel, entity and changer are held by weak handles, so a destroyed one
 * reads as null.
 */
#include "ui/ClothesChanger.h"

#include "core/AbstractEntityContent.h"
#include "core/ClothStack.h"
#include "core/content/GameEvent.h"
#include "core/input/ScreenUtil.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutGroup.h"
#include "scene/Entity.h"
#include "scene/SkinChanger.h"

namespace OrbelSystem {

namespace {
constexpr float kSmallScreenInches = 10;

// A group whose blocking names include a group of the current outfit is kept out. The raw stack is read,
// so looking does not add an outfit setting.
bool BlockedByOutfit(const ClothGroup& group, AbstractEntityContent* record) {
    OrbelSystem::ClothStack* stack = record ? record->ClothStack() : nullptr;
    // No record or an empty stack blocks nothing. Below, just the last stack entry is tested, so a
    // slot held by an earlier entry does not count.
    if (!stack || stack->stack.empty()) return false;
    for (const std::string& name : group.blockingClothes)
        if (stack->stack.back().HasSlot(name)) return true;
    return false;
}

// Exact comparison. An empty list contains nothing, so a panel without allowed groups gets no
// buttons.
bool Listed(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& entry : list)
        if (entry == name) return true;
    return false;
}
}  // namespace

// ---- the panel

AbstractEntityContent* ClothesChangerUI::TargetEntity() {
    if (!_entity) _entity = host::Weak<Entity>(GetObject()->GetComponentInParent<Entity>(true));
    if (Entity* e = _entity.Get()) return e->contentEntity();
    return AbstractEntityContent::FromName(targetName);
}

SkinChanger* ClothesChangerUI::dresser() {
    AbstractEntityContent* record = TargetEntity();
    IEntitySceneSide* scene = record ? record->entity() : nullptr;
    // A scene-side changer of another type counts as none and leads to fallbackDresser, which may
    // itself be null.
    if (auto* own = scene ? dynamic_cast<SkinChanger*>(scene->skinChanger()) : nullptr) return own;
    return fallbackDresser.Get();
}

std::string ClothesChangerUI::name() const { return GetObject()->Name(); }

host::GridLayoutGroup* ClothesChangerUI::grid() {
    if (!grid_) {
        auto* found = GetObject()->GetComponentInChildren<host::GridLayoutGroup>(true);
        grid_ = host::Weak<host::GridLayoutGroup>(found);
        // Taken before SetUpButtons scales the grid. Scaling starts from this stored size, so a
        // width of 100 with factor 1.5 is 150 at each opening, not 225 at the second.
        if (found) originalCellSize_ = found->cellSize;
    }
    return grid_.Get();
}

void ClothesChangerUI::SetUpButtons() {
    if (host::GridLayoutGroup* g = grid()) {
        const bool small = ScreenUtil::ScreenInchSize() < kSmallScreenInches;
        g->cellSize = small ? originalCellSize_ * cellScaleFactor : originalCellSize_;
    }
    host::Object* holder = Container.Get();
    // Clearing comes before the check for a changer, so a panel that finds none ends up empty
    // instead of keeping the last character's buttons.
    if (holder)
        for (host::Object* old : holder->Children()) old->Destroy();
    SkinChanger* changer = dresser();
    if (!changer || !holder) return;
    // Written into the changer itself, because the presses that follow go to it directly and not
    // through the panel.
    changer->allowEmptySlot = allowEmptySlot;
    changer->forbiddenClothes = forbiddenClothes;
    host::Object* templ = buttonTemplate.Get();
    if (!templ) return;
    AbstractEntityContent* record = TargetEntity();
    host::World& world = *host::World::CurrentOrNull();
    for (const ClothGroup& group : changer->clothesGroups) {
        if (group.icon.empty() || !Listed(allowedClothGroups, group.name) || BlockedByOutfit(group, record)) continue;
        host::Object* button = world.Instantiate(*templ, holder);
        button->SetLocalRotation(host::Quat{});
        button->SetActive(true);
        const auto children = button->Children();
        // The icon is looked for on the first child alone; a template without one still gives a
        // working button.
        if (auto* icon = children.empty() ? nullptr : children.front()->GetComponent<host::Image>())
            icon->SetSpritePath(group.icon);
        // The group is looked up by name at each press: the dresser's list may change meanwhile.
        auto* trigger = button->AddComponent<PointerDownTrigger>();
        host::Weak<SkinChanger> weakChanger(changer);
        trigger->onPointerDown = [weakChanger, groupName = group.name] {
            // A destroyed changer or a group name it no longer knows makes the press do nothing.
            SkinChanger* c = weakChanger.Get();
            if (ClothGroup* g = c ? c->ClothGroupByName(groupName) : nullptr) c->IncreaseSelected(*g);
        };
    }
}

void ClothesChangerUI::visible(bool value) {
    // A repeated call raises no second event, so one hiding gives one "deactivate" per listener.
    if (value == _visible) return;
    _visible = value;
    if (host::Object* holder = Container.Get()) holder->SetActive(value);
    if (host::Object* close = closeButton.Get()) close->SetActive(value);
    OnChangeVisibilty(value);
}

void ClothesChangerUI::OnChangeVisibilty(bool state) {
    if (!VisibilityChange.Empty()) VisibilityChange.Raise(*this, state);
}

void ClothesChangerUI::OnStart() {
    visible(false);
    // Closing on the release: the press that opens a stroke must not be the one that ends the panel.
    if (host::Object* close = closeButton.Get()) {
        auto* button = close->GetComponent<host::Button>();
        if (!button) button = close->AddComponent<host::Button>();
        // Removed first so that a second start does not double the handler.
        button->onClick.Remove(*this);
        button->onClick.Add(*this, [this] { visible(false); });
    }
}

// ---- the activator

Entity* ClothesChangerActivate::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(GetComponent<Entity>());
    return entity_.Get();
}

ClothesChangerUI* ClothesChangerActivate::panel() {
    if (!ui_)
        if (host::World* world = host::World::CurrentOrNull())
            ui_ = host::Weak<ClothesChangerUI>(world->FindFirst<ClothesChangerUI>());
    return ui_.Get();
}

std::string ClothesChangerActivate::EntityName() { return Entity::NameOf(entity()); }

void ClothesChangerActivate::DefaultAction() {
    // Held weakly: if the action runs after the activator is destroyed, it does nothing.
    host::Weak<ClothesChangerActivate> self(this);
    GameEvent("activate", {EntityName()}).Trigger([self] {
        ClothesChangerActivate* activator = self.Get();
        ClothesChangerUI* ui = activator ? activator->panel() : nullptr;
        if (!ui) return;
        ui->allowedClothGroups = activator->allowedClothGroups;
        ui->allowEmptySlot = activator->allowEmptySlot;
        ui->forbiddenClothes = activator->forbiddenClothes;
        ui->SetUpButtons();
        // If the panel is already open, this changes nothing and raises no event; the new buttons
        // are in place all the same.
        ui->visible(true);
    });
}

void ClothesChangerActivate::VisiblityChange(IInterfaceElement&, bool visible) {
    if (!visible) GameEvent("deactivate", {EntityName()}).Trigger();
}

void ClothesChangerActivate::Subscribe() {
    ClothesChangerUI* ui = panel();
    if (!ui) return;
    // Start and enable both come here, so the old listener goes first to keep a single one.
    ui->VisibilityChange.Remove(*this);
    ui->VisibilityChange.Add(*this, [this](IInterfaceElement& element, bool shown) { VisiblityChange(element, shown); });
}

void ClothesChangerActivate::Unsubscribe() {
    // Reads the handle instead of calling panel(), so tearing down does not search the world.
    if (ClothesChangerUI* ui = ui_.Get()) ui->VisibilityChange.Remove(*this);
}

}  // namespace OrbelSystem
