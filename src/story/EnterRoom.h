/*
 * Holds the settings of a room change and declares the steps that carry it out. Room and Parent
 * hand out the task, and the builder methods return a pointer to an EnterRoom so that calls can be
 * chained. A visitor can also read or fill the same settings through VisitFields. The waitFor
 * setting decides through needsWaiting whether the task asks its runner to wait at all.
 */
#pragma once
// The task that changes rooms, or leaves a close-up for its parent room, and waits until the change has
// faded out or is done.
#include <string>

#include "core/content/Task.h"
#include "host/Fields.h"

namespace OrbelSystem::Scripting {

class EnterRoom : public Task {
public:
    enum class WaitingType { DontWait = 0, WaitForFadeOut = 1, Done = 2 };
    std::string RoomToLoad;
    bool isLeaveCloseUp = false;
    bool fadeScreen = true;
    bool placeEntities = true;
    bool triggerEnterEvent = true;
    WaitingType waitFor = WaitingType::Done;

    static std::shared_ptr<EnterRoom> Room(std::string_view room);
    static std::shared_ptr<EnterRoom> Parent();
    std::shared_ptr<EnterRoom> noFading();
    std::shared_ptr<EnterRoom> noPlacing();
    std::shared_ptr<EnterRoom> noEvent();
    std::shared_ptr<EnterRoom> dontWait();
    std::shared_ptr<EnterRoom> awaitFadeOut();

    TaskDurationType timingType() const override;
    float duration() const override;
    std::string description() const override;
    void DoAction() override;
    bool needsWaiting() const override { return waitFor != WaitingType::DontWait; }
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("RoomToLoad", RoomToLoad);
        v("isLeaveCloseUp", isLeaveCloseUp);
        v("fadeScreen", fadeScreen);
        v("placeEntities", placeEntities);
        v("triggerEnterEvent", triggerEnterEvent);
        v("waitFor", waitFor);
    }

private:
    void StopListening();
    // Needs a task already owned by a shared_ptr; for one that is not, the lock fails and the
    // result is null.
    std::shared_ptr<EnterRoom> Self() { return std::static_pointer_cast<EnterRoom>(weak_from_this().lock()); }
    // Run state, left out of VisitFields, so visitors do not see it.
    bool currentlyWaiting = false;
};
HOST_ENUM(EnterRoom::WaitingType, DontWait, WaitForFadeOut, Done);

}  // namespace OrbelSystem::Scripting
