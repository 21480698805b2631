#include "surface/elevation_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/intersections.h"
#include "geometry/predicates.h"
#include "geometry/spatial_index.h"
#include "geometry/tolerances.h"

namespace geoplanix {
namespace {

/// Where `PointInTriangle` may find a point. A point within its tolerance of an edge's line has
/// each barycentric coordinate above -k, k the tolerance over twice the area, so it lies in the
/// triangle scaled by 1 + 3k about its centroid: on a sliver that reaches well beyond the tips.
/// k is doubled for the rounding of the cross products.
Box ReachOf(const TriangleCoords& t) {
  const double twice_area = std::abs(PlanCross(t[0], t[1], t[2]));
  // Thinner than the rounding: the whole plane, as far as it can be searched.
  if (twice_area == 0) return {-1e300, -1e300, 1e300, 1e300};
  const double scale = 1 + 3 * (2 * tolerance::kPointOnLine / twice_area);
  const PointCoords centroid{(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
  Box reach;
  for (const PointCoords& v : t) {
    reach.Add(PointCoords{centroid.x + scale * (v.x - centroid.x),
                          centroid.y + scale * (v.y - centroid.y)});
  }
  reach.Add(Box::Around(t));
  return reach;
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
