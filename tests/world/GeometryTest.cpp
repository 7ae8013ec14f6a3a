/*
 * Checks the plane geometry, triangulation and curve helpers against small cases worked out by
 * hand. Many tests keep their inputs and expected results in a table of a local Case struct and
 * run one loop over it, so a new case is normally one more row. The tests share no state and can
 * run in any order. TriangleArea serves the triangulation table, and the last test alone builds a
 * world, to show that curves through scene objects match curves through plain points.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>

#include "host/Object.h"
#include "host/World.h"
#include "world/Bezier.h"
#include "world/GeometryUtil.h"
#include "world/Line.h"
#include "world/MathUtil.h"
#include "world/Segments.h"

namespace OrbelSystem {
namespace {

using host::Vec2;
using host::Vec3;

// The result is never negative for a positive n: -5 % 3 is -2 in C++, and adding 3 gives the
// expected 1. An n of zero or below gives 0 instead of a division by zero or a negative remainder,
// as in the rows with n = 0 and n = -2.
TEST(MathUtilTest, ModTable) {
    struct Case { int i, n, expected; };
    for (Case c : {Case{-1, 4, 3}, {5, 4, 1}, {-5, 3, 1}, {6, 3, 0}, {-12, 4, 0}, {0, 1, 0}, {7, 0, 0}, {-3, -2, 0}})
        EXPECT_EQ(MathUtil::Mod(c.i, c.n), c.expected) << c.i << " mod " << c.n;
}

TEST(LineTest, PointOnLineTolerances) {
    // Distance excess of (2, 0.5) over the segment (0,0)-(4,0): 2 * sqrt(4.25) - 4 = 0.1231.
    Line line({0, 0, 0}, {4, 0, 0});
    // The point lies above the middle of the segment, so it is sqrt(2 * 2 + 0.5 * 0.5) =
    // sqrt(4.25) from both ends.
    Vec2 p{2, 0.5f};
    // PointOnLine2D compares the excess with the square of its tolerance, so 0.4 allows 0.16 and
    // 0.35 allows 0.1225, just under 0.1231.
    EXPECT_TRUE(line.PointOnLine2D(p, 0.4f));    // excess < 0.16
    EXPECT_FALSE(line.PointOnLine2D(p, 0.35f));  // excess > 0.1225
    // The same excess is compared here with the tolerance itself: 0.1231 passes 0.13 and fails
    // 0.12. If 0.13 were squared it would allow only 0.0169.
    EXPECT_TRUE(GeometryUtil::PointOnLine(Vec2{0, 0}, Vec2{4, 0}, p, 0.13f));
    EXPECT_FALSE(GeometryUtil::PointOnLine(Vec2{0, 0}, Vec2{4, 0}, p, 0.12f));
    // The 3D member also takes its tolerance unsquared, so a value chosen for PointOnLine2D can't
    // simply be passed on to it.
    EXPECT_TRUE(line.PointOnLine(Vec3{2, 0.5f, 0}, 0.13f));
}

TEST(LineTest, ClosestPointTable) {
    struct Case { Line line; Vec2 p, expected; };
    // The closest point is clamped to the segment's ends. In the last row the projection lies at
    // (2 * 2 + 0 * 2) / 8 = 0.5 of the way from (0,0) to (2,2), which gives (1,1). The row with no
    // plane length would divide by zero if it were projected like the others.
    const Case cases[] = {
        {Line({0, 0, 0}, {4, 0, 0}), {2, 3}, {2, 0}},
        {Line({0, 0, 0}, {4, 0, 0}), {-3, 1}, {0, 0}},   // before the start
        {Line({0, 0, 0}, {4, 0, 0}), {9, -1}, {4, 0}},   // past the end
        {Line({1, 1, 0}, {1, 1, 5}), {7, 7}, {1, 1}},    // no length in the plane
        {Line({0, 0, 0}, {2, 2, 0}), {2, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        Vec2 r = c.line.ClosestPoint2D(c.p);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f);
    }
}

TEST(LineTest, DerivedValues) {
    Line line({1, 2, 3}, {4, 6, 3});
    // The plane offset is (3, 4), hence the length 5.
    EXPECT_FLOAT_EQ(line.length2D(), 5);
    EXPECT_EQ(line.center(), (Vec3{2.5f, 4, 3}));
    // The unit direction (0.6, 0.8) turned a quarter counter-clockwise gives (-0.8, 0.6), so the
    // sign depends on which end is the start.
    EXPECT_NEAR(line.ortho2D().x, -0.8f, 1e-6f);
    EXPECT_NEAR(line.ortho2D().y, 0.6f, 1e-6f);
    // The ends are about 0.000005 apart in the plane, too little to take a direction from, and the
    // 9 units in z don't count.
    EXPECT_EQ(Line({1, 1, 0}, {1, 1.000005f, 9}).ortho2D(), Vec2{});
    Line moved = Vec3{1, 0, 0} + line;
    EXPECT_EQ(moved.start, (Vec3{2, 2, 3}));
}

TEST(GeometryUtilTest, OrientationAndCorners) {
    // With y pointing up, the points go up, right, then down, which is clockwise.
    std::vector<Vec2> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<Vec2> reversed(square.rbegin(), square.rend());
    EXPECT_TRUE(GeometryUtil::IsPathClockwise(square));
    EXPECT_FALSE(GeometryUtil::IsPathClockwise(reversed));
    // Two points enclose no area and so have no orientation; the answer is false.
    EXPECT_FALSE(GeometryUtil::IsPathClockwise(std::vector<Vec2>{{0, 0}, {1, 1}}));
    // Concavity is judged as if the path were clockwise. The same square listed the other way
    // round has all four corners reported as concave, so callers must settle the orientation
    // first.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(GeometryUtil::IsVertexConcave(square, i));
        EXPECT_TRUE(GeometryUtil::IsVertexConcave(reversed, i));
    }
}

TEST(GeometryUtilTest, CornerOffsetsFourAtATimeAreThoseOfOneByOne) {
    // Paths whose length leaves the last four part empty, with corners that have no offset (a repeated
    // point, a straight corner, an edge folding back, an edge too short to have a direction) between
    // ordinary ones, sharp ones and ones far from the origin.
    const std::vector<std::vector<Vec2>> paths = {
        {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 0}},
        {{0, 0}, {0, 0}, {4, 3}, {8, 0}, {4, 0}, {6, 0}, {1e-6f, 2}, {1e-6f, 2.000001f}, {3, 1}},
        {{1e5f, 1e5f}, {1e5f + 0.5f, 1e5f}, {1e5f + 0.25f, 2e5f}, {-7.3f, 1.9f}, {0.1f, 0.1f}, {0.3f, 0.1f}, {0.2f, 5}},
        {{0, 0}, {1, 0}, {1, 1}},
    };
    for (const std::vector<Vec2>& path : paths) {
        // One slot per corner, in path order; a corner without an offset leaves its slot empty.
        std::vector<std::optional<Vec2>> fours(path.size());
        CornerOffsets(path, 0.1f, fours);
        for (size_t i = 0; i < path.size(); ++i) {
            // The neighbours wrap round the closed path. Adding the size before subtracting 1
            // keeps the unsigned index from wrapping below zero at i = 0.
            Vec2 toPrevious = path[(i + path.size() - 1) % path.size()] - path[i], toNext = path[(i + 1) % path.size()] - path[i];
            // Both optionals must be empty or both must hold equal vectors, so a corner skipped by
            // just one of the two ways fails as well.
            EXPECT_EQ(fours[i], CornerOffset(toPrevious, toNext, 0.1f)) << "corner " << i << " of " << path.size();
        }
    }
}

TEST(GeometryUtilTest, CentroidTable) {
    Vec2 c = GeometryUtil::Centroid(std::vector<Vec2>{{0, 0}, {0, 2}, {4, 2}, {4, 0}});
    EXPECT_NEAR(c.x, 2, 1e-6f);
    EXPECT_NEAR(c.y, 1, 1e-6f);
    // Without area: the mean, not a division by zero.
    c = GeometryUtil::Centroid(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
    EXPECT_NEAR(c.x, 1, 1e-6f);
    // An empty path has no mean to fall back on either, so the result is a default vector rather
    // than 0 / 0.
    EXPECT_EQ(GeometryUtil::Centroid({}), Vec2{});
}

TEST(GeometryUtilTest, RectanglesTable) {
    host::Rect ref{1, 2, 3, 4};
    // The reference covers x 1 to 4, so the new rectangle starts at 1 + 3 + 0.5 = 4.5. The changed
    // reference has the summed widths, 3 + 5 = 8, and the larger of the two heights, 6.
    auto left = GeometryUtil::AddNextTo(GeometryUtil::PlacingDirection::Left, ref, {5, 6}, 0.5f);
    EXPECT_EQ(left.result, (host::Rect{4.5f, 2, 5, 6}));
    EXPECT_EQ(left.changedReference, (host::Rect{1, 2, 8, 6}));
    // The same sum along y: the start is 2 + 4 + 0.5 = 6.5, the height 4 + 6 = 10 and the width
    // the larger of 3 and 5.
    auto bottom = GeometryUtil::AddNextTo(GeometryUtil::PlacingDirection::Bottom, ref, {5, 6}, 0.5f);
    EXPECT_EQ(bottom.result, (host::Rect{1, 6.5f, 5, 6}));
    EXPECT_EQ(bottom.changedReference, (host::Rect{1, 2, 5, 10}));
    // The join spans x 0 to 3 and y -1 to 1.
    EXPECT_EQ(GeometryUtil::Join({0, 0, 1, 1}, {2, -1, 1, 1}), (host::Rect{0, -1, 3, 2}));
    // Scaling multiplies the position as well as the size.
    EXPECT_EQ(GeometryUtil::ScaleRect(2, ref), (host::Rect{2, 4, 6, 8}));
}

// Sums the absolute areas, so triangles of opposite winding can't cancel out and overlapping ones
// count twice. The loop takes whole triples only, and an empty list gives 0.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& idx) {
    float sum = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3)
        sum += std::fabs(GeometryUtil::Area(std::vector<Vec2>{p[idx[t]], p[idx[t + 1]], p[idx[t + 2]]}));
    return sum;
}

TEST(GeometryUtilTest, TriangulateTable) {
    // A simple outline of n points gives n - 2 triangles of three indices each: 6 for a square, 12
    // for the six-point L. Count and summed area are checked together, since either could be right
    // with wrong triangles.
    struct Case { std::vector<Vec2> points; size_t indices; float area; };
    const Case cases[] = {
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 6, 1},                           // clockwise square
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 6, 1},                           // counter-clockwise
        {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 12, 3},          // L shape, one reflex corner
        {{{0, 0}, {1, 0}, {2, 0}}, 0, 0},                                   // collinear: budget runs out
        {{{0, 0}, {1, 1}}, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> idx = GeometryUtil::Triangulate(c.points);
        EXPECT_EQ(idx.size(), c.indices);
        EXPECT_NEAR(TriangleArea(c.points, idx), c.area, 1e-5f);
    }
}

TEST(GeometryUtilTest, InsideTriangleCountsEdges) {
    Vec2 A{0, 0}, B{2, 0}, C{0, 2};
    EXPECT_TRUE(GeometryUtil::InsideTriangle(A, B, C, {0.5f, 0.5f}));
    EXPECT_TRUE(GeometryUtil::InsideTriangle(A, B, C, {1, 0}));
    // The point (2,2) is beyond the slanted edge, where x + y = 2.
    EXPECT_FALSE(GeometryUtil::InsideTriangle(A, B, C, {2, 2}));
}

TEST(SegmentsTest, IntersectTable) {
    struct Case { Vec2 a, b, c, d; bool expected; };
    // The last row shows why overlapping boxes are not enough. On the segment (0,0)-(2,4) y is
    // twice x, so at x = 1.5 it is 3, while the other segment starts at y = 1 and stays on the
    // same side.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},    // crossing
        {{0, 0}, {2, 0}, {2, 0}, {3, 5}, true},    // touching at an end
        {{0, 0}, {2, 0}, {1, 0}, {1, 3}, true},    // an end on the other segment
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true},    // overlapping on one line
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false},   // one line, apart
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false},   // parallel
        {{0, 0}, {2, 2}, {3, 0}, {2.1f, 1.9f}, false},
        {{1.5f, 1}, {2.5f, 3}, {0, 0}, {2, 4}, false},  // beside an edge, from within its box
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.c, c.d), c.expected);
        // Swapping the two segments must not change the answer.
        EXPECT_EQ(SegmentsIntersect(c.c, c.d, c.a, c.b), c.expected);
    }
}

TEST(BezierTest, CurvePoints) {
    Vec2 s{0, 0}, c1{0, 1}, c2{1, 1}, e{1, 0};
    EXPECT_EQ(Bezier::At(s, c1, c2, e, 0), s);
    EXPECT_EQ(Bezier::At(s, c1, c2, e, 1), e);
    // At t = 0.5 the four cubic weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 and y = 3/8 +
    // 3/8.
    Vec2 mid = Bezier::At(s, c1, c2, e, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.75f);
    // Three points make a quadratic curve with weights 1/4, 1/2 and 1/4 at the middle: x = 0.5 +
    // 0.5, y = 1.
    Vec3 q = Bezier::At(Vec2{0, 0}, Vec2{1, 2}, Vec2{2, 0}, 0.5f);
    EXPECT_EQ(q, (Vec3{1, 1, 0}));
    EXPECT_EQ(Bezier::At(Vec3{0, 0, 0}, Vec3{0, 0, 2}, Vec3{0, 0, 4}, 0.5f), (Vec3{0, 0, 2}));
}

TEST(BezierTest, EvaluateCounts) {
    Vec2 s{0, 0}, c1{1, 0}, c2{2, 0}, e{3, 0};
    std::array<Vec2, 4> out;
    // The nines mark slots that Evaluate must leave untouched.
    out.fill({9, 9});
    Bezier::Evaluate(s, c1, c2, e, 0, out);
    EXPECT_EQ(out[0], (Vec2{9, 9}));
    Bezier::Evaluate(s, c1, c2, e, 1, out);  // one sample: the start, not 0 / 0
    EXPECT_EQ(out[0], s);
    EXPECT_EQ(out[1], (Vec2{9, 9}));
    Bezier::Evaluate(s, c1, c2, e, 4, out);
    EXPECT_EQ(out[3], e);
    // Four samples stand at t = 0, 1/3, 2/3 and 1. The control points are evenly spaced on a line,
    // so x = 3t and the second sample is at 1.
    EXPECT_NEAR(out[1].x, 1, 1e-6f);
    std::array<Vec2, 2> small;
    Bezier::Evaluate(s, c1, c2, e, 10, small);  // never past the end of the array
    EXPECT_EQ(small[0], s);
}

TEST(BezierTest, SceneObjectsGiveTheCurveOfTheirWorldPositions) {
    // The second control point sits under a moved parent: its world position, not its local one, counts.
    host::World world;
    host::Object* start = world.CreateObject("Start");
    host::Object* parent = world.CreateObject("Shelf");
    parent->SetPosition({0, 3, 0});
    host::Object* c1 = world.CreateObject("Control1", parent);
    c1->SetLocalPosition({0, -2, 0});
    host::Object* c2 = world.CreateObject("Control2");
    c2->SetPosition({1, 1, 2});
    host::Object* end = world.CreateObject("End");
    end->SetPosition({1, 0, 2});
    const Vec3 points[] = {start->Position(), c1->Position(), c2->Position(), end->Position()};
    // The parent's y of 3 plus the local -2 gives 1; the cases below rely on it.
    ASSERT_EQ(points[1], (Vec3{0, 1, 0}));

    struct Case { float t; Vec3 expected; };
    // In the plane this is the curve of CurvePoints. At t = 0.5, z = 3/8 * 2 + 1/8 * 2 = 1.
    const Case cases[] = {{0, {0, 0, 0}}, {0.5f, {0.5f, 0.75f, 1}}, {1, {1, 0, 2}}};
    for (const Case& c : cases) {
        Vec3 at = Bezier::At(*start, *c1, *c2, *end, c.t);
        EXPECT_EQ(at, Bezier::At(points[0], points[1], points[2], points[3], c.t)) << c.t;
        EXPECT_NEAR(Vec3::Distance(at, c.expected), 0, 1e-6f) << c.t;
    }

    std::array<Vec3, 3> sampled;
    sampled.fill({9, 9, 9});
    Bezier::Evaluate(*start, *c1, *c2, *end, 0, sampled);
    EXPECT_EQ(sampled[0], (Vec3{9, 9, 9}));
    // Three samples fall at t = 0, 0.5 and 1, the same as the rows of the cases, so the index can
    // be shared.
    Bezier::Evaluate(*start, *c1, *c2, *end, 3, sampled);
    for (size_t i = 0; i < sampled.size(); ++i) EXPECT_NEAR(Vec3::Distance(sampled[i], cases[i].expected), 0, 1e-6f) << i;
}

}  // namespace
}  // namespace OrbelSystem
