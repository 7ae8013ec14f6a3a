/*
 * Subscribes to the Dragable on its own object and answers drag events by changing the entity's
 * state, its position, or running a content task. OnCreate and OnDestroy frame the subscription,
 * OnStart stores the position to return to, and HandleEvent makes the decisions.
 */
#include "books/minigames/HippoFallDown.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/DropArea.h"
#include "scene/Entity.h"

namespace OrbelSystem {

namespace {
std::string_view TypeName(DragAndDropEventData::Type type) {
    using Type = DragAndDropEventData::Type;
    switch (type) {
        case Type::DragStart: return "DragStart";
        case Type::DragEnd: return "DragEnd";
        case Type::HooverEnter: return "HooverEnter";
        case Type::HooverLeave: return "HooverLeave";
        case Type::Drop: return "Drop";
    }
    // Reached only by a value outside the enumerators; it is logged as an empty name.
    return "";
}

void SetState(Entity* entity, std::string_view state) {
    // Without a record there is no state to set, and the call does nothing.
    if (AbstractEntityContent* record = Entity::ToRecord(entity)) record->state(state);
}
}  // namespace

Entity* HippoFallDown::entity() {
    if (!_entity) _entity = GetComponent<Entity>();
    return _entity.Get();
}

void HippoFallDown::OnCreate() {
    if (Dragable* drag = GetComponent<Dragable>()) {
        drag->AnyEvent.Remove(*this);
        drag->AnyEvent.Add(*this, [this](const DragAndDropEventData& data) { HandleEvent(data); });
    }
}

void HippoFallDown::OnDestroy() {
    if (Dragable* drag = GetComponent<Dragable>()) drag->AnyEvent.Remove(*this);
}

void HippoFallDown::OnStart() { StartPosition = GetObject()->Position(); }

void HippoFallDown::HandleEvent(const DragAndDropEventData& data) {
    using Type = DragAndDropEventData::Type;
    host::Log::Info("Having event " + std::string(TypeName(data.type)));
    if (data.type == Type::DragStart) {
        SetState(entity(), "dragged");
        return;
    }
    // Hover events stop here. Of the two that pass, only DragEnd is compared with the drop area; a
    // Drop goes straight on to the task.
    if (data.type != Type::DragEnd && data.type != Type::Drop) return;
    const DropArea* hovered = DropArea::currentlyHoovered();
    if (data.type == Type::DragEnd && hovered && hovered->GetObject()->Name() == "HippoDrop") {
        if (Entity* e = entity()) e->LookLeft();
        SetState(entity(), "idle");
        GetObject()->SetPosition(StartPosition);
        return;
    }
    // With an empty taskName or no Content, nothing runs and the object stays where it was
    // released.
    if (!taskName.empty() && Content::Instance()) Content::Instance()->Execute(taskName);
}

}  // namespace OrbelSystem
