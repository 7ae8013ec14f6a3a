/*
 * Connects an entity's events to the one-time, begin and end behaviours that subclasses supply.
 * Subscribe adds handlers for the sources that triggerOn asks for, and since several flags share
 * one source, the drag and snap handlers test the flags again for each event. Drop area events are
 * passed on to the drag handler, so hovers and drops are treated alike from both sides. hoverSpan_
 * and dragSpan_ record which spans are open, so that a drop or disabling can close them.
 */
#include "scene/InteractionFeedback.h"

#include <utility>

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/DropArea.h"
#include "scene/Entity.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

// Looked up on first use and again once the held entity is gone. The result can be null, so
// callers check it.
Entity* EntityInteractionFeedback::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

void EntityInteractionFeedback::OnEnable() { Subscribe(); }
void EntityInteractionFeedback::OnDisable() {
    Unsubscribe();
    // Switched off mid-span (a state change at a drop): end it, or the thing would stay swollen or wiggling.
    EndSpan(hoverSpan_);
    EndSpan(dragSpan_);
}

void EntityInteractionFeedback::Warn(const char* what, const char* companion) {
    host::Log::Warning(std::string(what) + " Options set on '" + GetObject()->Name() + "' " + description() +
                       " component but no " + companion + " component");
}

void EntityInteractionFeedback::Subscribe() {
    using T = TriggerType;
    Entity* owner = entity();
    // Idle comes from Content and not from the entity, so it is handled before the owner check and
    // works without an entity.
    if (AnyCommon(triggerOn, T::Idle)) {
        Content::IdleEventTriggered().Remove(*this);
        Content::IdleEventTriggered().Add(*this, [this] { HandleIdle(); });
    }
    if (!owner) return;
    host::Object& o = *owner->GetObject();
    if (AnyCommon(triggerOn, T::Click)) {
        owner->Clicked.Remove(*this);
        owner->Clicked.Add(*this, [this](Entity& e) { HandleClick(e); });
    }
    if (AnyCommon(triggerOn, T::Enter)) {
        owner->PlayerEntered.Remove(*this);
        owner->PlayerEntered.Add(*this, [this](const TriggerEventData& d) { HandlePlayerEntered(d); });
    }
    // Returns whether a Dragable was found, so the caller decides if a missing one deserves a
    // warning. With hover and drag flags both set this runs twice, and removing first keeps it to
    // one handler.
    auto dragSide = [&] {
        if (auto* dragable = o.GetComponent<Dragable>()) {
            dragable->AnyEvent.Remove(*this);
            dragable->AnyEvent.Add(*this, [this](const DragAndDropEventData& d) { HandleDragEvents(d); });
            return true;
        }
        return false;
    };
    if (AnyCommon(triggerOn, T::HooverEnter | T::WhileHoover | T::HooverLeave | T::DropThisOn | T::DropOnThis)) {
        if (auto* area = o.GetComponent<DropArea>()) {
            area->AnyEvent.Remove(*this);
            area->AnyEvent.Add(*this, [this](const DragAndDropEventData& d) { HandleDropAreaEvents(d); });
        } else {
            Warn("Drop", "DropArea");
        }
        // HandleDragEvents also takes hovers and drops from the dragable. It is optional for these
        // flags, so the result is ignored and no warning follows.
        dragSide();
    }
    if (AnyCommon(triggerOn, T::DragStart | T::WhileDragged | T::DragEnd) && !dragSide()) Warn("Drag", "Draggable");
    if (AnyCommon(triggerOn, T::SnapToThis | T::UnSnapFromThis)) {
        if (auto* target = o.GetComponent<SnapTarget>()) {
            target->Change.Remove(*this);
            target->Change.Add(*this, [this](const SnapEventData& d) { HandleSnapTargetEvents(d); });
        } else {
            Warn("Snap", "SnapTarget");
        }
    }
    if (AnyCommon(triggerOn, T::SnapThisTo | T::UnSnapThisFrom)) {
        if (auto* snapable = o.GetComponent<Snapable>()) {
            snapable->Change.Remove(*this);
            snapable->Change.Add(*this, [this](const SnapEventData& d) { HandleSnappableEvents(d); });
        } else {
            Warn("Snap", "Snapable");
        }
    }
}

void EntityInteractionFeedback::Unsubscribe() {
    // Removed before the owner check, so the idle handler goes even when the entity can't be
    // found.
    Content::IdleEventTriggered().Remove(*this);
    Entity* owner = entity();
    if (!owner) return;
    owner->Clicked.Remove(*this);
    owner->PlayerEntered.Remove(*this);
    host::Object& o = *owner->GetObject();
    if (auto* area = o.GetComponent<DropArea>()) area->AnyEvent.Remove(*this);
    if (auto* dragable = o.GetComponent<Dragable>()) dragable->AnyEvent.Remove(*this);
    if (auto* target = o.GetComponent<SnapTarget>()) target->Change.Remove(*this);
    if (auto* snapable = o.GetComponent<Snapable>()) snapable->Change.Remove(*this);
}

// Serves the dragable and the drop area. At a drag start or hover enter the one-time behaviour
// runs before the begin behaviour, and at a drag end or hover leave before the end behaviour, so a
// feedback with both flags gets both calls in that order.
void EntityInteractionFeedback::HandleDragEvents(const DragAndDropEventData& data) {
    using T = TriggerType;
    using D = DragAndDropEventData::Type;
    switch (data.type) {
        case D::Drop:
            if (AnyCommon(triggerOn, T::DropThisOn | T::DropOnThis)) DoOneTimeBehaviour();
            // A drop ends the hover without a leave; an open span would never end.
            EndSpan(hoverSpan_);
            break;
        case D::DragStart:
            if (AnyCommon(triggerOn, T::DragStart)) DoOneTimeBehaviour();
            BeginSpan(T::WhileDragged, dragSpan_);
            break;
        case D::DragEnd:
            if (AnyCommon(triggerOn, T::DragEnd)) DoOneTimeBehaviour();
            // With `always` the end behaviour runs even if no span is open, so the flag must be
            // tested here. Otherwise a feedback without WhileDragged would get an end for a span
            // it never began.
            if (AnyCommon(triggerOn, T::WhileDragged)) EndSpan(dragSpan_, true);
            break;
        case D::HooverEnter:
            if (AnyCommon(triggerOn, T::HooverEnter)) DoOneTimeBehaviour();
            BeginSpan(T::WhileHoover, hoverSpan_);
            break;
        case D::HooverLeave:
            if (AnyCommon(triggerOn, T::HooverLeave)) DoOneTimeBehaviour();
            if (AnyCommon(triggerOn, T::WhileHoover)) EndSpan(hoverSpan_, true);
            break;
    }
}

// Without the flag `open` stays false, so a later EndSpan without `always` does nothing for this
// feedback.
void EntityInteractionFeedback::BeginSpan(TriggerType flag, bool& open) {
    if (!AnyCommon(triggerOn, flag)) return;
    open = true;
    DoBeginBehaviour();
}

void EntityInteractionFeedback::EndSpan(bool& open, bool always) {
    if (!open && !always) return;
    // Cleared first, so an EndSpan without `always` reached from inside DoEndBehaviour finds the
    // span closed and doesn't end it twice.
    open = false;
    DoEndBehaviour();
}

void EntityInteractionFeedback::HandleDropAreaEvents(const DragAndDropEventData& data) {
    // A drop area reports no drag start or end.
    using D = DragAndDropEventData::Type;
    if (data.type == D::Drop || data.type == D::HooverEnter || data.type == D::HooverLeave) HandleDragEvents(data);
}

void EntityInteractionFeedback::HandleSnapTargetEvents(const SnapEventData& data) {
    using T = TriggerType;
    // Any type but Connect counts as an unsnap. Both flags share this handler, so with only
    // SnapToThis set an unsnap still arrives here and does nothing.
    const bool connect = data.type == SnapEventData::Type::Connect;
    if ((connect && AnyCommon(triggerOn, T::SnapToThis)) || (!connect && AnyCommon(triggerOn, T::UnSnapFromThis)))
        DoOneTimeBehaviour();
}

void EntityInteractionFeedback::HandleSnappableEvents(const SnapEventData& data) {
    using T = TriggerType;
    // The same test for an entity that is itself the snapped piece, with its own pair of flags.
    const bool connect = data.type == SnapEventData::Type::Connect;
    if ((connect && AnyCommon(triggerOn, T::SnapThisTo)) || (!connect && AnyCommon(triggerOn, T::UnSnapThisFrom)))
        DoOneTimeBehaviour();
}

}  // namespace OrbelSystem
