#include "surface/network_views.h"

#include <algorithm>
#include <cmath>

#include "geometry/intersections.h"

namespace geoplanix {
namespace {

double SpaceDistance(const PointCoords& a, const PointCoords& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

}  // namespace

double SurfaceArea(const TriangleCoords& t) {
  // Heron's formula with the sides in falling order, which keeps its precision for slivers.
  std::array<double, 3> s = {SpaceDistance(t[0], t[1]), SpaceDistance(t[1], t[2]),
                             SpaceDistance(t[2], t[0])};
  std::ranges::sort(s, std::greater());
  const auto [a, b, c] = s;
  const double product = (a + (b + c)) * (c - (a - b)) * (c + (a - b)) * (a + (b - c));
  return product > 0 ? std::sqrt(product) / 4 : 0;
}

std::optional<EdgeCoords> SweepTriangleCrossing(const TriangleCoords& triangle,
                                                const PointCoords& from, const PointCoords& to) {
  const auto& [v1, v2, v3] = triangle;
  const auto t = SegmentIntersect(from, to, v1, v2);
  const auto q1 = SegmentIntersect(from, to, v2, v3);
  const auto q2 = SegmentIntersect(from, to, v3, v1);
  const int count = t.has_value() + q1.has_value() + q2.has_value();
  if (count == 2) {
    if (!q1) return EdgeCoords{*t, *q2};
    if (!q2) return EdgeCoords{*q1, *t};
    return EdgeCoords{*q1, *q2};
  }
  if (count != 3) return std::nullopt;
  // Through a corner and across the opposite edge.
  if (EqualInPlan(*t, *q1)) return EdgeCoords{*q2, *q1};
  if (EqualInPlan(*t, *q2)) return EdgeCoords{*q1, *q2};
  if (EqualInPlan(*q1, *q2)) return EdgeCoords{*t, *q2};
  return std::nullopt;
}

ElevationBands ElevationBands::Over(double lowest, double highest, double parts, int first) {
  const double step = std::floor((highest - lowest) / parts);
  return {lowest, step >= 1 ? step : 1, first};
}

int ElevationBands::ColorOf(double mean) const {
  const double band = std::floor((mean - lowest) / step);
  // Bands lie from 0 to `parts` for means in the range; the clamp only guards the colour.
  return first + static_cast<int>(std::clamp(band, 0.0, 100.0));
}

}  // namespace geoplanix
