#pragma once
// Feedback makes an entity answer the child's interactions by itself, with no story logic: a thing wiggles
// when tapped, swells while something is dragged over it, sparkles when a piece snaps onto it. Each kind is
// a component on the entity's object (or a state object of it); `triggerOn` picks the interactions.
//
// - A moment (click, the player's entering, idle, hover enter or leave, a drop, drag start or end, snap or
//   unsnap) runs the one-time behaviour; a span (while hovered, while dragged) runs the begin behaviour at
//   its start and the end behaviour at its end, once per report.
// - Subscriptions live from enable to disable, so entity states switch feedbacks with ActiveBehaviours.
//   Every handler is removed before it is added; disabling removes all of them whatever the flags.
// - A span still open when a drop ends the hover (a drop comes without a hover leave) or when the feedback
//   is disabled is ended then.
// - Flags that need a companion the entity lacks (drop area, dragable, snap target, snapable) log a
//   warning at each enable and leave that source unsubscribed; the other flags still work.
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "scene/EntityContracts.h"
#include "scene/TriggerType.h"

namespace OrbelSystem {

struct DragAndDropEventData;
struct SnapEventData;

class EntityInteractionFeedback : public host::Component, public IEntityBehaviour {
public:
    TriggerType triggerOn = TriggerType::None;

    template <class V>
    void VisitFields(V& v) {
        v("triggerOn", triggerOn);
    }

    std::string description() const override { return "Interaction Feedback"; }
    host::Component& component() override { return *this; }
    Entity* entity() override;

    virtual void DoOneTimeBehaviour() = 0;
    virtual void DoBeginBehaviour() = 0;
    virtual void DoEndBehaviour() = 0;

    void HandleClick(Entity&) { DoOneTimeBehaviour(); }
    void HandleIdle() { DoOneTimeBehaviour(); }
    void HandlePlayerEntered(const TriggerEventData&) { DoOneTimeBehaviour(); }
    void HandleDropAreaEvents(const DragAndDropEventData& data);
    void HandleDragEvents(const DragAndDropEventData& data);
    void HandleSnapTargetEvents(const SnapEventData& data);
    void HandleSnappableEvents(const SnapEventData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Warn(const char* what, const char* companion);
    void BeginSpan(TriggerType flag, bool& open);
    // Ends an open span; `always` ends it also when none is open (each leave or drag end reports once).
    void EndSpan(bool& open, bool always = false);

    host::Weak<Entity> entity_;
    bool hoverSpan_ = false, dragSpan_ = false;
};

}  // namespace OrbelSystem
