#pragma once
// The baked visibility graph of a walkable area: nodes with their fixed connections, stored with the scene.
#include <string>
#include <vector>

#include "host/Math.h"

namespace OrbelSystem {

// A connection names the far node by its index in the area's node list, so the graph stores without cycles.
struct MovementAreaConnection {
    int connected = -1;  // -1: empty entry, skipped
    float cost = 0;
    MovementAreaConnection() = default;
    MovementAreaConnection(int connected_, float cost_) : connected(connected_), cost(cost_) {}
};

// The connections to a request's start and target live in that request (QueryGraph), not here, so a
// request leaves the stored graph untouched.
struct MovementAreaPoint {
    host::Vec3 coordinates;  // z 0 for corners; a teleport end keeps its z
    std::vector<MovementAreaConnection> fixedNeighbours;
    bool partOfTeleport = false;
};

// The two ends of one active teleport below the area, in world space.
struct TeleportEnds {
    host::Vec3 PointA;
    host::Vec3 PointB;
};

// A blocker polygon the bake makes: "NavMeshInverse" (frame and widened outline) or "Carve_" + hole number.
struct BlockerShape {
    std::string name;
    std::vector<std::vector<host::Vec2>> paths;
};

struct BakedNavMesh {
    std::vector<host::Vec2> concaveNodes;
    std::vector<MovementAreaPoint> computedConnections;
    std::vector<BlockerShape> blockers;
};

}  // namespace OrbelSystem
