/*
 * Keeps one shared list of ray casters and merges their hits into a single ordered list.
 * RaycastAll clears the result, asks the registered, active casters in turn to append to it, then
 * sorts with RaycastComesFirst, so the front entry is what the pointer hits. Each hit pairs its
 * caster with a life reference, which lets the hit outlive the caster.
 */
#include "host/input/Raycaster.h"

#include <algorithm>

#include "host/Scratch.h"
#include "host/input/PointerEventData.h"

namespace host {
namespace {
std::vector<Raycaster*>& Registered() {
    static std::vector<Raycaster*> list;
    return list;
}
}  // namespace

void RaycastResult::SetModule(Raycaster* module) {
    module_ = module;
    moduleLife_ = module ? module->RaycasterLife() : LifeRef();
}

Raycaster::Raycaster() : token_(LifeToken::Create()) {}

Raycaster::~Raycaster() {
    // The caster leaves the list first, then its token dies, so hits still held elsewhere report
    // no module instead of a dangling pointer.
    UnregisterRaycaster();
    token_->Kill();
    token_->Release();
}

void Raycaster::RegisterRaycaster() {
    auto& list = Registered();
    // A second entry would make RaycastAll collect this caster's hits twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Raycaster::UnregisterRaycaster() { std::erase(Registered(), this); }

const std::vector<Raycaster*>& Raycaster::All() { return Registered(); }

bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
    const Raycaster* ma = a.Module();
    const Raycaster* mb = b.Module();
    if (ma != mb && ma && mb) {
        auto da = ma->EventCameraDepth(), db = mb->EventCameraDepth();
        // Only two known and different depths decide here. An overlay with order 5 has no camera
        // depth, so it goes on to beat a caster left at kNoPriority.
        if (da && db && *da != *db) return *da > *db;
        if (ma->SortOrderPriority() != mb->SortOrderPriority())
            return ma->SortOrderPriority() > mb->SortOrderPriority();
        if (ma->RenderOrderPriority() != mb->RenderOrderPriority())
            return ma->RenderOrderPriority() > mb->RenderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth && ma && mb && ma->RootId() == mb->RootId()) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    results.clear();
    // Casters may register or leave while casting; walk a copy.
    Scratch<Raycaster*> casters;
    casters->assign(Raycaster::All().begin(), Raycaster::All().end());
    for (Raycaster* r : *casters) {
        // The pointer is looked up before it is used: an earlier caster's Raycast may have
        // destroyed this one, which takes it off the list.
        if (std::find(Raycaster::All().begin(), Raycaster::All().end(), r) == Raycaster::All().end()) continue;
        if (!r->IsRaycasterActive()) continue;
        r->Raycast(pointer, results);
    }
    StableSortInPlace(results.begin(), results.end(), RaycastComesFirst);
}

}  // namespace host
