#pragma once
// The bounds of a drag and the turning of a dragged character.
//
// - DragConstraint keeps x and y inside a rectangle around its centre; z is left alone.
// - RoomViewConstraint keeps x and y inside the current room camera's view, looked up at each call, so
//   it never outlives a room; without a camera it changes nothing.
// - The current room's walkable area comes from the rooms through IWalkableAreas, installed by the world
//   folder; until then a room has none.
// - DragDirectionThreshold decides when a dragged character turns: the horizontal pointer movement must
//   exceed PixelThreshold and TimeThreshold seconds of game time must have passed since the last turn;
//   movement in between accumulates.
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "scene/Entity.h"
#include "scene/IConstrainPosition.h"

namespace OrbelSystem {

class DragConstraint : public host::Component, public IConstrainPosition {
public:
    host::Vec3 center;
    float height = 0;
    float width = 0;

    template <class V>
    void VisitFields(V& v) {
        v("center", center);
        v("height", height);
        v("width", width);
    }
    host::Vec3 Constrain(host::Vec3 position) override;
};

class RoomViewConstraint final : public IConstrainPosition {
public:
    static RoomViewConstraint& Instance();
    host::Vec3 Constrain(host::Vec3 position) override;
};

struct DragDirectionThreshold {
    float PixelThreshold = 2;
    host::Vec2 currentPixelDelta;
    float TimeThreshold = 0.02f;
    float lastUpdateTime = 0;
    bool _looksLeft = true;

    template <class V>
    void VisitFields(V& v) {
        v("PixelThreshold", PixelThreshold);
        v("TimeThreshold", TimeThreshold);
        v("_looksLeft", _looksLeft);
    }
    bool looksLeft() const { return _looksLeft; }
    void ResetThreshold(bool looksLeft);
    // True when the facing was decided anew.
    bool UpdateFromDelta(host::Vec2 delta);
};

}  // namespace OrbelSystem
