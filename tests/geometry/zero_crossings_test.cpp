/*
 * Tests the insertion of points into a ring where two surfaces over the same outline have equal
 * elevation. Both surfaces come as rings with the same x and y in the same order, and the result
 * is the first ring with the crossings added and turned to start at a meeting point. The table
 * covers a square by cases; the hexagon checks that many crossings each land on the right edge.
 */
#include "geometry/zero_crossings.h"

#include <gmock/gmock.h>

namespace geoplanix {
namespace {

using testing::ElementsAreArray;

const PointList kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

/// The square with these elevations.
PointList Square(std::array<double, 4> z) {
  PointList ring = kSquare;
  for (std::size_t k = 0; k < ring.size(); ++k) ring[k].z = z[k];
  return ring;
}

// `first` and `second` are the elevations of the two surfaces at the corners of kSquare, in its
// order.
struct Case {
  const char* what;
  std::array<double, 4> first;
  std::array<double, 4> second;
  PointList expected;
};

TEST(InsertZeroCrossings, AddsTheMeetingPointsAndStartsAtOne) {
  // In the first case the surfaces differ by -1, 1, 1, -1, so the sign changes on the bottom and
  // top edges. Halfway along the bottom the first surface rises from 10 to 12, which gives (5, 0,
  // 11), and the ring is turned to begin there. Where nothing is inserted and no turn is needed,
  // the first ring comes back as it was.
  const Case cases[] = {
      {"two crossings, turned to the first",
       {10, 12, 12, 10},
       {11, 11, 11, 11},
       {{5, 0, 11}, {10, 0, 12}, {10, 10, 12}, {5, 10, 11}, {0, 10, 10}, {0, 0, 10}}},
      {"one on the closing edge is appended",
       {12, 12, 10, 10},
       {11, 11, 11, 11},
       {{10, 5, 11}, {10, 10, 10}, {0, 10, 10}, {0, 5, 11}, {0, 0, 12}, {10, 0, 12}}},
      // The first surface is level along both crossed edges, as on a finished platform.
      {"level first surface",
       {10, 10, 12, 12},
       {9, 11, 13, 11},
       {{5, 0, 10}, {10, 0, 10}, {10, 10, 12}, {5, 10, 12}, {0, 10, 12}, {0, 0, 10}}},
      {"surfaces apart", {10, 10, 10, 10}, {9, 9, 8, 9}, Square({10, 10, 10, 10})},
      {"surfaces touch at a corner", {10, 11, 11, 11}, {10, 10, 10, 10}, Square({10, 11, 11, 11})},
      // They meet along the diagonal, at two corners; the ring must start at one of them.
      {"meeting through two corners",
       {10, 0, -10, 0},
       {0, 0, 0, 0},
       {{10, 0, 0}, {10, 10, -10}, {0, 10, 0}, {0, 0, 10}}},
      {"through a corner and the closing edge",
       {1, 1, 0, -1},
       {0, 0, 0, 0},
       {{10, 10, 0}, {0, 10, -1}, {0, 5, 0}, {0, 0, 1}, {10, 0, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(InsertZeroCrossings(Square(c.first), Square(c.second)),
                ElementsAreArray(c.expected))
        << c.what;
  }
}

TEST(InsertZeroCrossings, PutsEachCrossingOnItsOwnEdge) {
  PointList first;
  PointList second;
  for (int k = 0; k < 6; ++k) {
    const double angle = k * 3.141592653589793 / 3;
    first.push_back({std::cos(angle) * 10, std::sin(angle) * 10, k % 2 == 0 ? 1.0 : -1.0});
    second.push_back({first.back().x, first.back().y, 0});
  }
  const PointList ring = InsertZeroCrossings(first, second);
  ASSERT_EQ(ring.size(), 12);
  // The heights alternate between 1 and -1, so all six edges are crossed in the middle. The ring
  // starts at the crossing on the first edge: even places hold crossings, and odd places hold the
  // corner that ends the edge, down to corner 0 at place 11.
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(ring[2 * k].z, 0) << k;
    EXPECT_EQ(ring[2 * k + 1], first[(k + 1) % 6]) << k;
    const PointCoords& from = first[k];
    const PointCoords& to = first[(k + 1) % 6];
    EXPECT_NEAR(ring[2 * k].x, (from.x + to.x) / 2, 1e-12);
    EXPECT_NEAR(ring[2 * k].y, (from.y + to.y) / 2, 1e-12);
  }
}

}  // namespace
}  // namespace geoplanix
