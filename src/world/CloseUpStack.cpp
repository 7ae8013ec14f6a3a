/*
 * Walks a cursor round the spawn list, one entry per placement the room takes; a refused tap
 * leaves the cursor alone, so the next tap offers the same entry again.
 */
#include "world/CloseUpStack.h"

#include "core/AbstractEntityContent.h"

namespace OrbelSystem {

void CloseUpStack::OnCreate() {
    if (Room* own = room()) own->Spawnables.insert(own->Spawnables.end(), Spawnables.begin(), Spawnables.end());
}

void CloseUpStack::DefaultAction() {
    if (!IsRefill && NumberOfSpawns > MaximumSpawns) return;
    Room* own = room();
    if (!own || Spawnables.empty()) return;
    if (CurrentIndex < 0 || static_cast<size_t>(CurrentIndex) >= Spawnables.size()) CurrentIndex = 0;
    const Entity* templateEntity = Spawnables[static_cast<size_t>(CurrentIndex)].entity.Get();
    AbstractEntityContent* record = Entity::ToRecord(templateEntity);
    if (!record || !own->PlaceEntityIfPossible(*record, SpawnPosition(), TriggerPlaceEvent)) return;
    // Wraps round at the end: with three entries, index 2 is followed by 0.
    CurrentIndex = (CurrentIndex + 1) % static_cast<int>(Spawnables.size());
    ++NumberOfSpawns;
}

}  // namespace OrbelSystem
