/*
 * Tests the triangulation built from a point list and the indices to take from it. ExpectDelaunay
 * checks a finished mesh by brute force against the definition, and the first test runs it over
 * random, gridded, reordered and partly collinear points, at each of several origins. The other
 * tests cover what the definition leaves open: which points are taken, when there are no triangles
 * at all, and how points at the same place are reported.
 */
#include "geometry/delaunay.h"

#include <gmock/gmock.h>

#include <numeric>
#include <set>

#include "geometry/predicates.h"
#include "geometry/spatial_index.h"
#include "support/ground.h"

namespace geoplanix {
namespace {

std::vector<std::int32_t> AllOf(const PointList& points) {
  std::vector<std::int32_t> taken(points.size());
  std::iota(taken.begin(), taken.end(), 0);
  return taken;
}

/// Checks what must hold of the triangulation of all of `points`, each point against each
/// triangle: twins agree, every triangle turns counter-clockwise with its circle open and empty,
/// every point is a vertex, and the outline is convex with 2n - 2 - h triangles inside.
void ExpectDelaunay(const PointList& points, const Delaunay& mesh) {
  ASSERT_TRUE(mesh.HasTriangles());
  std::int64_t inside = 0;
  std::int64_t outline = 0;
  for (std::int32_t v = 0; v < static_cast<std::int32_t>(points.size()); ++v) {
    ASSERT_GE(mesh.EdgeFrom(v), 0) << "point " << v << " is no vertex";
  }
  // Each three half-edges in a row are one triangle, so e, e + 1 and e + 2 start at its corners.
  for (std::int32_t e = 0; e < mesh.HalfEdgeCount(); e += 3) {
    std::int32_t corners[3] = {mesh.Origin(e), mesh.Origin(e + 1), mesh.Origin(e + 2)};
    for (std::int32_t k = 0; k < 3; ++k) {
      ASSERT_EQ(mesh.Twin(mesh.Twin(e + k)), e + k);
      ASSERT_EQ(mesh.Origin(mesh.Twin(e + k)), mesh.Target(e + k));
    }
    // A triangle with the infinite vertex stands outside one edge of the outline, so counting
    // these gives h. It has no circle to test.
    if (std::ranges::count(corners, Delaunay::kInfinite) > 0) {
      ++outline;
      continue;
    }
    ++inside;
    const PointCoords& a = points[corners[0]];
    const PointCoords& b = points[corners[1]];
    const PointCoords& c = points[corners[2]];
    ASSERT_EQ(Orientation(a, b, c), 1);
    // Zero is allowed: the four corners of a grid cell lie on one circle, and either diagonal is
    // then right.
    for (const PointCoords& p : points) ASSERT_LE(InCircle(a, b, c, p), 0);
  }
  // For three points this is 2 * 3 - 2 - 3 = 1 triangle inside, with three more outside its edges.
  EXPECT_EQ(inside, 2 * static_cast<std::int64_t>(points.size()) - 2 - outline);
}

TEST(Delaunay, EmptyCirclesOnRandomGriddedAndShuffledPoints) {
  for (const PointCoords& origin : test::kOrigins) {
    std::vector<PointList> cases = {test::RandomPoints(700, 100, 3, origin),
                                    test::GridPoints(17, 2.5, origin)};
    PointList shuffled = test::GridPoints(15, 1, origin);
    // The mesh must not depend on points arriving row by row, so the order is reversed and two
    // points far apart in the list change places.
    std::ranges::reverse(shuffled);
    std::swap(shuffled[3], shuffled[100]);
    cases.push_back(shuffled);
    // A first run of points on one line, then a fan about one point.
    PointList line;
    for (int k = 0; k < 30; ++k) line.push_back({origin.x + k * 0.5, origin.y + k * 0.25});
    for (int k = 0; k < 40; ++k) {
      line.push_back({origin.x + 7 + 5 * std::cos(k * 0.157), origin.y + 5 * std::sin(k * 0.157)});
    }
    cases.push_back(line);
    for (const PointList& points : cases) {
      SCOPED_TRACE(points.size());
      const Delaunay mesh(points, AllOf(points));
      ExpectDelaunay(points, mesh);
    }
  }
}

TEST(Delaunay, TakesOnlyThePointsGivenAndNoneOnOneLine) {
  const PointList line = {{0, 0}, {1, 1}, {2, 2}, {5, 5}};
  EXPECT_FALSE(Delaunay(line, AllOf(line)).HasTriangles());
  const PointList far = {{0, 0}, {1, 0}, {0, 1}, {1e80, 1}};  // beyond exact tests
  EXPECT_FALSE(Delaunay(far, AllOf(far)).HasTriangles());
  // One triangle and the three outside its edges, of three half-edges each. The far point is
  // harmless as long as its index is not given.
  EXPECT_EQ(Delaunay(far, std::vector<std::int32_t>{0, 1, 2}).HalfEdgeCount(), 12);
  const PointList points = test::RandomPoints(200, 10, 4);
  std::vector<std::int32_t> even;
  for (std::int32_t k = 0; k < 200; k += 2) even.push_back(k);
  const Delaunay mesh(points, even);
  ASSERT_TRUE(mesh.HasTriangles());
  // Vertices keep their index in the full list, and a point that was not taken has no edge.
  for (std::int32_t k = 0; k < 200; ++k) EXPECT_EQ(mesh.EdgeFrom(k) >= 0, k % 2 == 0);
  std::set<std::int32_t> around;
  mesh.AroundVertex(0, [&](std::int32_t e) { around.insert(mesh.Target(e)); });
  for (const std::int32_t v : around) {
    EXPECT_TRUE(v == Delaunay::kInfinite || v % 2 == 0);
    if (v != Delaunay::kInfinite) {
      EXPECT_GE(mesh.Edge(0, v), 0);
    }
  }
  EXPECT_EQ(mesh.Edge(0, 1), -1);
}

TEST(Delaunay, KeepsTheFirstOfPointsAtOnePlaceAndNamesTheOthers) {
  PointList points = test::RandomPoints(300, 20, 5, test::kSurveyOrigin);
  // The copies differ in elevation, which shows that only x and y decide whether two points are at
  // one place.
  for (std::int32_t k = 0; k < 300; k += 7) points.push_back({points[k].x, points[k].y, -1});
  points.insert(points.begin() + 1, points[0]);  // before the second corner of the start
  const Delaunay mesh(points, AllOf(points));
  std::set<std::pair<std::int32_t, std::int32_t>> copies;
  for (const Delaunay::Copy& copy : mesh.Copies()) copies.insert({copy.point, copy.vertex});
  std::set<std::pair<std::int32_t, std::int32_t>> expected{{1, 0}};
  // The insertion moved every point but the first up by one. So the copy made for k = 7 is point
  // 302 and its original is vertex 8, while for k = 0 the original is still vertex 0.
  for (std::int32_t k = 0; k < 300; k += 7) expected.insert({301 + k / 7, k == 0 ? 0 : k + 1});
  EXPECT_EQ(copies, expected);
  for (const auto& [copy, vertex] : expected) {
    EXPECT_EQ(mesh.EdgeFrom(copy), -1);
    EXPECT_GE(mesh.EdgeFrom(vertex), 0);
  }
}

}  // namespace
}  // namespace geoplanix
