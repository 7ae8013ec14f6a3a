#pragma once
// Something that finds what lies under a pointer: the UI canvases' graphic caster, the 2D physics caster of
// each room camera. Casters register while active; the event system asks every registered, active caster
// each frame and orders the hits:
//   1. hits of different casters: the caster whose camera has the higher depth first (when both have a
//      camera), then the higher sort-order priority (screen overlays use their canvas order; casters without
//      one give the lowest value, so overlays come before scene hits), then the higher render-order priority;
//   2. the higher sorting layer rank, then the higher sorting order;
//   3. within one UI root, the higher drawing depth;
//   4. the nearer distance; then the order found.
#include <climits>
#include <optional>
#include <vector>

#include "host/Identity.h"
#include "host/input/RaycastResult.h"

namespace host {

class PointerEventData;

class Raycaster {
public:
    static constexpr int kNoPriority = INT_MIN;

    Raycaster();
    virtual ~Raycaster();
    Raycaster(const Raycaster&) = delete;
    Raycaster& operator=(const Raycaster&) = delete;

    // Appends the hits under the pointer's position.
    virtual void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) = 0;

    // Component casters answer whether they are active and enabled.
    virtual bool IsRaycasterActive() const { return true; }
    // Depth of the caster's camera; none for screen overlays.
    virtual std::optional<float> EventCameraDepth() const { return std::nullopt; }
    virtual int SortOrderPriority() const { return kNoPriority; }
    virtual int RenderOrderPriority() const { return kNoPriority; }
    // Casters under one UI root compare drawing depth; others compare distance.
    virtual const void* RootId() const { return this; }

    // Registration; a caster leaves the list when destroyed.
    void RegisterRaycaster();
    void UnregisterRaycaster();
    static const std::vector<Raycaster*>& All();

    LifeRef RaycasterLife() const { return LifeRef(token_); }

private:
    LifeToken* token_;
};

// True when a should come before b in the ordered hit list.
bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b);
// Every active registered caster, then ordered (stable).
void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results);

}  // namespace host
