/*
 * Checks that a search without bounds visits each index of a PointGrid exactly once, even when the
 * extent of the points is too large for its area to be a finite double.
 */
#include "tin/point_grid.h"

#include <gmock/gmock.h>

#include <limits>
#include <set>

namespace geoplanix {
namespace {

TEST(PointGrid, AnUnboundedSearchOverPointsWhoseAreaOverflowsVisitsEachPointOnce) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // At 1.2e154 both sides of the extent are finite, yet 2.4e154 * 1.2e154 is about 2.9e308, past
  // the largest double.
  for (const double far : {1.0, 1.2e154, 1e300}) {
    const PointList points = {{far, 0}, {-far, 0}, {0, far}, {10, 10}};
    const PointGrid grid(points);
    std::multiset<std::uint32_t> visited;
    // Every point lies above y = -1e300.
    const PointGrid::HalfPlane half{.a = {0, 0}, .b = {1, 0}, .side = 1, .slack = -1e300};
    grid.Search({-kInfinity, -kInfinity, kInfinity, kInfinity}, half,
                [&](std::uint32_t n, double, double) { visited.insert(n); });
    EXPECT_EQ(visited, (std::multiset<std::uint32_t>{0, 1, 2, 3})) << far;
  }
}

}  // namespace
}  // namespace geoplanix
