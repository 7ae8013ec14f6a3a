#pragma once
// Room scene root, registered by its scene name while loaded; placement and entry come with the rooms
// work.
#include <string>
#include <vector>

#include "core/RoomContent.h"
#include "core/content/ContentNeighbours.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/Registry.h"
#include "host/render/Camera.h"
#include "world/RoomPortal.h"
#include "world/SystemCamera.h"

namespace OrbelSystem {

class Room : public host::Component, public IContentRoom {
public:
    // The loaded rooms by scene name; an entry exists exactly while the room's scene is loaded.
    static host::Registry<Room*>& ByName() {
        static host::Registry<Room*> rooms;
        return rooms;
    }

    float sunStrength = 1;
    bool addBlackScreenDelay = false;
    float delayAmount = 0;
    bool PreventSavingOnRoomChange = false;
    bool SuspendIdleTimer_ = false;

    // The record of the room: the one named like the root object.
    RoomContent* content() const { return RoomContent::FromName(GetObject()->Name()); }
    const RoomContent* CloseUpOfRecord() const {
        const RoomContent* record = content();
        return record && record->IsCloseUp() ? RoomContent::FromName(record->CloseUpOf()) : nullptr;
    }
    SystemCamera* Camera() {
        if (!camera_) camera_ = GetObject()->GetComponentInChildren<SystemCamera>(true);
        return camera_.Get();
    }
    // The room's doors and entry points, in scene order.
    std::vector<RoomPortal*> portals() const { return GetObject()->GetComponentsInChildren<RoomPortal>(true); }

    // -- what the facade drives
    std::string name() const override { return GetObject()->Name(); }
    bool IsCloseUp() const override {
        const RoomContent* record = content();
        return record && record->IsCloseUp();
    }
    std::string CloseUpOf() const override {
        const RoomContent* record = content();
        return record ? record->CloseUpOf() : std::string();
    }
    bool SuspendIdleTimer() const override { return SuspendIdleTimer_; }
    void RemoveEntityIfPlaced(AbstractEntityContent&) override {}
    void ApplyDepth(IMovementSide&) override {}
    void Enter() override {}
    void EnterPortals(std::string_view enterFrom) override {
        for (RoomPortal* portal : portals()) portal->Enter(enterFrom);
    }
    void ActivateCamera() override { SystemCamera::SetActiveCamera(Camera()); }
    host::Camera* camera() override {
        SystemCamera* system = Camera();
        return system ? system->GetObject()->GetComponent<host::Camera>() : nullptr;
    }
    bool RemovedSpawned() override { return false; }
    void ResetAnimations() override {}
    IMiniGame* miniGame() override { return GetObject()->GetComponentInChildren<IMiniGame>(true); }

    template <class V>
    void VisitFields(V& v) {
        v("sunStrength", sunStrength);
        v("addBlackScreenDelay", addBlackScreenDelay);
        v("delayAmount", delayAmount);
        v("PreventSavingOnRoomChange", PreventSavingOnRoomChange);
        v("SuspendIdleTimer", SuspendIdleTimer_);
    }

protected:
    void OnCreate() override { ByName().Register(name(), this); }
    void OnDestroy() override {
        if (ByName().Get(name()) == this) ByName().Remove(name());
    }

private:
    host::Weak<SystemCamera> camera_;
};

}  // namespace OrbelSystem
