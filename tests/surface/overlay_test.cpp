/*
 * Checks the cut and fill between pairs of triangles, from single pairs worked out by hand up to
 * whole networks. Each pair goes through Overlay, and Totals sums the resulting pieces by their
 * cut flag, so that they can be compared with known volumes or with those of test::ClippedVolumes.
 * Cut is where the first surface lies above the second, so the order of the arguments matters. The
 * comparisons are repeated at each of test::kOrigins, because large coordinates leave fewer digits
 * for the differences.
 */
#include "surface/overlay.h"

#include <gmock/gmock.h>

#include <random>

#include "clipping.h"
#include "networks.h"
#include "support/ground.h"

namespace geoplanix {
namespace {

using test::CutAndFill;

// A right triangle with legs of 10 and a plan area of 50. With zb alone raised, its elevation
// depends only on x, which keeps the expected volumes easy to work out.
TriangleCoords Corners(double za, double zb, double zc, const PointCoords& origin = {}) {
  return {{{origin.x, origin.y, za}, {origin.x + 10, origin.y, zb}, {origin.x, origin.y + 10, zc}}};
}

// Piece volumes carry no sign; the cut flag alone decides which total grows. No pieces give zero
// for both.
CutAndFill Totals(const std::vector<VolumePiece>& pieces) {
  CutAndFill totals;
  for (const VolumePiece& piece : pieces) (piece.cut ? totals.cut : totals.fill) += piece.volume;
  return totals;
}

std::vector<VolumePiece> Overlay(const TriangleCoords& first, const TriangleCoords& second) {
  return OverlayPair(MakePeriodTriangle(first), MakePeriodTriangle(second));
}

TEST(OverlayPair, SurfacesThatCrossFallIntoPiecesOnEitherSide) {
  // The first surface is 10 + 0.2 * x and the second is level at 11, so they meet at x = 5. The
  // part beyond, with corners (5,5), (10,0) and (5,0), is cut; the rest is a quadrilateral, which
  // falls into two fill triangles.
  const auto pieces = Overlay(Corners(10, 12, 10), Corners(11, 11, 11));
  ASSERT_EQ(pieces.size(), 3);
  // Each row holds x and y of the first corner, the area, and the sum of the three height
  // differences, positive for cut. The volume is the area times the mean difference: 12.5 * 1 / 3
  // = 4.17 for the first piece. The order of pieces and corners is checked too, so a change in
  // either fails here.
  const std::array<double, 4> expected[] = {{5, 5, 12.5, 1}, {5, 5, 12.5, -1}, {5, 5, 25, -2}};
  const double second_x[] = {10, 5, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pieces[i].corners[0].x, expected[i][0]) << i;
    EXPECT_EQ(pieces[i].corners[0].y, expected[i][1]) << i;
    EXPECT_EQ(pieces[i].corners[1].x, second_x[i]) << i;
    EXPECT_DOUBLE_EQ(pieces[i].area, expected[i][2]) << i;
    EXPECT_EQ(pieces[i].cut, expected[i][3] > 0) << i;
    EXPECT_NEAR(pieces[i].volume, std::abs(expected[i][3]) / 3 * expected[i][2], 1e-12) << i;
  }
}

TEST(OverlayPair, GivesTheExactVolumesOfTwoTriangles) {
  struct Case {
    const char* what;
    TriangleCoords first;
    TriangleCoords second;
    CutAndFill expected;
  };
  // A crossing pair gives 25/6 on the small side. The net volume is 50 * (32/3 - 11) = -50/3,
  // which leaves 25/6 + 50/3 = 125/6 on the other. Pairs that only touch, or where one triangle
  // has no plan area, must give zero.
  const Case cases[] = {
      {"surfaces that cross", Corners(10, 12, 10), Corners(11, 11, 11), {25.0 / 6, 125.0 / 6}},
      {"flat first surface", Corners(10, 10, 10), Corners(9, 11, 9), {125.0 / 6, 25.0 / 6}},
      {"flat second surface", Corners(9, 11, 9), Corners(10, 10, 10), {25.0 / 6, 125.0 / 6}},
      {"one lower everywhere", Corners(10, 12, 11), Corners(9, 9, 9), {50.0 * 2, 0}},
      {"coinciding surfaces", Corners(10, 12, 11), Corners(10, 12, 11), {0, 0}},
      {"inside the other", Corners(0, 0, 0), {{{1, 1, 3}, {4, 1, 3}, {1, 4, 3}}}, {0, 4.5 * 3}},
      {"sharing an edge only", Corners(0, 0, 0), {{{10, 0, 5}, {0, 10, 5}, {10, 10, 5}}}, {0, 0}},
      {"sharing a corner only", Corners(0, 0, 0), {{{10, 0, 5}, {20, 0, 5}, {15, 5, 5}}}, {0, 0}},
      {"collinear in plan", Corners(0, 0, 0), {{{0, 0, 5}, {5, 5, 5}, {10, 10, 5}}}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (const PointCoords& origin : test::kOrigins) {
      auto moved = [&](TriangleCoords t) {
        // Only the plan position moves; elevations stay, so the expected volumes hold at every
        // origin.
        for (PointCoords& p : t) p.x += origin.x, p.y += origin.y;
        return t;
      };
      const CutAndFill totals = Totals(Overlay(moved(c.first), moved(c.second)));
      EXPECT_NEAR(totals.cut, c.expected.cut, 1e-6) << c.what << " at " << origin.x;
      EXPECT_NEAR(totals.fill, c.expected.fill, 1e-6) << c.what << " at " << origin.x;
    }
  }
}

TEST(OverlayPair, AgreesWithExactClippingWhereCornersLieOnEdgesAndOnEachOther) {
  // Small whole coordinates put corners on the other triangle's edges and on its corners.
  std::mt19937 random(15);
  // Both ends are included, which leaves 49 places for six corners, so contacts at corners and
  // edges turn up often.
  std::uniform_int_distribution<int> coordinate(0, 6);
  std::uniform_real_distribution<double> elevation(0, 10);
  const auto triangle = [&](const PointCoords& origin) {
    TriangleCoords t;
    for (PointCoords& p : t) {
      p = {origin.x + coordinate(random), origin.y + coordinate(random), elevation(random)};
    }
    return t;
  };
  for (const PointCoords& origin : test::kOrigins) {
    for (int i = 0; i < 3000; ++i) {
      const TriangleCoords first = triangle(origin);
      const TriangleCoords second = triangle(origin);
      // Random corners may coincide or fall on one line. Such triangles have no plan area and are
      // left out here; the table above has a case for them.
      if (PlanCross(first[0], first[1], first[2]) == 0 ||
          PlanCross(second[0], second[1], second[2]) == 0) {
        continue;
      }
      const CutAndFill ours = Totals(Overlay(first, second));
      const CutAndFill exact = test::ClippedVolumes(first, second);
      // The absolute part is needed for pairs that do not overlap, where the exact volumes, and
      // with them the relative part, are zero.
      const double allowed = 1e-6 * (exact.cut + exact.fill) + 1e-9;
      ASSERT_NEAR(ours.cut, exact.cut, allowed) << i << " at " << origin.x;
      ASSERT_NEAR(ours.fill, exact.fill, allowed) << i << " at " << origin.x;
    }
  }
}

struct Scene {
  const char* what;
  // Both grounds take offsets from the network's origin, not drawing coordinates, so a scene has
  // the same shape at every origin.
  test::Ground first;
  test::Ground second;
  int cells[2];  ///< Of the first and the second network.
  // Gives both networks the same random seed. With equal cell counts their corners then coincide
  // in plan.
  bool same_corners = false;
};

TEST(OverlayPair, AgreesWithExactClippingOverWholeNetworks) {
  const auto hills = [](double e, double n) { return test::HillElevation(e, n); };
  const Scene scenes[] = {
      {"tilted plane through hills",
       hills,
       [](double e, double n) { return 85 + 0.4 * e - 0.05 * n; },
       {9, 11}},
      {"level platform over hills", [](double, double) { return 108.0; }, hills, {7, 12}},
      // The same stakes, of which every third one did not move.
      {"stakes that did not change",
       hills,
       [&](double e, double n) {
         // Bands of 10 across the diagonal: unchanged, 2 lower, 2 higher. On the outline, (30,0)
         // keeps its elevation, (10,0) drops by 2 and (20,0) rises by 2. Triangles thus share
         // corners and edges in space as well as in plan.
         const double phase = std::fmod(e + n, 30);
         return hills(e, n) + (phase < 10 ? 0 : phase < 20 ? -2 : 2);
       },
       {10, 10},
       true},
  };
  for (const Scene& scene : scenes) {
    for (const PointCoords& origin : test::kOrigins) {
      const double side = 100;
      // Dividing the side by the cell count makes both networks cover the same square, and only
      // inner corners are shifted, so the outlines match. The seeds must not be 0, which would
      // switch the shifts off.
      const TinCollection first =
          test::GridNetwork(scene.cells[0], side / scene.cells[0], origin, scene.first, 1);
      const TinCollection second = test::GridNetwork(scene.cells[1], side / scene.cells[1], origin,
                                                     scene.second, scene.same_corners ? 1 : 2);
      CutAndFill ours;
      CutAndFill swapped;
      CutAndFill clipped;
      for (const TriangleCoords& t1 : first) {
        for (const TriangleCoords& t2 : second) {
          const auto pieces = Overlay(t1, t2);
          for (const VolumePiece& piece : pieces) {
            for (const PieceCorner& c : piece.corners) {
              // A piece must lie on one side throughout, not just on average. The slack is for
              // corners on the line where the surfaces meet, whose two elevations may differ by
              // rounding.
              EXPECT_GE((c.z1 - c.z2) * (piece.cut ? 1 : -1), -1e-7) << scene.what;
            }
          }
          const CutAndFill pair = Totals(pieces);
          ours.cut += pair.cut, ours.fill += pair.fill;
          const CutAndFill back = Totals(Overlay(t2, t1));
          swapped.cut += back.cut, swapped.fill += back.fill;
          const CutAndFill exact = test::ClippedVolumes(t1, t2);
          clipped.cut += exact.cut, clipped.fill += exact.fill;
        }
      }
      const double allowed = 1e-6 * (clipped.cut + clipped.fill);
      // Without enough of both cut and fill, the comparisons below could pass on zeros.
      ASSERT_GT(clipped.cut, 1) << scene.what;
      ASSERT_GT(clipped.fill, 1) << scene.what;
      EXPECT_NEAR(ours.cut, clipped.cut, allowed) << scene.what << " at " << origin.x;
      EXPECT_NEAR(ours.fill, clipped.fill, allowed) << scene.what << " at " << origin.x;
      // Exchanging the surfaces turns cut into fill, whichever triangle is passed first.
      EXPECT_NEAR(swapped.cut, ours.fill, allowed) << scene.what << " at " << origin.x;
      EXPECT_NEAR(swapped.fill, ours.cut, allowed) << scene.what << " at " << origin.x;
    }
  }
}

}  // namespace
}  // namespace geoplanix
