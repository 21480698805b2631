/*
 * Gathers the extent and the extreme points in one pass seeded from points[0]; strict comparisons
 * let the earlier point win a tie.
 */
#include "points/statistics.h"

namespace geoplanix {

PointStatistics SummarizePoints(std::span<const PointCoords> points) {
  PointStatistics summary{.count = points.size(), .lowest = points[0], .highest = points[0]};
  for (const PointCoords& p : points) {
    summary.extent.Add(p);
    if (p.z < summary.lowest.z) summary.lowest = p;
    if (p.z > summary.highest.z) summary.highest = p;
  }
  return summary;
}

}  // namespace geoplanix
