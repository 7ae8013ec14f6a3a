/*
 * Edits a polygon collider's paths, which are stored as given, without the offset. The setters
 * report through ShapeChanged, and LocalShape builds the offset outline from a copy.
 */
#include "host/physics/PolygonCollider2D.h"

namespace host {

void PolygonCollider2D::SetPathCount(size_t count) {
    if (paths_.size() == count) return;
    paths_.resize(count);
    ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(size_t index) const {
    // A shared empty list gives an index out of range something valid to refer to.
    static const std::vector<Vec2> none;
    return index < paths_.size() ? paths_[index] : none;
}

void PolygonCollider2D::SetPath(size_t index, std::vector<Vec2> points) {
    if (index >= paths_.size()) paths_.resize(index + 1);
    paths_[index] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    ShapeChanged();
}

geom2d::Shape PolygonCollider2D::LocalShape() const {
    geom2d::Shape s;
    // The offset goes into this copy; adding it to paths_ would shift the collider further on
    // every call.
    s.paths = paths_;
    const Vec2 c = Offset();
    for (auto& path : s.paths)
        for (auto& p : path) p += c;
    s.ComputeBounds();
    return s;
}

}  // namespace host
