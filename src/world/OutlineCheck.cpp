#include "world/OutlineCheck.h"

#include <algorithm>
#include <span>

#include "world/Segments.h"

namespace OrbelSystem {
namespace {

using host::Vec2;

using Path = std::span<const Vec2>;

// Repeated points add zero-length edges that would look like touching neighbours.
bool HasRepeats(Path path) {
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i - 1] == path[i]) return true;
    return path.size() > 1 && path.front() == path.back();
}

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
    explicit Box(Path p) : Box(p[0], p[0]) {
        for (Vec2 v : p) *this = Join(v);
    }
    Box Join(Vec2 v) const {
        Box b = *this;
        b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
        return b;
    }
    bool Overlaps(const Box& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

// Segments whose boxes are apart cannot meet; most pairs of a room's edges are.
bool Meet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return Box(a, b).Overlaps(Box(c, d)) && SegmentsIntersect(a, b, c, d); }

bool SelfIntersects(Path p) {
    size_t n = p.size();
    if (n < 3) return true;
    for (size_t k = 0; k < n; ++k) {
        Vec2 a = p[k], b = p[(k + 1) % n];
        for (size_t l = k + 1; l < n; ++l) {
            Vec2 c = p[l], d = p[(l + 1) % n];
            bool adjacent = l == k + 1 || (k == 0 && l == n - 1);
            if (!adjacent) {
                if (Meet(a, b, c, d)) return true;
                continue;
            }
            // Neighbouring edges share one corner; they are faulty only when one folds back onto the other.
            Vec2 shared = l == k + 1 ? b : a;
            Vec2 e1 = (l == k + 1 ? a : b) - shared;
            Vec2 e2 = (l == k + 1 ? d : c) - shared;
            if (Vec2::Cross(e1, e2) == 0 && Vec2::Dot(e1, e2) > 0) return true;
        }
    }
    return false;
}

bool EdgesTouch(Path p, Path q) {
    Box around(q);
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        if (!Box(a, b).Overlaps(around)) continue;
        for (size_t j = 0; j < q.size(); ++j)
            if (Meet(a, b, q[j], q[(j + 1) % q.size()])) return true;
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
    std::vector<Path> paths;
    paths.reserve(raw.size());
    size_t nextCleaned = 0;
    for (const PolygonPath& p : raw) paths.push_back(HasRepeats(p) ? Path(cleaned[nextCleaned++]) : Path(p));
    if (paths.empty()) return "the outline has fewer than three points";

    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].size() < 3) return Name(i) + " has fewer than three points";
    for (size_t i = 0; i < paths.size(); ++i)
        if (SelfIntersects(paths[i])) return Name(i) + " intersects itself";

    for (size_t i = 1; i < paths.size(); ++i)
        if (EdgesTouch(paths[i], paths[0]) || !PolygonShape::PathOverlapsPoint(paths[0], paths[i][0]))
            return Name(i) + " is not inside the outline";

    for (size_t i = 1; i < paths.size(); ++i)
        for (size_t j = i + 1; j < paths.size(); ++j)
            if (EdgesTouch(paths[i], paths[j]) || PolygonShape::PathOverlapsPoint(paths[i], paths[j][0]) ||
                PolygonShape::PathOverlapsPoint(paths[j], paths[i][0]))
                return "holes " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
    return std::nullopt;
}

}  // namespace OrbelSystem
