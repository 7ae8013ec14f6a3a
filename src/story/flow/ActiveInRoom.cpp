/*
 * Translates room change events into the activity of event listeners, and passes a dialogue line's
 * instruction key to Content. The room subscription lasts from OnCreate to OnDestroy.
 */
#include "story/flow/ActiveInRoom.h"

#include <algorithm>

#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "story/flow/EventListener.h"
#include "story/flow/FlowElement.h"

namespace OrbelSystem {

FlowElement* ActiveInRoom::flowElement() const { return GetObject() ? GetObject()->GetComponent<FlowElement>() : nullptr; }

void ActiveInRoom::OnCreate() {
    Content::AnyRoomChangeEvent().Add(*this, [this](const ChangeRoomEventData& d) { HandleRoomChange(d); });
}

void ActiveInRoom::OnDestroy() { Content::AnyRoomChangeEvent().Remove(*this); }

void ActiveInRoom::HandleRoomChange(const ChangeRoomEventData& evtData) {
    const RoomContent* entered = evtData.RoomEntered;
    // A null RoomEntered counts as outside, so the listeners are switched off.
    const bool inRooms =
        entered && std::any_of(ActivatingRooms.begin(), ActivatingRooms.end(), [entered](const std::string& room) {
            // With "Hall" listed, a close-up whose CloseUpOf is "Hall" matches too. The empty
            // check stops a blank list entry from matching rooms that are no close-up.
            return room == entered->name() || (!entered->CloseUpOf().empty() && room == entered->CloseUpOf());
        });
    if (!GetObject()) return;
    for (EventListener* listener : GetObject()->GetComponentsInChildren<EventListener>(false))
        listener->isActive(inRooms);
}

bool FlowInstructions::Run() {
    if (Content* content = Content::Instance()) content->RunFlowInstructions(Key);
    // Reports true even when there is no Content to run the key.
    return true;
}

}  // namespace OrbelSystem
