#include "world/BlockerSet.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "world/Segments.h"

namespace OrbelSystem {

using host::Vec2;

namespace {
// 1 to 256 cells along an axis; a side that is not a number (an edge beyond float range) gets one.
int GridCells(float cells) {
    if (!(cells >= 1)) return 1;
    return cells > 256 ? 256 : static_cast<int>(cells);
}
}  // namespace

void BlockerSet::Fill(std::span<const PolygonShape> shapes, std::span<const BlockerShape> baked) {
    shapes_.Clear();
    scannedBoxes_.clear();
    cellStart_.clear();
    cellEdges_.clear();
    x0_ = 0, y0_ = 0, cell_ = 1, inverseCell_ = 1, margin_ = 0;
    nx_ = 0, ny_ = 0;
    shapeCount_ = static_cast<int>(shapes.size() + baked.size());
    size_t edgeCount = 0, pathCount = 0;
    auto count = [&](const std::vector<PolygonPath>& paths) {
        for (const PolygonPath& path : paths) edgeCount += path.size() < 2 ? 0 : path.size();
        pathCount += paths.size();
    };
    for (const PolygonShape& s : shapes) count(s.Paths());
    for (const BlockerShape& b : baked) count(b.paths);
    shapes_.Reserve(edgeCount, pathCount);
    int shape = 0;
    for (const PolygonShape& s : shapes) {
        for (const PolygonPath& path : s.Paths()) shapes_.AddPath(path, shape);
        ++shape;
    }
    for (const BlockerShape& b : baked) {
        for (const PolygonPath& path : b.paths) shapes_.AddPath(path, shape);
        ++shape;
    }
    shapes_.Finish();

    const std::vector<Edge>& edges = shapes_.Edges();
    // A few edges are all tested, without a grid.
    if (edges.size() <= kScannedEdges) {
        scannedBoxes_.assign((edges.size() + 3) / 4, FourBoxes{});
        for (size_t i = 0; i < edges.size(); ++i) {
            FourBoxes& four = scannedBoxes_[i / 4];
            four.minX[i % 4] = edges[i].minX, four.maxX[i % 4] = edges[i].maxX;
            four.minY[i % 4] = edges[i].minY, four.maxY[i % 4] = edges[i].maxY;
        }
        return;
    }
    BuildGrid();
}

void BlockerSet::BuildGrid() {
    const std::vector<Edge>& edges = shapes_.Edges();
    float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
    for (const Edge& e : edges) {
        minX = std::min(minX, e.minX);
        maxX = std::max(maxX, e.maxX);
        minY = std::min(minY, e.minY);
        maxY = std::max(maxY, e.maxY);
    }
    // About two cells per edge, square cells.
    float w = std::max(maxX - minX, 1e-3f), h = std::max(maxY - minY, 1e-3f);
    cell_ = std::sqrt(w * h / (2.0f * static_cast<float>(edges.size())));
    nx_ = GridCells(std::ceil(w / cell_));
    ny_ = GridCells(std::ceil(h / cell_));
    cell_ = std::max(w / static_cast<float>(nx_), h / static_cast<float>(ny_));
    x0_ = minX;
    y0_ = minY;
    // Edges and rays both reach a little into neighbouring cells, so rounding never drops a candidate.
    margin_ = cell_ * 1e-3f;
    inverseCell_ = 1.0f / cell_;

    // Edges by cell in one list: count per cell, then fill each cell's range.
    auto forEachCell = [&](const Edge& e, auto&& f) {
        for (int ix = Column(e.minX - margin_); ix <= Column(e.maxX + margin_); ++ix)
            for (int iy = Row(e.minY - margin_); iy <= Row(e.maxY + margin_); ++iy) f(iy * nx_ + ix);
    };
    cellStart_.assign(static_cast<size_t>(nx_) * ny_ + 1, 0);
    for (const Edge& e : edges) forEachCell(e, [&](int c) { ++cellStart_[c + 1]; });
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellEdges_.resize(cellStart_.back());
    // Filling moves each cell's start to the next cell's; shifting back restores them.
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) forEachCell(edges[i], [&](int c) { cellEdges_[cellStart_[c]++] = i; });
    for (size_t c = cellStart_.size() - 1; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

namespace {
// Clamped before the conversion, which is undefined for a value beyond int (or not a number: cell 0).
// Truncation equals floor here: anything below the grid's origin clamps to 0 either way.
int CellOf(float t, int cells) {
    if (!(t > 0)) return 0;
    if (t >= static_cast<float>(cells - 1)) return cells - 1;
    return static_cast<int>(t);
}
}  // namespace

int BlockerSet::Column(float x) const { return CellOf((x - x0_) * inverseCell_, nx_); }
int BlockerSet::Row(float y) const { return CellOf((y - y0_) * inverseCell_, ny_); }

std::uint64_t BlockerSet::BoxesMeeting(float minX, float maxX, float minY, float maxY) const {
    const std::vector<Edge>& edges = shapes_.Edges();
    std::uint64_t meet = 0;
#if defined(__SSE2__)
    const __m128 lowX = _mm_set1_ps(minX), highX = _mm_set1_ps(maxX), lowY = _mm_set1_ps(minY), highY = _mm_set1_ps(maxY);
    for (size_t g = 0; g < scannedBoxes_.size(); ++g) {
        const FourBoxes& four = scannedBoxes_[g];
        // The same comparisons as the one by one test below: a box that is not a number meets every ray.
        __m128 apart = _mm_or_ps(_mm_or_ps(_mm_cmplt_ps(highX, _mm_loadu_ps(four.minX)), _mm_cmpgt_ps(lowX, _mm_loadu_ps(four.maxX))),
                                 _mm_or_ps(_mm_cmplt_ps(highY, _mm_loadu_ps(four.minY)), _mm_cmpgt_ps(lowY, _mm_loadu_ps(four.maxY))));
        meet |= static_cast<std::uint64_t>(~_mm_movemask_ps(apart) & 0xF) << (4 * g);
    }
#else
    for (size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        if (!(maxX < e.minX || minX > e.maxX || maxY < e.minY || minY > e.maxY)) meet |= std::uint64_t{1} << i;
    }
#endif
    // The last four may hold empty places.
    return edges.size() >= 64 ? meet : meet & ((std::uint64_t{1} << edges.size()) - 1);
}

bool BlockerSet::CrossesEdge(Vec2 a, Vec2 b) const {
    const std::vector<Edge>& edges = shapes_.Edges();
    if (edges.size() > kScannedEdges) return CrossesEdgeInGrid(a, b);
    float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    for (std::uint64_t meet = BoxesMeeting(minX, maxX, minY, maxY); meet != 0; meet &= meet - 1) {
        const Edge& e = edges[std::countr_zero(meet)];
        if (SegmentsIntersect(a, b, e.a, e.b)) return true;
    }
    return false;
}

bool BlockerSet::CrossesEdgeInGrid(Vec2 a, Vec2 b) const {
    const std::vector<Edge>& edges = shapes_.Edges();
    float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    float gridMaxX = x0_ + cell_ * nx_, gridMaxY = y0_ + cell_ * ny_;
    if (maxX < x0_ - margin_ || minX > gridMaxX + margin_ || maxY < y0_ - margin_ || minY > gridMaxY + margin_)
        return false;

    // Column by column from a's end, row by row from a's side: a line from a node is most often stopped
    // near the node. Within a cell, only edges whose boxes meet the segment's piece there are tested.
    float slope = a.x == b.x ? 0.0f : (b.y - a.y) / (b.x - a.x);
    // The ranges are ordered before the walk's direction is applied: rounding at extreme values may turn
    // a piece's bounds round, and a walk that never meets its last cell would leave the grid.
    int firstColumn = Column(minX - margin_), lastColumn = Column(maxX + margin_);
    if (firstColumn > lastColumn) std::swap(firstColumn, lastColumn);
    int columnStep = a.x <= b.x ? 1 : -1, rowStep = a.y <= b.y ? 1 : -1;
    if (columnStep < 0) std::swap(firstColumn, lastColumn);
    for (int ix = firstColumn;; ix += columnStep) {
        float xlo = minX, xhi = maxX, ylo = minY, yhi = maxY;
        if (a.x != b.x) {
            xlo = std::max(minX, x0_ + cell_ * ix);
            xhi = std::min(maxX, x0_ + cell_ * (ix + 1));
            float y0 = a.y + (xlo - a.x) * slope, y1 = a.y + (xhi - a.x) * slope;
            ylo = std::max(minY, std::min(y0, y1));
            yhi = std::min(maxY, std::max(y0, y1));
        }
        xlo -= margin_, xhi += margin_, ylo -= margin_, yhi += margin_;
        int firstRow = Row(ylo), lastRow = Row(yhi);
        if (firstRow > lastRow) std::swap(firstRow, lastRow);
        if (rowStep < 0) std::swap(firstRow, lastRow);
        for (int iy = firstRow;; iy += rowStep) {
            int c = iy * nx_ + ix;
            for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                const Edge& e = edges[cellEdges_[k]];
                if (xhi < e.minX || xlo > e.maxX || yhi < e.minY || ylo > e.maxY) continue;
                if (SegmentsIntersect(a, b, e.a, e.b)) return true;
            }
            if (iy == lastRow) break;
        }
        if (ix == lastColumn) break;
    }
    return false;
}

}  // namespace OrbelSystem
