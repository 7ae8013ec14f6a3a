#pragma once
// Exact segment predicates used by the walkable-area checks and ray casts.
#include "host/Math.h"

namespace OrbelSystem {

// Closed segments: touching at an end or overlapping on a line counts as intersecting.
bool SegmentsIntersect(host::Vec2 a, host::Vec2 b, host::Vec2 c, host::Vec2 d);
float DistanceToSegment(host::Vec2 p, host::Vec2 a, host::Vec2 b);

}  // namespace OrbelSystem
