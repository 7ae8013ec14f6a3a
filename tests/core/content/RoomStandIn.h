#pragma once
// The root component of a test room scene: answers the facade's room questions plainly and is found by its
// object's name while it lives. Each suite derives its own, for what it notes and what it sets.
#include <map>
#include <string>

#include "core/content/ContentNeighbours.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/render/Camera.h"

namespace roomtest {

using namespace OrbelSystem;

template <class Derived>
class RoomStandIn : public host::Component, public IContentRoom {
public:
    static std::map<std::string, Derived*>& ByName() {
        static std::map<std::string, Derived*> rooms;
        return rooms;
    }
    std::string closeUpOf;

    std::string name() const override { return GetObject()->Name(); }
    bool IsCloseUp() const override { return !closeUpOf.empty(); }
    std::string CloseUpOf() const override { return closeUpOf; }
    void RemoveEntityIfPlaced(AbstractEntityContent&) override {}
    void ApplyDepth(IMovementSide&) override {}
    bool SuspendIdleTimer() const override { return false; }
    void EnterPortals(std::string_view) override {}
    void ActivateCamera() override {}
    host::Camera* camera() override { return GetObject()->GetComponentInChildren<host::Camera>(); }
    bool RemovedSpawned() override { return false; }
    void ResetAnimations() override {}
    IMiniGame* miniGame() override { return nullptr; }

protected:
    void OnCreate() override { ByName()[name()] = static_cast<Derived*>(this); }
    void OnDestroy() override {
        auto it = ByName().find(name());
        if (it != ByName().end() && it->second == this) ByName().erase(it);
    }
};

// Finds the suite's rooms for the facade in place of the world folder, while it lives.
template <class Room>
class RoomWorld : public NoWorldSide {
public:
    IRoomSide* FindRoom(std::string_view name) override {
        auto it = Room::ByName().find(std::string(name));
        return it == Room::ByName().end() ? nullptr : it->second;
    }

private:
    InstalledSide<IWorldSide> installed_{*this};
};

}  // namespace roomtest
