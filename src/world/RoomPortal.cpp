/*
 * Takes the player out through a door and puts arriving entities in place on the other side. A tap
 * runs DefaultAction, which usually raises an event whose default action is Leave; that picks an
 * animation, a grab, a delay or no wait, and ends in Open and ChangeRoom. In the new room Enter
 * asks Places whether this portal applies, positions the entity, opens the door and starts
 * CloseAfterArrival. Callbacks on the way out hold weak references, since the portal can be
 * destroyed before they run.
 */
#include "world/RoomPortal.h"

#include <utility>

#include "core/AbstractEntityContent.h"
#include "core/content/ContentNeighbours.h"
#include "core/Neighbours.h"
#include "core/RoomContent.h"
#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "scene/Entity.h"
#include "scene/Marker.h"
#include "world/Movement.h"
#include "world/Room.h"
#include "world/SystemCamera.h"

namespace OrbelSystem {

namespace {
// Null without a facade as well as without a player, so callers have to test the result.
AbstractEntityContent* Player() {
    const Content* content = Content::Instance();
    return content ? content->PlayerEntity() : nullptr;
}

// Having no facade or no current room counts as not being in a close-up.
bool InCloseUp() {
    const Content* content = Content::Instance();
    const IContentRoom* room = content ? content->CurrentRoom() : nullptr;
    return room && room->IsCloseUp();
}

// An empty name, or one that the story does not know as a flow context, is ignored without a log
// line.
void ActivateAndPlay(const std::string& context) {
    if (!context.empty() && Neighbours::Story().IsFlowContext(context)) Neighbours::Story().ActivateContext(context, true);
}
}  // namespace

// ---- derived

Entity* RoomPortal::entity() const { return GetObject()->GetComponent<Entity>(); }

// Falls back to the portal's own entity when no door is set or the set one has been destroyed. The
// result can still be null.
Entity* RoomPortal::DoorEntity() const { return _DoorEntity ? _DoorEntity.Get() : entity(); }

// Worked out on each call, so a change to the record's leadsTo redirects the portal from its next
// use on.
std::string RoomPortal::ConnectedRoom() const {
    if (const Entity* e = entity())
        if (const AbstractEntityContent* record = e->contentEntity(); record && !record->leadsTo().empty())
            return record->leadsTo();
    return _ConnectedRoom;
}

host::Vec3 RoomPortal::position() const {
    if (Entity* e = entity()) {
        if (Marker* marker = e->marker()) return marker->GetObject()->Position();
        return e->GetObject()->Position();
    }
    return GetObject()->Position();
}

// ---- the door

void RoomPortal::isOpen(bool value) {
    // The flag is kept even when there is no door entity to show it.
    _isOpen = value;
    Entity* door = DoorEntity();
    if (!door) return;
    // The entity is told only of a real change, while the visual state below is requested each
    // time, so a repeated call can still bring the picture back in line.
    if (door->IsOpen() != value) door->IsOpen(value);
    if (const std::string& shown = value ? openState : closeState; !shown.empty()) door->TryToSetState(shown);
}

void RoomPortal::Open() {
    isOpen(true);
    if (Content* content = Content::Instance(); content && !suppressOpenSound()) content->PlayOpenSound(OpenSound);
}

void RoomPortal::Close() {
    // The first Close lifts the refusal of taps in DefaultAction; CloseSilent leaves it in place.
    preventInteractionBeforeClosed = false;
    isOpen(false);
    if (Content* content = Content::Instance(); content && !suppressCloseSound()) content->PlayCloseSound(CloseSound);
}

void RoomPortal::OnStart() {
    Entity* own = entity();
    const AbstractEntityContent* record = own ? own->contentEntity() : nullptr;
    if (!record) return;
    // The record wins over the value set in the scene. The state is shown directly instead of
    // through isOpen, as there is nothing to write back to the record it was just read from.
    _isOpen = record->IsOpen();
    // A door without open and close states keeps what its record shows.
    if (const std::string& shown = _isOpen ? openState : closeState; !shown.empty()) own->TryToSetState(shown);
}

// ---- leaving

void RoomPortal::DefaultAction() {
    host::Log::Info("Entering door " + GetObject()->Name());
    if (preventInteractionBeforeClosed) {
        host::Log::Info("Preventing interaction before closing");
        return;
    }
    Content* content = Content::Instance();
    Entity* door = DoorEntity();
    AbstractEntityContent* doorRecord = door ? door->contentEntity() : nullptr;
    const std::string doorName = doorRecord ? doorRecord->name() : std::string();
    // The player is not turned while a close-up is shown.
    if (AbstractEntityContent* player = Player(); player && !InCloseUp()) player->LookAt(doorName);
    // Without the event, or without a facade, the door opens and the room changes at once, with
    // none of the animation, grab or delay that Leave offers.
    if (TriggerEvent && content) {
        host::Weak<RoomPortal> self(this);
        content->TriggerEvent(GameEvent("leave", {doorName}), [self] {
            if (RoomPortal* portal = self.Get()) portal->Leave();
        });
    } else {
        Open();
        ChangeRoom();
    }
    if (!closeState.empty() && doorRecord) doorRecord->IsOpen(false);
}

void RoomPortal::Leave() {
    const std::string room = ConnectedRoom();
    // Tested before the block below: with no valid target there would be no room change, and so
    // nothing to free the interaction lock. The flow jump still runs, which lets a portal without
    // a room serve only to start a flow.
    if (room.empty() || !RoomContent::FromName(room)) {
        if (!room.empty())
            host::Log::Error("RoomPortal on " + GetObject()->Name() + " leads to " + room + ", which is no known room.");
        ActivateAndPlay(JumpToQuestOnEnter);
        return;
    }
    // The room change's reset of the gates frees this blocker.
    Content::InteractionLock().Block();
    // Each closure makes its own reference and is moved on: two copies of one reference let go here make
    // GCC warn of a use after free that cannot happen.
    auto openAndGo = [self = host::Weak<RoomPortal>(this)] {
        if (RoomPortal* portal = self.Get()) {
            portal->Open();
            portal->ChangeRoom();
        }
    };
    AbstractEntityContent* player = Player();
    const bool closeUp = InCloseUp();
    IEntitySceneSide* playerScene = player ? player->entity() : nullptr;
    Entity* door = DoorEntity();
    // The first case that fits wins, so with all three switched on only the animation plays. If
    // animationName is empty, the grab is tried next, then the delay. A close-up skips them all
    // and leaves directly.
    if (!closeUp && playAnimationOnEnter && !animationName.empty() && playerScene) {
        playerScene->PlayAnimation(animationName, std::move(openAndGo));
    } else if (!closeUp && playGrabOnEnter && player) {
        // Grab takes two callbacks, so opening and leaving are split here: the door opens in the
        // first, and the room changes only in the second.
        player->Grab(door ? door->contentEntity() : nullptr,
                     [self = host::Weak<RoomPortal>(this)] {
                         if (RoomPortal* portal = self.Get()) portal->Open();
                     },
                     [self = host::Weak<RoomPortal>(this)] {
                         if (RoomPortal* portal = self.Get()) portal->ChangeRoom();
                     });
    } else if (!closeUp && delayOnEnter && Content::Instance()) {
        Content::Instance()->Delayed(delayTime, std::move(openAndGo));
    } else {
        openAndGo();
    }
}

void RoomPortal::ChangeRoom() {
    Content* content = Content::Instance();
    if (!content) return;
    // Checked again because DefaultAction can come here without passing through Leave, and because
    // the target may have changed during an animation or delay.
    const std::string room = ConnectedRoom();
    if (room.empty() || !RoomContent::FromName(room)) {
        host::Log::Error("RoomPortal on " + GetObject()->Name() + " leads to " + room + ", which is no known room.");
        return;
    }
    // The portal goes with its room before the fade-in: the jump keeps the context's name only.
    content->LoadScene(room, true, true, false, {}, [jump = JumpToQuestOnEnter] { ActivateAndPlay(jump); });
}

void RoomPortal::JumpToQuest() const { ActivateAndPlay(JumpToQuestOnEnter); }

// ---- arriving

bool RoomPortal::Places(std::string_view enterFrom) const {
    // For an entry connected to "hall", arriving from "hall" gives true and from "attic" false.
    // With no previous room it needs IsStartPoint or IsSkipEntry. An entry with no connected room
    // accepts an arrival from anywhere.
    const std::string connected = ConnectedRoom();
    // Stands before the IsEntry test, so a start point works even when it is no entry.
    if (enterFrom.empty() && IsStartPoint) return true;
    if (!IsEntry) return false;
    return (enterFrom.empty() && IsSkipEntry) || (!connected.empty() && enterFrom == connected) || connected.empty();
}

void RoomPortal::Enter(std::string_view enterFrom) {
    if (IsDestroyed()) return;
    // A portal whose record is disabled takes no part in the arrival, not even with a sound.
    if (const Entity* own = entity())
        if (const AbstractEntityContent* record = own->contentEntity(); record && !record->IsEnabled()) return;
    Content* content = Content::Instance();
    AbstractEntityContent* affected = AbstractEntityContent::FromName(AffectedEntity);
    if (!Places(enterFrom)) {
        // From here on the portal places nobody and can only supply the sound of the door closing
        // behind the arrival. That is left out when it is meant for an entity other than the
        // player.
        if (!AffectedEntity.empty() && !(affected && affected->IsPlayer())) return;
        if (IsExit && enterFrom == ConnectedRoom() && !suppressCloseSound() && content) content->PlayCloseSound(CloseSound);
        return;
    }
    if (!AffectedEntity.empty() && !affected)
        host::Log::Warning("RoomPortal on " + GetObject()->Name() + " places " + AffectedEntity + ", which is no known entity.");
    const host::Vec3 at = position();
    // With no entity to place, the door handling further down still runs.
    if (affected) {
        affected->SetPosition(at);
        IEntitySceneSide* scene = affected->entity();
        if (auto* walker = dynamic_cast<Movement*>(affected->movement())) {
            // Ends a walk begun earlier, which would otherwise carry the entity away from its
            // entry point.
            walker->StopMovement();
            if (walker->followDepthSorting()) {
                // Set before ApplyDepth, so that the markers have the last word; the other way
                // round, 1000 would overwrite their result.
                if (scene) scene->sortingOrder(1000);
                if (IContentRoom* room = content ? content->CurrentRoom() : nullptr)
                    if (auto* loaded = dynamic_cast<Room*>(room)) loaded->ApplyDepth(*walker);
            }
        }
        // Facing is set by looking at a point one unit to the side: from (4, 2, 0), Right looks at
        // (5, 2, 0). DoNotSet leaves the facing alone.
        if (scene && LookDirectionOnEnter == LookDirection::Right) scene->LookAtPoint(at + host::Vec3{1, 0, 0});
        if (scene && LookDirectionOnEnter == LookDirection::Left) scene->LookAtPoint(at + host::Vec3{-1, 0, 0});
        SystemCamera* camera = SystemCamera::Current();
        if (auto* placed = dynamic_cast<Entity*>(scene); placed && camera)
            if (const host::Object* cameraTarget = placed->cameraTarget()) {
                host::Object* view = camera->GetObject();
                const host::Vec3 p = cameraTarget->Position();
                // The camera jumps straight to the entity's camera target in x and y and keeps its
                // own z.
                view->SetPosition({p.x, p.y, view->Position().z});
            }
        if (camera && !IsStartPoint) camera->target = at;
        if (scene && playAnimationOnEnter && !animationName.empty()) scene->PlayAnimation(animationName, {});
    }
    if (!DoorEntity()) return;
    // Opened without a sound. An empty openState leaves the door untouched, and an empty
    // closeState means it is not closed again afterwards.
    if (!openState.empty()) OpenSilent();
    if (CloseAfterEnter && !closeState.empty()) StartRoutine(CloseAfterArrival());
}

// Runs over several frames: wait for the fade-in, wait the set time, grab if wanted, then close.
// With playGrabOnExit, interaction and flow stay blocked in this portal's name for the whole of
// it.
host::Routine RoomPortal::CloseAfterArrival() {
    if (playGrabOnExit) {
        Content::InteractionLock().Block(*this);
        Content::FlowLock().Block(*this);
    }
    // Without a fader the screen never reports faded in.
    if (Neighbours::Interface().FaderExists())
        while (!Neighbours::Interface().IsFadedIn()) co_await host::NextFrame{};
    co_await host::Seconds(WaitBeforeCloseAfterEnter);
    if (AbstractEntityContent* player = Player(); playGrabOnExit && player) {
        // Shared between the routine and the callback, so the flag stays valid whichever of them
        // ends first. The door closes once Grab has called its first callback; without a player it
        // closes straight away.
        auto peak = std::make_shared<bool>(false);
        Entity* door = DoorEntity();
        player->Grab(door ? door->contentEntity() : nullptr, [peak] { *peak = true; }, {});
        while (!*peak) co_await host::NextFrame{};
    }
    Close();
    // The same flag decides on blocking and unblocking, so it must not change while the routine
    // runs, or the locks would not be released in step.
    if (playGrabOnExit) {
        Content::InteractionLock().Unblock(*this);
        Content::FlowLock().Unblock(*this);
    }
}

}  // namespace OrbelSystem
