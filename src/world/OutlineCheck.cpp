/*
 * Checks a polygon's paths in stages and stops at the first fault: point counts, then
 * self-intersection, then holes against the outline, then holes against each other. Repeated
 * points are dropped first, and each path is then viewed through a span together with its edge
 * boxes. Later stages rely on earlier ones: the box and single-point tests need non-empty paths,
 * and one point can stand for a whole path only once edges are known not to touch.
 */
#include "world/OutlineCheck.h"

#include <algorithm>
#include <span>

#include "host/Scratch.h"
#include "world/Segments.h"

namespace OrbelSystem {
namespace {

using host::Vec2;

using Path = std::span<const Vec2>;

// Repeated points add zero-length edges that would look like touching neighbours.
bool HasRepeats(Path path) {
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i - 1] == path[i]) return true;
    // The path is closed, so an equal first and last point is a repeat too; the size test keeps a
    // single point from matching itself.
    return path.size() > 1 && path.front() == path.back();
}

// Points A, B, B, C, A become A, B, C. A path of one point repeated shrinks to that point and then
// fails the three-point check.
PolygonPath WithoutRepeats(Path path) {
    PolygonPath out;
    for (const Vec2& p : path)
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

struct Box {
    float minX, maxX, minY, maxY;
    Box(Vec2 a, Vec2 b) : minX(std::min(a.x, b.x)), maxX(std::max(a.x, b.x)), minY(std::min(a.y, b.y)), maxY(std::max(a.y, b.y)) {}
    // Needs at least one point, since it starts from p[0].
    explicit Box(Path p) : Box(p[0], p[0]) {
        for (Vec2 v : p) *this = Join(v);
    }
    Box Join(Vec2 v) const {
        Box b = *this;
        b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
        return b;
    }
    // Boxes that only share a border count as overlapping, so edges that merely touch still reach
    // the exact test.
    bool Overlaps(const Box& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

// One box per edge, worked out once: most pairs of a room's edges are rejected by their boxes alone.
struct Edges {
    // Both spans only view their data: the points belong to the caller or to the cleaned copies,
    // the boxes to one list shared by all paths.
    Path points;
    std::span<const Box> boxes;
    Box around;
};

bool SelfIntersects(const Edges& e) {
    Path p = e.points;
    size_t n = p.size();
    if (n < 3) return true;
    for (size_t k = 0; k < n; ++k) {
        Vec2 a = p[k], b = p[(k + 1) % n];
        const Box& box = e.boxes[k];
        for (size_t l = k + 1; l < n; ++l) {
            // Edge k runs from point k to k + 1, wrapping at the end, so edge 0 also neighbours
            // edge n - 1, which ends at point 0.
            bool adjacent = l == k + 1 || (k == 0 && l == n - 1);
            if (!adjacent) {
                if (box.Overlaps(e.boxes[l]) && SegmentsIntersect(a, b, p[l], p[(l + 1) % n])) return true;
                continue;
            }
            Vec2 c = p[l], d = p[(l + 1) % n];
            // Neighbouring edges share one corner; they are faulty only when one folds back onto the other.
            Vec2 shared = l == k + 1 ? b : a;
            // Both vectors point away from the shared corner, so a fold is parallel with a
            // positive dot product. Points (0,0), (4,0), (2,0) give (-4,0) and (-2,0), dot 8: a
            // fault. Points (0,0), (2,0), (4,0) give (-2,0) and (2,0), dot -4: a straight run,
            // accepted.
            Vec2 e1 = (l == k + 1 ? a : b) - shared;
            Vec2 e2 = (l == k + 1 ? d : c) - shared;
            if (Vec2::Cross(e1, e2) == 0 && Vec2::Dot(e1, e2) > 0) return true;
        }
    }
    return false;
}

bool EdgesTouch(const Edges& p, const Edges& q) {
    if (!p.around.Overlaps(q.around)) return false;
    size_t n = p.points.size(), m = q.points.size();
    for (size_t i = 0; i < n; ++i) {
        const Box& box = p.boxes[i];
        if (!box.Overlaps(q.around)) continue;
        Vec2 a = p.points[i], b = p.points[(i + 1) % n];
        for (size_t j = 0; j < m; ++j)
            if (box.Overlaps(q.boxes[j]) && SegmentsIntersect(a, b, q.points[j], q.points[(j + 1) % m])) return true;
    }
    return false;
}

std::string Name(size_t path) { return path == 0 ? "the outline" : "hole " + std::to_string(path); }

}  // namespace

std::optional<std::string> FindOutlineFault(const std::vector<PolygonPath>& raw) {
    // Paths with repeated points are checked as copies without them; most have none and are checked as they are.
    std::vector<PolygonPath> cleaned;
    for (const PolygonPath& p : raw)
        if (HasRepeats(p)) cleaned.push_back(WithoutRepeats(p));
    // Without this an empty list would skip every loop below and come out as sound.
    if (raw.empty()) return "the outline has fewer than three points";
    host::Scratch<Path> pathList;
    std::vector<Path>& paths = *pathList;
    size_t nextCleaned = 0;
    // Takes the cleaned copies in the order the loop above made them, so paths keep the indices of
    // raw and the messages name the right hole.
    for (const PolygonPath& p : raw) paths.push_back(HasRepeats(p) ? Path(cleaned[nextCleaned++]) : Path(p));

    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].size() < 3) return Name(i) + " has fewer than three points";

    host::Scratch<Box> boxList;
    host::Scratch<Edges> edgeList;
    std::vector<Box>& boxes = *boxList;
    std::vector<Edges>& edges = *edgeList;
    size_t edgeCount = 0;
    for (Path p : paths) edgeCount += p.size();
    // The edge spans point into this list, so it must not reallocate while they are being made.
    boxes.reserve(edgeCount);
    for (Path p : paths) {
        size_t first = boxes.size();
        for (size_t k = 0; k < p.size(); ++k) boxes.emplace_back(p[k], p[(k + 1) % p.size()]);
        edges.push_back({p, std::span<const Box>(boxes.data() + first, p.size()), Box(p)});
    }

    for (size_t i = 0; i < paths.size(); ++i)
        if (SelfIntersects(edges[i])) return Name(i) + " intersects itself";

    // With no edges touching, a hole lies wholly inside or wholly outside the outline, so its
    // first point decides.
    for (size_t i = 1; i < paths.size(); ++i)
        if (EdgesTouch(edges[i], edges[0]) || !PolygonShape::PathOverlapsPoint(paths[0], paths[i][0]))
            return Name(i) + " is not inside the outline";

    // Holes whose edges don't touch may still be nested either way round, hence a point test in
    // both directions.
    for (size_t i = 1; i < paths.size(); ++i)
        for (size_t j = i + 1; j < paths.size(); ++j)
            if (EdgesTouch(edges[i], edges[j]) || PolygonShape::PathOverlapsPoint(paths[i], paths[j][0]) ||
                PolygonShape::PathOverlapsPoint(paths[j], paths[i][0]))
                return "holes " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
    return std::nullopt;
}

}  // namespace OrbelSystem
