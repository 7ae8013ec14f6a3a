/*
 * Converts a baked walkable area to JSON and back. Writing copies the concave nodes, the connected
 * points and the blocker outlines into three lists under fixed keys. Reading checks type, range
 * and node references as it fills the structure, and stops at the first fault with a text that
 * says where it lies. The public reader logs that text and returns no mesh, so a caller gets a
 * complete mesh or none. Keys and the order of coordinates must stay the same on both sides.
 */
#include "world/BakedNavMeshJson.h"

#include <cmath>
#include <string>

#include "host/Log.h"
#include "world/GeometryUtil.h"

namespace OrbelSystem {
namespace {

using nlohmann::json;

json Vec2Json(host::Vec2 v) { return json::array({v.x, v.y}); }

json PathsJson(const std::vector<std::vector<host::Vec2>>& paths) {
    json out = json::array();
    for (const auto& path : paths) {
        json p = json::array();
        for (const host::Vec2& v : path) p.push_back(Vec2Json(v));
        out.push_back(std::move(p));
    }
    return out;
}

// Accepts whole and fractional numbers but no strings or booleans. The output may already be
// overwritten when this returns false, so callers must not use it then.
bool ReadFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}

// A coordinate within any room's reach: one far beyond would overflow the grids built over the points.
bool ReadCoordinate(const json& j, float& out) { return ReadFloat(j, out) && GeometryUtil::WithinRoomReach(out); }

// The size is checked before the elements are indexed, and extra coordinates are refused rather
// than ignored.
bool ReadVec2(const json& j, host::Vec2& out) {
    return j.is_array() && j.size() == 2 && ReadCoordinate(j[0], out.x) && ReadCoordinate(j[1], out.y);
}

bool ReadVec3(const json& j, host::Vec3& out) {
    return j.is_array() && j.size() == 3 && ReadCoordinate(j[0], out.x) && ReadCoordinate(j[1], out.y) &&
           ReadCoordinate(j[2], out.z);
}

// Appends to the list, so the points before a bad one remain in it on failure; the callers give up
// the whole mesh in that case.
bool ReadPath(const json& j, std::vector<host::Vec2>& out) {
    if (!j.is_array()) return false;
    for (const json& v : j) {
        host::Vec2 p;
        if (!ReadVec2(v, p)) return false;
        out.push_back(p);
    }
    return true;
}

// The pointer leads into the caller's document and holds only while that document lives unchanged.
// Null stands for a missing key, which lets callers tell it apart from a value of the wrong type.
const json* Member(const json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

// Reads everything or names the first fault.
std::optional<std::string> Read(const json& data, BakedNavMesh& baked) {
    if (!data.is_object()) return "the data is not an object";
    // All three lists must be present, though each may be empty. They are checked before any
    // content is read.
    const json* nodes = Member(data, "concaveNodes");
    const json* points = Member(data, "computedConnections");
    const json* blockers = Member(data, "blockers");
    if (!nodes || !nodes->is_array()) return "concaveNodes is missing or not a list";
    if (!points || !points->is_array()) return "computedConnections is missing or not a list";
    if (!blockers || !blockers->is_array()) return "blockers is missing or not a list";

    if (!ReadPath(*nodes, baked.concaveNodes)) return "concaveNodes holds a point that is not two numbers";

    // Taken from the list before the loop, so that a connection may lead to a node that has not
    // been read yet: with six nodes, node 0 may name node 5.
    int count = static_cast<int>(points->size());
    for (int i = 0; i < count; ++i) {
        const json& p = (*points)[i];
        std::string where = "node " + std::to_string(i);
        MovementAreaPoint point;
        if (!p.is_object()) return where + " is not an object";
        const json* coordinates = Member(p, "coordinates");
        if (!coordinates || !ReadVec3(*coordinates, point.coordinates)) return where + " has no valid coordinates";
        // This key is optional and counts as false when missing, but a present value of another
        // type, such as 1, is a fault.
        const json* teleport = Member(p, "partOfTeleport");
        if (teleport && !teleport->is_boolean()) return where + " has a partOfTeleport that is not true or false";
        point.partOfTeleport = teleport && teleport->get<bool>();
        const json* neighbours = Member(p, "fixedNeighbours");
        if (!neighbours || !neighbours->is_array()) return where + " has no fixedNeighbours list";
        for (const json& c : *neighbours) {
            // An entry that is not an object yields two null pointers and so ends in the same
            // message as one with missing keys.
            const json* connected = c.is_object() ? Member(c, "connected") : nullptr;
            const json* cost = c.is_object() ? Member(c, "cost") : nullptr;
            MovementAreaConnection connection;
            // The index must be stored as an integer, so 2.0 is refused. The cost need only be
            // finite, as the room limit applies to coordinates.
            if (!connected || !connected->is_number_integer() || !cost || !ReadFloat(*cost, connection.cost))
                return where + " has a connection without connected and cost";
            // Checked at full width before narrowing: 4294967297 cast straight to int would
            // typically become 1 and pass as a valid node.
            long long index = connected->get<long long>();
            if (index < 0 || index >= count) return where + " connects to node " + std::to_string(index) + ", which does not exist";
            // A cost of zero passes.
            if (connection.cost < 0) return where + " has a connection of negative cost";
            connection.connected = static_cast<int>(index);
            point.fixedNeighbours.push_back(connection);
        }
        baked.computedConnections.push_back(std::move(point));
    }

    for (const json& b : *blockers) {
        BlockerShape shape;
        const json* name = b.is_object() ? Member(b, "name") : nullptr;
        const json* paths = b.is_object() ? Member(b, "paths") : nullptr;
        // An empty list of paths is accepted, as is an empty name.
        if (!name || !name->is_string() || !paths || !paths->is_array()) return "a blocker has no name or paths";
        shape.name = name->get<std::string>();
        for (const json& path : *paths) {
            // The empty path is added first and then filled in place, which avoids a copy.
            shape.paths.emplace_back();
            if (!ReadPath(path, shape.paths.back())) return "blocker " + shape.name + " has a path that is not a list of points";
        }
        baked.blockers.push_back(std::move(shape));
    }
    return std::nullopt;
}

}  // namespace

json BakedNavMeshToJson(const BakedNavMesh& baked) {
    json nodes = json::array();
    for (const host::Vec2& v : baked.concaveNodes) nodes.push_back(Vec2Json(v));
    json points = json::array();
    for (const MovementAreaPoint& p : baked.computedConnections) {
        json neighbours = json::array();
        // In this brace form the library builds an object because every inner pair begins with a
        // string; a pair without one would turn the whole into a list.
        for (const MovementAreaConnection& c : p.fixedNeighbours)
            neighbours.push_back({{"connected", c.connected}, {"cost", c.cost}});
        // The position in this list is the node number that connections refer to, so the order
        // must be kept.
        points.push_back({{"coordinates", json::array({p.coordinates.x, p.coordinates.y, p.coordinates.z})},
                          {"fixedNeighbours", std::move(neighbours)},
                          {"partOfTeleport", p.partOfTeleport}});
    }
    json blockers = json::array();
    for (const BlockerShape& b : baked.blockers) blockers.push_back({{"name", b.name}, {"paths", PathsJson(b.paths)}});
    return {{"concaveNodes", std::move(nodes)}, {"computedConnections", std::move(points)}, {"blockers", std::move(blockers)}};
}

std::optional<BakedNavMesh> BakedNavMeshFromJson(const json& data, std::string_view source) {
    BakedNavMesh baked;
    // On a fault the mesh is only partly filled, so it is discarded and not returned.
    if (auto fault = Read(data, baked)) {
        host::Log::Error("Cannot read the baked walkable area of " + std::string(source) + ": " + *fault + ".");
        return std::nullopt;
    }
    return baked;
}

}  // namespace OrbelSystem
