#include "surface/elevation_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/intersections.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "geometry/spatial_index.h"
#include "geometry/tolerances.h"

namespace geoplanix {
namespace {

/// Its extent, grown by as far as `PointInTriangle` may find a point outside it.
Box ReachOf(const TriangleCoords& t) {
  const double shortest =
      std::sqrt(std::min({SquaredPlanDistance(t[0], t[1]), SquaredPlanDistance(t[1], t[2]),
                          SquaredPlanDistance(t[2], t[0])}));
  return Box::Around(t).Grown(2 * tolerance::kPointOnLine / shortest);
}

}  // namespace

ElevationCheck CheckElevations(const PointList& points, const TinCollection& network) {
  std::vector<Box> reach;
  reach.reserve(network.size());
  for (const TriangleCoords& t : network) {
    reach.push_back(Orientation(t[0], t[1], t[2]) == 0 ? Box() : ReachOf(t));
  }
  const SpatialIndex index(reach);

  ElevationCheck check;
  double sum = 0;
  double sum_of_squares = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointCoords& p = points[i];
    std::uint32_t holder = std::numeric_limits<std::uint32_t>::max();
    index.ForEachMeeting(Box::Around(p), [&](std::uint32_t t) {
      if (t < holder && PointInTriangle(p, network[t])) holder = t;
    });
    if (holder == std::numeric_limits<std::uint32_t>::max()) continue;
    const double model = PlaneElevation(p, network[holder]);
    const double d = p.z - model;
    sum += d;
    sum_of_squares += d * d;
    if (!check.found.empty()) {
      if (std::abs(d) > std::abs(check.found[check.largest].difference)) {
        check.largest = check.found.size();
      }
      if (std::abs(d) < std::abs(check.found[check.smallest].difference)) {
        check.smallest = check.found.size();
      }
    }
    check.found.push_back({i, model, d});
  }
  if (const auto k = static_cast<double>(check.found.size()); k > 0) {
    check.deviation = std::sqrt(std::max(0.0, (sum_of_squares - sum * sum / k) / k));
  }
  return check;
}

}  // namespace geoplanix
