/*
 * Moves the game from one room to another. The load calls check the room name and start one
 * routine, which blocks both gates, fades out, loads the target scene, unloads the old one where
 * needed, places the new room, fades in and unblocks the gates. Room events are raised along the
 * way, so listeners can act at a given stage. The current and the parent room are kept as names
 * and looked up on demand, because the room objects come and go with their scenes.
 */
#include "core/content/Content.h"

#include <memory>

#include "core/RoomContent.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/Time.h"
#include "host/SceneManager.h"
#include "host/World.h"

namespace OrbelSystem {

namespace {
// How long a room change waits for the fader before it goes on without it: a fader that never reports
// must not keep both gates held for good.
double FadeDeadline(float fadeSeconds) { return host::Time::UnscaledNow() + fadeSeconds + 1.0; }
}  // namespace

// Every expansion defines an accessor with its own static event, made on the first call, so
// listeners can subscribe before a facade exists.
#define ORBEL_ROOM_EVENT(Name)            \
    ChangeRoomEvent& Content::Name() {    \
        static ChangeRoomEvent e;         \
        return e;                         \
    }
ORBEL_ROOM_EVENT(AnyRoomChangeEvent)
ORBEL_ROOM_EVENT(BeforeRoomChange)
ORBEL_ROOM_EVENT(AfterFadeOutOnRoomChange)
ORBEL_ROOM_EVENT(BeforePlacingOnRoomChange)
ORBEL_ROOM_EVENT(AfterPlacingOnRoomChange)
ORBEL_ROOM_EVENT(AfterFadeIn)
ORBEL_ROOM_EVENT(AfterRoomChange)
#undef ORBEL_ROOM_EVENT

void Content::OnRoomChanged(const ChangeRoomEventData& evtData) {
    // The general event goes first, so its listeners hear of a stage before those of the matching
    // stage event.
    AnyRoomChangeEvent().Raise(evtData);
    switch (evtData.type) {
        case ChangeRoomEventType::BeforeChange: BeforeRoomChange().Raise(evtData); break;
        case ChangeRoomEventType::AfterFadeOut: AfterFadeOutOnRoomChange().Raise(evtData); break;
        case ChangeRoomEventType::BeforePlacing: BeforePlacingOnRoomChange().Raise(evtData); break;
        case ChangeRoomEventType::AfterPlacing: AfterPlacingOnRoomChange().Raise(evtData); break;
        case ChangeRoomEventType::AfterFadeIn: AfterFadeIn().Raise(evtData); break;
        case ChangeRoomEventType::AfterChange: AfterRoomChange().Raise(evtData); break;
    }
}

// Null while no room is set, when no room is found under the name, and when the found one is not
// an IContentRoom; callers have to check.
IContentRoom* Content::CurrentRoom() const {
    return _CurrentRoom.empty() ? nullptr : dynamic_cast<IContentRoom*>(SceneSide::FindRoom(_CurrentRoom));
}

IRoomSide* Content::currentRoom() { return CurrentRoom(); }

IContentRoom* Content::ParentRoom() const {
    return _ParentRoom.empty() ? nullptr : dynamic_cast<IContentRoom*>(SceneSide::FindRoom(_ParentRoom));
}

host::Camera* Content::MainCamera() const {
    IContentRoom* room = CurrentRoom();
    return room ? room->camera() : nullptr;
}

bool Content::InCloseup() const {
    IContentRoom* room = CurrentRoom();
    return room && room->IsCloseUp();
}

void Content::LoadScene(std::string_view scene, DoAfter whenDoneCb, DoAfter beforeFadeInCb) {
    LoadScene(scene, true, true, true, std::move(whenDoneCb), std::move(beforeFadeInCb));
}

void Content::LoadScene(std::string_view scene, bool fade, bool moveToStartPoint, bool triggerEvent,
                        DoAfter whenDoneCb, DoAfter beforeFadeInCb) {
    // An unknown name ends here: no routine starts and neither callback runs.
    if (!RoomContent::FromName(scene)) {
        host::Log::Error("Tried to load unknown room " + std::string(scene));
        return;
    }
    // The name is copied, because the routine goes on after the caller's view may have ended.
    // LeaveCloseUp depends on this: it passes _ParentRoom, which the change itself clears.
    StartRoutine(ChangeRoomRoutine(std::string(scene), fade, moveToStartPoint, triggerEvent, std::move(whenDoneCb),
                                   std::move(beforeFadeInCb)));
}

// Leaves out the "enter" event and the callbacks; the room events of the routine are still raised.
void Content::SwitchScene(std::string_view scene, bool fade, bool moveToStartPoint) {
    LoadScene(scene, fade, moveToStartPoint, false, DoAfter{}, DoAfter{});
}

void Content::LeaveCloseUp() {
    if (!InCloseup() || _ParentRoom.empty()) return;
    // Stays set for the whole change. The callback that ends it runs last in the routine, after
    // the check that decides on the "enter" event.
    SuppressEvents = true;
    host::Weak<Content> self(this);
    LoadScene(_ParentRoom, true, true, false, [self] {
        if (Content* c = self.Get()) c->SuppressEvents = false;
    }, DoAfter{});
}

void Content::PrepareRoomScene(std::string_view scene) {
    if (!scene.empty() && !GetWorld().Scenes_().IsLoaded(scene)) GetWorld().Scenes_().Prepare(scene);
}

// Parameters are taken by value, since references might not outlast the first wait. Going from
// room A to close-up B sets _ParentRoom to A and leaves A's scene loaded. Going back finds A
// loaded, so no load starts; B is unloaded and _ParentRoom is cleared.
host::Routine Content::ChangeRoomRoutine(std::string scene, bool fade, bool moveToStartPoint, bool triggerEvent,
                                         DoAfter afterCb, DoAfter beforeFadeInCb) {
    if (!Neighbours::Interface().FaderExists()) fade = false;
    if (_inRoomChange) host::Log::Warning("Room change to " + scene + " started while another room change runs.");
    _inRoomChange = true;
    const RoomContent* target = RoomContent::FromName(scene);
    if (!target) {
        host::Log::Error("Could not load room " + scene + " as it is not known to the system.");
        _inRoomChange = false;
        co_return;
    }
    Neighbours::Interface().HideOnRoomChange();
    // Copied because _CurrentRoom is overwritten further down, while the old name is still needed
    // for the unload and the portals.
    const std::string left = _CurrentRoom;
    ChangeRoomEventData data;
    data.RoomLeft = RoomContent::FromName(left);
    data.RoomEntered = target;
    // Both gates are blocked before the first room event, so its handlers already find the game
    // held.
    InteractionLock().Block(*this);
    FlowLock().Block(*this);
    OnRoomChanged(data);
    if (IContentRoom* current = CurrentRoom()) current->RemovedSpawned();
    // When a skip has already blacked out the screen, neither fade is started, though the wait
    // below still checks that the screen is dark.
    const bool fading = fade && !_BlackedOutBySkip;
    if (fading) Neighbours::Interface().FadeOut(SceneTransitionFadeTime, {});
    std::shared_ptr<host::SceneOperation> load;
    if (!target->loaded()) {
        load = GetWorld().Scenes_().LoadSceneAsync(scene, host::LoadSceneMode::Additive);
        // The scene loads while the screen fades, but its activation is held back until the fade
        // wait is over, so the new room does not show up in a picture that is still visible.
        if (load) load->allowSceneActivation = false;
    }
    if (target->IsCloseUp()) _ParentRoom = left;
    else _ParentRoom.clear();
    if (fade) {
        // Measured in unscaled time, so a stopped time scale cannot prolong it: a fade time of 0.5
        // gives up after 1.5 seconds.
        const double giveUpAt = FadeDeadline(SceneTransitionFadeTime);
        while (!Neighbours::Interface().IsFadedOut() && host::Time::UnscaledNow() < giveUpAt) co_await host::NextFrame{};
        if (!Neighbours::Interface().IsFadedOut()) host::Log::Warning("The screen did not fade out for the room change to " + scene);
    }
    if (load) {
        load->allowSceneActivation = true;
        co_await host::Until(load->DonePredicate());
        if (load->Failed()) host::Log::Error("Could not load the scene of room " + scene);
    } else if (!target->loaded() && !GetWorld().Scenes_().IsLoaded(scene)) {
        host::Log::Error("Could not load the scene of room " + scene);
    }
    data.type = ChangeRoomEventType::AfterFadeOut;
    OnRoomChanged(data);
    // _CurrentRoom still names the old room here. It is unloaded after the target has been loaded,
    // and not at all when the target is a close-up or the same room entered again.
    if (IContentRoom* current = CurrentRoom()) {
        current->ResetAnimations();
        if (left != scene && !target->IsCloseUp()) {
            if (auto unload = GetWorld().Scenes_().UnloadSceneAsync(left))
                co_await host::Until(unload->DonePredicate());
        }
    }
    if (UseGlobalLight) {
        // Looked up by the target's name, since CurrentRoom() would still return the old room.
        auto* entered = dynamic_cast<IContentRoom*>(SceneSide::FindRoom(scene));
        ILightStrength* light = globalLight();
        if (entered && light) light->SetStrength(entered->SunStrength());
    }
    if (!target->IsCloseUp()) StopAllLoops();
    InteractionLock().ResetSilently({GetInstanceId()});
    FlowLock().ResetSilently({GetInstanceId()});
    // From here on CurrentRoom() means the new room, so BeforePlacing listeners already see it
    // while AfterFadeOut listeners still saw the old one.
    _CurrentRoom = scene;
    IContentRoom* room = CurrentRoom();
    if (room) room->ActivateCamera();
    data.type = ChangeRoomEventType::BeforePlacing;
    OnRoomChanged(data);
    if (room) room->Enter();
    // A close-up skips the portals even if moveToStartPoint is set. The portals receive the name
    // of the room that was left, and two frames pass after them instead of one.
    if (!target->IsCloseUp() && moveToStartPoint) {
        if (room) room->EnterPortals(left);
        co_await host::NextFrame{};
        co_await host::NextFrame{};
    } else {
        co_await host::NextFrame{};
    }
    // Runs ahead of the AfterPlacing event and before any fade-in starts, so changes made here are
    // in place when the picture returns.
    if (beforeFadeInCb) beforeFadeInCb();
    data.type = ChangeRoomEventType::AfterPlacing;
    OnRoomChanged(data);
    co_await host::NextFrame{};
    // The room is looked up again after every wait: another change may have replaced it meanwhile.
    room = _CurrentRoom == scene ? CurrentRoom() : nullptr;
    if (fading) {
        if (room && room->BlackScreenDelay() > 0) co_await host::Seconds(room->BlackScreenDelay());
        // Shared with the fader's completion, which may outlive this routine.
        auto fadedIn = std::make_shared<bool>(false);
        host::Weak<Content> self(this);
        auto announced = std::make_shared<ChangeRoomEventData>(data);
        // AfterFadeIn is raised by the fader's completion, so a change without fading never raises
        // it; listeners that need the end of a change use AfterChange. If the deadline below
        // passes first, AfterFadeIn can arrive later than AfterChange.
        Neighbours::Interface().FadeIn(SceneTransitionFadeTime, [self, fadedIn, announced] {
            announced->type = ChangeRoomEventType::AfterFadeIn;
            if (Content* c = self.Get()) c->OnRoomChanged(*announced);
            *fadedIn = true;
        });
        const double giveUpAt = FadeDeadline(SceneTransitionFadeTime);
        while (!*fadedIn && host::Time::UnscaledNow() < giveUpAt) co_await host::NextFrame{};
        if (!*fadedIn) host::Log::Warning("The screen did not fade in after the room change to " + scene);
    }
    room = _CurrentRoom == scene ? CurrentRoom() : nullptr;
    AfterRoomChangePlaced(room);
    // The flag and the blocks go before the last events and the callback, so these can start
    // another room change without the overlap warning.
    _inRoomChange = false;
    FlowLock().Unblock(*this);
    InteractionLock().Unblock(*this);
    data.type = ChangeRoomEventType::AfterChange;
    OnRoomChanged(data);
    if (triggerEvent && !SuppressEvents) TriggerEvent(GameEvent("enter", {scene}));
    if (afterCb) afterCb();
}

}  // namespace OrbelSystem
