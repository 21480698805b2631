/*
 * Holds the growth of triangles against a slow scan where the scan is a fair measure, and
 * elsewhere checks that the network is sound. GrowTriangles() gives index triples,
 * GrowTrianglesAtCost() adds the cost and whether the growth fell back on Delaunay triangles, and
 * TriangulatePoints() gives the same triangles as coordinates. Most point sets are built about an
 * origin passed in, so one shape can be tried at several places, where rounding differs. Seeds are
 * fixed, so a failure comes back on the next run.
 */
#include "tin/triangulation.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <numbers>
#include <numeric>
#include <random>

#include "scanning_growth.h"
#include "support/ground.h"
#include "support/network_check.h"

namespace geoplanix {
namespace {

using testing::IsEmpty;

/// The network holds every distinct point of `points`, and is one piece without overlap or hole.
void ExpectSound(const TinCollection& network, const PointList& points) {
  const test::NetworkShape shape = test::Inspect(network);
  EXPECT_THAT(shape.faults, IsEmpty());
  EXPECT_EQ(shape.outlines, 1);
  EXPECT_THAT(test::MissingVertices(network, points), IsEmpty());
}

// Triangulates the points itself, then also compares the area. This catches a network that is
// consistent in itself but leaves out part of the site.
void ExpectSound(const PointList& points, double area) {
  const TinCollection network = TriangulatePoints(points);
  ExpectSound(network, points);
  // The tolerance is relative: a site of 95 by 95 has an area of 9025 and may be off by about
  // 9e-6.
  EXPECT_NEAR(test::Inspect(network).area, area, area * 1e-9);
}

PointList Shuffled(PointList points, unsigned seed) {
  std::shuffle(points.begin(), points.end(), std::mt19937(seed));
  return points;
}

// Turns the points anticlockwise about `about` and keeps their elevations. A turned grid has
// rounded coordinates, so its squares are no longer exact and its ties are broken by rounding.
PointList Rotated(PointList points, double degrees, const PointCoords& about) {
  const double c = std::cos(degrees * std::numbers::pi / 180);
  const double s = std::sin(degrees * std::numbers::pi / 180);
  for (PointCoords& p : points) {
    // Both offsets are taken before p is overwritten, since each new coordinate needs both old
    // ones.
    const double dx = p.x - about.x;
    const double dy = p.y - about.y;
    p = {about.x + c * dx - s * dy, about.y + s * dx + c * dy, p.z};
  }
  return points;
}

TEST(Triangulation, GrowsExactlyTheTrianglesOfTheScanWhereNoTiesArise) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      for (const std::size_t count : {3u, 4u, 60u, 700u}) {
        const PointList points = test::RandomPoints(count, 500, seed, origin);
        // Equality of the lists covers the order of the triangles and of the corners in each, not
        // just the set of triangles. Random coordinates make equal angles very unlikely, so both
        // ways of growing face the same clear choices.
        EXPECT_EQ(GrowTriangles(points), test::ScanningGrowth(points))
            << count << " points, seed " << seed << " at " << origin.x;
      }
    }
  }
}

/// Points scattered about a winding road, `width` across.
PointList Corridor(std::size_t count, double width, const PointCoords& origin) {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> across(-width / 2, width / 2);
  PointList points;
  for (std::size_t i = 0; i < count; ++i) {
    // The road advances 0.7 for each point, so point 100 lies near x = 70 before the scatter is
    // added.
    const double along = static_cast<double>(i) * 0.7;
    points.push_back({origin.x + along + across(random),
                      origin.y + 80 * std::sin(along / 60) + across(random), 1});
  }
  return points;
}

/// Tight heaps of points far apart, as where only a few spots of a site were measured.
PointList Clusters(std::size_t per_cluster, const PointCoords& origin) {
  PointList points;
  for (const PointCoords& at : {PointCoords{0, 0}, PointCoords{60, 5}, PointCoords{20, 45}}) {
    const PointCoords centre{origin.x + at.x, origin.y + at.y};
    // The seed follows the number of points so far, so each heap gets its own pattern: with 700
    // points in a heap the seeds are 1, 701 and 1401.
    for (const PointCoords& p : test::RandomPoints(per_cluster, 2, points.size() + 1, centre)) {
      points.push_back(p);
    }
  }
  return points;
}

TEST(Triangulation, LargerAndUnevenSetsGrowExactlyTheTrianglesOfTheScan) {
  for (const PointCoords& origin : test::kOrigins) {
    const PointList sets[] = {test::RandomPoints(6000, 800, 11, origin), Corridor(3000, 12, origin),
                              Clusters(700, origin)};
    for (const PointList& points : sets) {
      const std::vector<DianTriangle> triangles = GrowTriangles(points);
      EXPECT_EQ(triangles, test::ScanningGrowth(points))
          << points.size() << " points at " << origin.x;
      // The drawn network must hold the same triangles in the same order, with indices replaced by
      // coordinates.
      TinCollection expected;
      for (const DianTriangle& t : triangles) expected.push_back(CoordsOf(t, points));
      EXPECT_EQ(TriangulatePoints(points), expected);
    }
  }
}

TEST(Triangulation, ShuffledAndRotatedGridsTileTheirSiteWithoutOverlap) {
  for (const PointCoords& origin : test::kOrigins) {
    // Twenty points a side, 5 apart, span 19 * 5 = 95, hence the area expected below.
    const PointList grid = test::GridPoints(20, 5, origin);
    for (const unsigned seed : {1u, 7u}) {
      // The four corners of each square lie on one circle, so either diagonal is as good.
      // Neighbouring choices must still fit together, and the order of the points must not matter
      // to that.
      ExpectSound(Shuffled(grid, seed), 95.0 * 95);
      ExpectSound(Shuffled(Rotated(grid, 30, origin), seed), 95.0 * 95);
    }
    // Squares all but round, where rounding alone decides between the diagonals.
    for (const double jitter : {1e-12, 1e-9}) {
      PointList nearly = grid;
      std::mt19937_64 random(8);
      std::uniform_real_distribution<double> offset(-jitter, jitter);
      // Each point is moved on its own, so the four corners of a square leave their common circle
      // by a hair.
      for (PointCoords& p : nearly) p = {p.x + offset(random), p.y + offset(random), p.z};
      ExpectSound(Shuffled(nearly, 2), 95.0 * 95);
    }
    // Equal input must give equal output, although nothing but ties decides the diagonals.
    EXPECT_EQ(GrowTriangles(Shuffled(grid, 3)), GrowTriangles(Shuffled(grid, 3)));
    // 19 * 19 squares of two triangles each make 722.
    EXPECT_EQ(TriangulatePoints(Shuffled(grid, 3)).size(), 722u);
  }
}

TEST(Triangulation, ALargeShuffledGridIsTiledWithoutOverlap) {
  // Large enough for the builder to share its work out among threads.
  const PointList grid = Shuffled(test::GridPoints(300, 2, test::kSurveyOrigin), 5);
  // 300 points a side, 2 apart, span 299 * 2 = 598.
  ExpectSound(grid, 598.0 * 598.0);
}

TEST(Triangulation, TwelvePointsOnOneCircleAreTiledWithoutOverlap) {
  // Triangles of one circle can cross without a corner in common once six points lie on it.
  const std::int64_t steps[12][2] = {{3, 4},   {4, 3},   {5, 0},  {4, -3}, {3, -4}, {0, -5},
                                     {-3, -4}, {-4, -3}, {-5, 0}, {-4, 3}, {-3, 4}, {0, 5}};
  for (const PointCoords& origin : test::kOrigins) {
    PointList ring;
    for (const auto& [x, y] : steps) ring.push_back({origin.x + 2.0 * x, origin.y + 2.0 * y, 1});
    double area = 0;  // of the twelve-sided figure, which the steps go round clockwise
    for (std::size_t k = 0; k < 12; ++k) {
      const auto& [x0, y0] = steps[k];
      const auto& [x1, y1] = steps[(k + 1) % 12];
      // The cross product of neighbouring corners, with its sign turned for the clockwise order;
      // the factor 4 is the doubling of both coordinates. The first pair gives 4 * (4 * 4 - 3 * 3)
      // / 2 = 14, and all twelve add up to 296.
      area += 4.0 * static_cast<double>(x1 * y0 - x0 * y1) / 2;
    }
    for (const unsigned seed : {1u, 2u, 3u}) ExpectSound(Shuffled(ring, seed), area);
  }
}

TEST(Triangulation, AGridBesideScatteredPointsIsTiledWithoutOverlap) {
  // The growth starts among scattered points and meets the ties of the grid later on.
  for (const PointCoords& origin : test::kOrigins) {
    PointList points = test::RandomPoints(300, 95, 12, origin);
    // The grid is appended after the scattered points, so index 0, where the growth starts, is a
    // scattered one.
    for (const PointCoords& p : Shuffled(test::GridPoints(20, 5, {origin.x + 100, origin.y}), 4)) {
      points.push_back(p);
    }
    const TinCollection network = TriangulatePoints(points);
    const test::NetworkShape shape = test::Inspect(network);
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_EQ(shape.outlines, 1);
    EXPECT_THAT(test::MissingVertices(network, points), IsEmpty());
  }
}

TEST(Triangulation, PointsMeasuredTwiceMillimetresApartBothBecomeVertices) {
  for (const PointCoords& origin : test::kOrigins) {
    PointList points = test::GridPoints(24, 10, origin);
    points = Shuffled(points, 5);
    // The twin goes in right behind point 0 and is its nearest neighbour, so the growth begins
    // with an edge only 2 mm long beside edges of 10.
    points.insert(points.begin() + 1, {points[0].x + 0.002, points[0].y, points[0].z});
    const TinCollection network = TriangulatePoints(points);
    const test::NetworkShape shape = test::Inspect(network);
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_EQ(shape.outlines, 1);
    EXPECT_THAT(test::MissingVertices(network, points), IsEmpty());
    // 24 points a side, 10 apart, span 230. The twin must not change the area of the site.
    EXPECT_NEAR(shape.area, 230.0 * 230, 1e-3);
  }
}

TEST(Triangulation, RepeatedPointsLeaveTheTrianglesOfTheirFirstCopies) {
  for (const PointCoords& origin : test::kOrigins) {
    const PointList base = test::RandomPoints(400, 100, 21, origin);
    // Copies of each point, with other elevations, somewhere after it.
    std::mt19937 random(22);
    PointList table = base;
    // place[v] is the index in `base` of the point at table[v]. It starts as the identity and gets
    // the same insertions as `table`, so the two stay in step.
    std::vector<std::int32_t> place(base.size());
    std::iota(place.begin(), place.end(), 0);
    for (std::int32_t k = 0; k < 400; k += 3) {
      // One past the original of k. The search finds the original because its copy is not in the
      // table yet, and a copy may go anywhere from there to the end.
      const auto at = std::find(place.begin(), place.end(), k) - place.begin() + 1;
      const auto after = at + std::uniform_int_distribution<long>(0, table.size() - at)(random);
      // Elevation -1 marks a copy. For k = 0 `at` is 1; a draw of 4 puts the copy at table[5] and
      // 0 at place[5].
      table.insert(table.begin() + after, {base[k].x, base[k].y, -1});
      place.insert(place.begin() + after, k);
    }
    std::vector<DianTriangle> triangles = GrowTriangles(table);
    for (DianTriangle& t : triangles) {
      for (const std::int32_t v : {t.yi, t.er, t.san})
        ASSERT_NE(table[v].z, -1) << "a copy at " << v;
      // Translated back to indices of `base`, the triangles can be compared with those grown
      // without copies.
      t = {place[t.yi], place[t.er], place[t.san]};
    }
    EXPECT_EQ(triangles, GrowTriangles(base));
  }
}

TEST(Triangulation, DegenerateTablesGiveOneTriangleAndRepeatedPointsAreLeftOut) {
  const PointList line{{0, 0}, {2, 2}, {1, 1}, {5, 5}};
  // Index 2 is nearest to the first point and no other point makes an angle with that edge, so it
  // also serves as the third corner.
  EXPECT_EQ(GrowTriangles(line), (std::vector<DianTriangle>{{0, 2, 2}}));
  const PointList same{{3, 3}, {3, 3}, {3, 3}};
  // With no second distinct point, the first one takes all three corners.
  EXPECT_EQ(GrowTriangles(same), (std::vector<DianTriangle>{{0, 0, 0}}));

  // Index 3 repeats the place of index 1 with another elevation. The four distinct places are the
  // corners of a square, hence two triangles, and the later copy must be in neither.
  const PointList repeated{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 0, 9}, {10, 10, 4}};
  const std::vector<DianTriangle> triangles = GrowTriangles(repeated);
  ASSERT_EQ(triangles.size(), 2u);
  for (const DianTriangle& t : triangles) EXPECT_TRUE(t.yi != 3 && t.er != 3 && t.san != 3);
}

/// Survey points 1 cm apart along a straight line, to millimetres: only nearly on the line.
PointList NearlyOnALine(std::size_t count, double degrees, const PointCoords& origin) {
  const double c = std::cos(degrees * std::numbers::pi / 180);
  const double s = std::sin(degrees * std::numbers::pi / 180);
  const auto millimetres = [](double v) { return std::round(v * 1000) / 1000; };
  PointList points;
  for (std::size_t k = 0; k < count; ++k) {
    // At 0.01 degrees, 5000 points run 50 m while rising under 9 mm, so after rounding y climbs in
    // a few steps of a millimetre with long level runs between.
    const double along = 0.01 * static_cast<double>(k);
    points.push_back({millimetres(origin.x + along * c), millimetres(origin.y + along * s), 1});
  }
  return points;
}

// Rounding puts the points slightly off the circle, the more so the larger the coordinates of the
// origin, and it then alone tells their angles apart.
PointList OnACircle(std::size_t count, const PointCoords& origin) {
  PointList points;
  for (std::size_t k = 0; k < count; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
    points.push_back({origin.x + 100 * std::cos(angle), origin.y + 100 * std::sin(angle), 1});
  }
  return points;
}

// Appends to `network`, so callers pass an empty one. The result keeps the cost, which
// TriangulatePoints() does not give.
GrownTriangles GrowAndDraw(const PointList& points, TinCollection& network) {
  GrownTriangles grown = GrowTrianglesAtCost(points);
  for (const DianTriangle& t : grown.triangles) network.push_back(CoordsOf(t, points));
  return grown;
}

TEST(Triangulation, PointsOnACircleOrNearlyOnALineCostWhatRandomOnesDo) {
  // Weighing every point for every edge, as rounding alone would choose among them, costs
  // 25,000,000 candidates.
  constexpr std::size_t kCount = 5000;
  // The bound follows from the allowance and not from the number of points: growth may spend the
  // allowance and must then stop soon enough for the total to stay within twice that.
  constexpr std::int64_t kMost = 2 * kGrowthAllowance;
  const PointCoords& far = test::kSurveyOrigin;
  for (const PointList& points :
       {NearlyOnALine(kCount, 0.01, far), NearlyOnALine(kCount, 45, far), OnACircle(kCount, far),
        Shuffled(OnACircle(kCount, far), 3), OnACircle(kCount, {})}) {
    TinCollection network;
    const GrowthCost cost = GrowAndDraw(points, network).cost;
    EXPECT_LE(cost.total, kMost) << points[1].x;
    // At the origin the circle costs little, and its triangles stay those of the rules.
    EXPECT_EQ(cost.delaunay, points[0].x > 1e6) << points[1].x;
    ExpectSound(network, points);
    // TriangulatePoints() must take the same way, fallback included, and draw the same triangles.
    EXPECT_EQ(TriangulatePoints(points), network);
  }
}

TEST(Triangulation, RealGroundNeverFallsBackOnTheDelaunayTriangles) {
  for (const PointCoords& origin : test::kOrigins) {
    const PointList grid = test::GridPoints(100, 5, origin);
    const PointList sets[] = {test::RandomPoints(20000, 800, 13, origin),
                              Shuffled(grid, 2),
                              Shuffled(Rotated(grid, 45, origin), 2),
                              Corridor(20000, 12, origin),
                              Clusters(3000, origin),
                              NearlyOnALine(3000, 17, origin)};
    for (const PointList& points : sets) {
      const GrownTriangles grown = GrowTrianglesAtCost(points);
      EXPECT_FALSE(grown.cost.delaunay) << points.size() << " points at " << origin.x;
      // Of any allowance, the same triangles, unless it is spent.
      const GrownTriangles small = GrowTrianglesAtCost(points, 0);
      if (!small.cost.delaunay) {
        EXPECT_EQ(small.triangles, grown.triangles);
      }
    }
  }
}

TEST(Triangulation, FallingBackGivesTheDelaunayTrianglesFromTheFirstPoint) {
  // So far below zero that the allowance counts as spent from the start and the fallback is
  // certain. Half of the minimum leaves room for arithmetic, where subtracting from the minimum
  // itself would overflow.
  constexpr std::int64_t kAtOnce = std::numeric_limits<std::int64_t>::min() / 2;
  for (const PointCoords& origin : test::kOrigins) {
    // Copies of every fifth point, after all others: no copy becomes a vertex.
    PointList copied = test::RandomPoints(2000, 100, 14, origin);
    // Copies stand at index 2000 and beyond and carry elevation -1, which the check on the corners
    // below looks for. The braces build the new point before push_back can move the list.
    for (std::size_t k = 0; k < 2000; k += 5) copied.push_back({copied[k].x, copied[k].y, -1});
    for (const PointList& points : {copied, Shuffled(test::GridPoints(30, 5, origin), 1)}) {
      const GrownTriangles grown = GrowTrianglesAtCost(points, kAtOnce);
      ASSERT_TRUE(grown.cost.delaunay);
      TinCollection network;
      for (const DianTriangle& t : grown.triangles) {
        network.push_back(CoordsOf(t, points));
        for (const std::int32_t v : {t.yi, t.er, t.san}) EXPECT_NE(points[v].z, -1);
      }
      ExpectSound(network, points);
      // As in growth by the rules, the first triangle starts at the first point of the table.
      EXPECT_EQ(grown.triangles[0].yi, 0);
      // Each triangle after the first two is grown across a side of one before it.
      for (std::size_t k = 2; k < grown.triangles.size(); ++k) {
        const DianTriangle& t = grown.triangles[k];
        // True when both yi and er of t are corners of u; san is the corner t adds.
        const auto has_side = [&](const DianTriangle& u) {
          const auto corner = [&](std::int32_t v) { return v == u.yi || v == u.er || v == u.san; };
          return corner(t.yi) && corner(t.er);
        };
        // The range ends before k, so only earlier triangles count as the one grown from.
        EXPECT_TRUE(std::any_of(grown.triangles.begin(), grown.triangles.begin() + k, has_side));
      }
    }
  }
}

TEST(Triangulation, APointOnTheOutlineBetweenTwoOthersBecomesAVertex) {
  // Nearly on one line, in steps of 1/1024: the last lies on the segment from the second to
  // the fourth, an edge of the outline that no triangle of the rules can split.
  const std::int64_t steps[5][2] = {
      {0, 0}, {34560, 583200}, {391, 6598}, {65280, 1101600}, {57880, 976725}};
  for (const PointCoords& origin : test::kOrigins) {
    PointList points;
    for (const auto& [i, j] : steps) {
      points.push_back(
          {origin.x + static_cast<double>(i) / 1024, origin.y + static_cast<double>(j) / 1024, 1});
    }
    TinCollection network;
    // The rules cannot make the last point a vertex, so the fallback must be taken even for so few
    // points.
    EXPECT_TRUE(GrowAndDraw(points, network).cost.delaunay);
    ExpectSound(network, points);
  }
}

TEST(Triangulation, CorridorsAndClustersAreSound) {
  PointList corridor;
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> across(-6, 6);
  for (int i = 0; i < 1500; ++i) {
    const double along = i * 0.7;
    // The order of the draws matters: x takes the first and y the second, which braces guarantee
    // from left to right.
    corridor.push_back({along + across(random), 80 * std::sin(along / 60) + across(random), 1});
  }
  const TinCollection network = TriangulatePoints(corridor);
  const test::NetworkShape shape = test::Inspect(network);
  EXPECT_THAT(shape.faults, IsEmpty());
  EXPECT_EQ(shape.outlines, 1);
  EXPECT_THAT(test::MissingVertices(network, corridor), IsEmpty());

  PointList clusters;
  // Heaps half a unit wide and about a thousand apart, so triangles between them are extremely
  // thin beside those within a heap.
  for (const PointCoords& centre : {PointCoords{0, 0}, PointCoords{1000, 0}, PointCoords{0, 900}}) {
    for (const PointCoords& p : test::RandomPoints(300, 0.5, 4, centre)) clusters.push_back(p);
  }
  const TinCollection tight = TriangulatePoints(clusters);
  EXPECT_THAT(test::Inspect(tight).faults, IsEmpty());
  EXPECT_THAT(test::MissingVertices(tight, clusters), IsEmpty());
}

}  // namespace
}  // namespace geoplanix
