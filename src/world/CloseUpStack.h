#pragma once
// A tap in a close-up that places the next of a list of things into the room at a spawn point: the room
// clones the template and, with TriggerPlaceEvent, raises "place" [record, room] first. The stack's spawn
// descriptions join the room's own when the stack is created, so the room can place them again on entering.
//
// - The next index and the count of placements advance only when the room accepted the placement (it
//   refuses a thing already placed in it). A limited stack stops once more than MaximumSpawns were placed,
//   so it places MaximumSpawns + 1 things.
// - The counters live with the scene object: a close-up loaded again starts afresh. An empty list does
//   nothing; an index beyond a shortened list starts at its first entry.
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "scene/EntityContracts.h"
#include "world/Room.h"

namespace OrbelSystem {

class CloseUpStack : public host::Component, public IDefaultAction {
public:
    // -- designer data
    host::Vec3 LocalSpawnPostion{};
    bool TriggerPlaceEvent = true;
    std::vector<SpawnInfo> Spawnables;
    int CurrentIndex = 0;
    int NumberOfSpawns = 0;
    bool IsRefill = true;
    int MaximumSpawns = 1;

    template <class V>
    void VisitFields(V& v) {
        v("LocalSpawnPostion", LocalSpawnPostion);
        v("TriggerPlaceEvent", TriggerPlaceEvent);
        v("Spawnables", Spawnables);
        v("CurrentIndex", CurrentIndex);
        v("NumberOfSpawns", NumberOfSpawns);
        v("IsRefill", IsRefill);
        v("MaximumSpawns", MaximumSpawns);
    }

    void DefaultAction() override;
    bool actionActive() const override { return IsEnabled(); }
    std::string description() const override { return "closeup stack"; }
    host::Component& component() override { return *this; }

    host::Vec3 SpawnPosition() const { return GetObject()->TransformPoint(LocalSpawnPostion); }
    Room* room() const { return GetObject()->GetComponentInParent<Room>(true); }

protected:
    void OnCreate() override;
};

}  // namespace OrbelSystem
