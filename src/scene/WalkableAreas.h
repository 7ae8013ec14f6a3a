#pragma once
// What the scene entities ask of a room's walkable area: placing a walk-to marker beside an entity needs
// to know which points the player can reach, and a drag kept inside the walkable area needs the current
// room's area as its constraint. The world folder answers it and installs its side when it
// registers itself (Neighbour<IWalkableAreas>::Install); until then every room counts as having no
// walkable area, so no marker is placed, and the first ask logs one warning.
#include "core/Neighbour.h"
#include "core/SceneSide.h"
#include "host/Math.h"
#include "scene/Entity.h"
#include "scene/IConstrainPosition.h"

namespace OrbelSystem {

class IWalkableAreas {
public:
    static constexpr const char* kName = "The walkable areas (IWalkableAreas)";
    static IWalkableAreas& Absent();
    virtual ~IWalkableAreas() = default;
    // The room's walkable area (the first one on the room's object or below it) exists.
    virtual bool HasWalkableArea(IRoomSide& room) = 0;
    // The two questions below are only asked of a room that has one.
    virtual bool IsPointReachable(IRoomSide& room, host::Vec2 point) = 0;
    virtual host::Vec2 GetReachablePoint(IRoomSide& room, host::Vec2 point) = 0;
    // The current room's walkable area as a drag constraint; none when the room has none.
    virtual ComponentAs<IConstrainPosition> CurrentMovementArea() = 0;
};

class NoWalkableAreas : public IWalkableAreas {
public:
    bool HasWalkableArea(IRoomSide&) override { return false; }
    bool IsPointReachable(IRoomSide&, host::Vec2) override { return false; }
    host::Vec2 GetReachablePoint(IRoomSide&, host::Vec2 point) override { return point; }
    ComponentAs<IConstrainPosition> CurrentMovementArea() override { return {}; }
};

}  // namespace OrbelSystem
