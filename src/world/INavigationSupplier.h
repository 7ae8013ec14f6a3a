#pragma once
// A walkable support that walkers and rooms treat alike (a walkable area or a polyline), and the record of
// a tap on one.
#include <optional>
#include <vector>

#include "host/Math.h"
#include "world/PathStep.h"

namespace host {
class Object;
}

namespace OrbelSystem {

class INavigationSupplier {
public:
    virtual ~INavigationSupplier() = default;
    // Walk steps in walking order, or nothing when there is no path.
    virtual std::optional<std::vector<PathStep>> Path(host::Vec2 startPosRaw, host::Vec2 targetPosRaw) = 0;
    virtual host::Vec2 GetReachablePoint(host::Vec2 point) = 0;
    virtual bool IsPointReachable(host::Vec2 point) = 0;
    virtual host::Object* sceneObject() = 0;
};

struct AreaClickEventData {
    host::Vec3 position;                  // the tapped world point
    INavigationSupplier* mesh = nullptr;  // the support that was tapped; none for taps beside any support
};

}  // namespace OrbelSystem
