/*
 * Asks the content facade to load a room and, depending on waitFor, waits for the matching
 * room-change event. DoAction sets currentlyWaiting and registers a handler, the handler clears
 * the flag, and WaitForFinish polls it each frame. DoAction must therefore run before
 * WaitForFinish. The chained setters change the task and return it.
 */
#include "story/EnterRoom.h"

#include "core/RoomContent.h"
#include "core/content/Content.h"

namespace OrbelSystem::Scripting {

std::shared_ptr<EnterRoom> EnterRoom::Room(std::string_view room) {
    auto task = Task::Create<EnterRoom>();
    task->RoomToLoad = std::string(room);
    return task;
}

// No room name is stored; DoAction asks for the parent room when the task runs.
std::shared_ptr<EnterRoom> EnterRoom::Parent() {
    auto task = Task::Create<EnterRoom>();
    task->isLeaveCloseUp = true;
    task->placeEntities = false;
    return task;
}

std::shared_ptr<EnterRoom> EnterRoom::noFading() { fadeScreen = false; return Self(); }
std::shared_ptr<EnterRoom> EnterRoom::noPlacing() { placeEntities = false; return Self(); }
std::shared_ptr<EnterRoom> EnterRoom::noEvent() { triggerEnterEvent = false; return Self(); }
std::shared_ptr<EnterRoom> EnterRoom::dontWait() { waitFor = WaitingType::DontWait; return Self(); }
std::shared_ptr<EnterRoom> EnterRoom::awaitFadeOut() { waitFor = WaitingType::WaitForFadeOut; return Self(); }

TaskDurationType EnterRoom::timingType() const {
    return waitFor == WaitingType::DontWait ? TaskDurationType::Instant : TaskDurationType::Fixed;
}

// Counts one fade for WaitForFadeOut and two for the full change: a fade time of 0.5 gives 0.5 and
// 1 second. Without a facade a fade counts as 1 second.
float EnterRoom::duration() const {
    const Content* facade = Content::Instance();
    const float fade = facade ? facade->SceneTransitionFadeTime : 1.0f;
    switch (waitFor) {
        case WaitingType::DontWait: return 0;
        case WaitingType::WaitForFadeOut: return fade;
        default: return 2 * fade;
    }
}

std::string EnterRoom::description() const { return isLeaveCloseUp ? "Leave Closeup" : "Enter " + RoomToLoad; }

void EnterRoom::StopListening() {
    Content::AfterRoomChange().Remove(*this);
    Content::AfterFadeOutOnRoomChange().Remove(*this);
}

void EnterRoom::DoAction() {
    Content* facade = Content::Instance();
    const std::string room = isLeaveCloseUp ? (facade ? facade->ParentRoomName() : std::string()) : RoomToLoad;
    if (!facade || room.empty() || !RoomContent::FromName(room)) {
        // Nothing will be loaded, so no event would clear the flag; clearing it here lets
        // WaitForFinish report at once, still as a success.
        currentlyWaiting = false;
        return;
    }
    auto handler = [this](const ChangeRoomEventData&) {
        currentlyWaiting = false;
        StopListening();
    };
    if (waitFor == WaitingType::Done) {
        currentlyWaiting = true;
        // Removing before adding keeps a single handler when the task runs again before its event
        // came.
        Content::AfterRoomChange().Remove(*this);
        Content::AfterRoomChange().Add(*this, handler);
    } else if (waitFor == WaitingType::WaitForFadeOut) {
        currentlyWaiting = true;
        Content::AfterFadeOutOnRoomChange().Remove(*this);
        Content::AfterFadeOutOnRoomChange().Add(*this, handler);
    }
    // Called after the handler is registered, so an event raised during the call is not missed.
    facade->LoadScene(room, fadeScreen, placeEntities, triggerEnterEvent, DoAfter{}, DoAfter{});
}

host::Routine EnterRoom::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (currentlyWaiting) co_await host::NextFrame{};
    if (done) done(true, *this);
}

}  // namespace OrbelSystem::Scripting
