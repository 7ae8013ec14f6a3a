#pragma once
// A filled outline of one or more closed paths with even-odd fill: a point inside an odd number of paths is
// inside (path 0 the outline, further paths holes). Paths may be concave; each closes by itself.
#include <vector>

#include "host/physics/Collider2D.h"

namespace host {

class PolygonCollider2D : public Collider2D {
public:
    size_t PathCount() const { return paths_.size(); }
    void SetPathCount(size_t count);
    // Points of one path in local space; empty for an index out of range.
    const std::vector<Vec2>& GetPath(size_t index) const;
    // Sets one path, adding empty paths up to the index when needed.
    void SetPath(size_t index, std::vector<Vec2> points);
    const std::vector<std::vector<Vec2>>& Paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vec2>> paths);

    geom2d::Shape LocalShape() const override;

    template <class V> void VisitFields(V& v) {
        Collider2D::VisitFields(v);
        v("paths", paths_);
    }

private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace host
