/*
 * Compares TriangleCells with a plain test of every triangle against every query box. The answer
 * may be generous, so it is held between two limits: a triangle that truly meets the box must be
 * reported exactly once, and a reported one must at least have a bounding box that overlaps the
 * query. Triangles are known by the order of their Add() calls, which is why the test keeps a list
 * in step with the cells.
 */
#include "tin/triangle_cells.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

#include "geometry/predicates.h"
#include "support/ground.h"

namespace geoplanix {
namespace {

using Corners = std::array<PointCoords, 3>;

/// True when the closed triangle and the box have a point in common.
bool MeetsBox(const Corners& t, const Box& box) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (SegmentMeetsBox(t[k], t[(k + 1) % 3], box)) return true;
  }
  // No side touches the box here, so the box lies wholly inside or wholly outside the triangle and
  // its centre decides for all of it. Inside, the centre is on the same hand of each side as the
  // triangle's own turn.
  const PointCoords c = box.Centre();
  const int turn = Orientation(t[0], t[1], t[2]);
  for (std::size_t k = 0; k < 3; ++k) {
    if (Orientation(t[k], t[(k + 1) % 3], c) != turn) return false;
  }
  return true;
}

/// Tight clusters in a wide site, so that crowded buckets hold grids of their own, several deep.
PointList CrowdedSite(const PointCoords& origin) {
  PointList points = test::RandomPoints(200, 1000, 1, origin);
  // 200 wide points and three heaps of 400 make 1400 points, with the heaps from index 200 on.
  for (const double side : {0.5, 5.0, 0.01}) {
    for (const PointCoords& p : test::RandomPoints(400, side, 2, {origin.x + 300, origin.y + 600}))
      points.push_back(p);
  }
  return points;
}

// Strict comparisons: boxes that share just an edge or a corner have no inner point in common.
bool InnerPointsInCommon(const Box& p, const Box& q) {
  return p.min_x < q.max_x && q.min_x < p.max_x && p.min_y < q.max_y && q.min_y < p.max_y;
}

TEST(TriangleCells, FindEveryTriangleThatMeetsABoxAndOnlyThoseWhoseBoxOverlapsIt) {
  for (const PointCoords& origin : test::kOrigins) {
    const PointList points = CrowdedSite(origin);
    TriangleCells cells(points);
    std::vector<Corners> triangles;
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::size_t> any(0, points.size() - 1);
    // Small triangles in the clusters, and long ones across the site.
    std::uniform_int_distribution<std::size_t> clustered(200, points.size() - 3);
    for (int k = 0; k < 3000; ++k) {
      const std::size_t a = clustered(random);
      triangles.push_back(
          k % 10 == 0 ? Corners{points[any(random)], points[any(random)], points[any(random)]}
                      : Corners{points[a], points[a + 1], points[a + 2]});
      cells.Add(triangles.back());
    }
    for (int q = 0; q < 400; ++q) {
      const PointCoords& p = points[any(random)];
      // Runs through 0.001, 0.01 and so on to 100, from boxes far smaller than a heap to boxes
      // that take in many triangles.
      const double reach = std::pow(10.0, static_cast<double>(q % 6) - 3);
      const Box box = Box::Around(p).Grown(reach);
      std::multiset<std::int32_t> seen;
      // A callback that returns false keeps the search going, so Any() must end with false after
      // offering every candidate.
      EXPECT_FALSE(cells.Any(box, [&](std::int32_t t) {
        seen.insert(t);
        return false;
      }));
      for (std::int32_t t = 0; t < static_cast<std::int32_t>(triangles.size()); ++t) {
        const Corners& corners = triangles[t];
        // A triangle that merely touches the edge of the box may be left out, so it is not
        // demanded.
        if (MeetsBox(corners, box) && InnerPointsInCommon(Box::Around(corners), box)) {
          EXPECT_EQ(seen.count(t), 1u) << "query " << q << ", triangle " << t;
        }
        if (seen.contains(t)) {
          EXPECT_TRUE(InnerPointsInCommon(Box::Around(corners), box));
        }
      }
    }
    std::int32_t stopped = -1;
    // Every index is at least 0, so the callback accepts the first triangle offered. Any() must
    // then return true, and `stopped` names that triangle.
    EXPECT_TRUE(
        cells.Any(Box::Around(points[250]), [&](std::int32_t t) { return (stopped = t) >= 0; }));
    EXPECT_TRUE(Box::Around(triangles[stopped]).Meets(Box::Around(points[250])));
  }
}

}  // namespace
}  // namespace geoplanix
