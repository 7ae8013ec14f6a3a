// The walker's answer to taps on walkable ground, its double-tap window and its end of walk on a room change.
#include "host/Log.h"
#include "host/Time.h"
#include "world/Movement.h"
#include "world/Room.h"

namespace OrbelSystem {

// Turns a tap on walkable ground into a walk. A lone tap walks at normal pace and opens a timed
// window, held open by a coroutine through doubleClick_; a tap inside that window walks fast. A
// room change ends a walk at once on its target.
void Movement::AreaClick(const AreaClickEventData& data) {
    if (Content::InteractionLock().IsLocked() || !FollowClick) return;
    const Content* content = Content::Instance();
    if (const auto* room = dynamic_cast<const Room*>(content ? content->CurrentRoom() : nullptr);
        room && !room->CharacterCanMoveFreely)
        return;
    currentArea(data.mesh);
    if (doubleClick_) {
        // Uses the window up, so a third quick tap counts as a first one again: normal pace, new
        // window.
        doubleClick_ = false;
        _fast = true;
    } else {
        _fast = false;
        StartDoubleClick();
    }
    MoveTo(data.position, false, {});
}

void Movement::StartDoubleClick() {
    if (doubleClickRoutine_.IsRunning()) StopRoutine(doubleClickRoutine_);
    doubleClickRoutine_ = StartRoutine(DoubleClickCooldown());
}

void Movement::StopDoubleClick() {
    if (doubleClickRoutine_.IsRunning()) StopRoutine(doubleClickRoutine_);
    doubleClickRoutine_ = {};
    doubleClick_ = false;
}

host::Routine Movement::DoubleClickCooldown() {
    doubleClick_ = true;
    co_await host::Seconds(doubleClickThreshold);
    doubleClick_ = false;
    doubleClickRoutine_ = {};
}

void Movement::FinalizeOnRoomChange(const ChangeRoomEventData& data) {
    // Entering or leaving a close-up does not cut a walk short.
    if (data.RoomEnteredIsCloseup() || data.RoomLeftIsCloseup() || !IsWalking()) return;
    StopMovement();
    GetObject()->SetPosition(currentMoveTargetPosition_);
    ++order_;
    // The cut walk's follow-up action is dropped with it.
    currentActionDoAfter_ = {};
}

}  // namespace OrbelSystem
