/*
 * Narrows the points by the boundary's extent through the index, then tests each one left against
 * the polygon itself.
 */
#include "points/boundaries.h"

#include "geometry/polygon.h"

namespace geoplanix {

std::vector<std::uint32_t> PointSet::Inside(PointList boundary) const {
  const Polygon polygon(std::move(boundary));
  std::vector<std::uint32_t> inside = index_.Meeting(polygon.Extent());
  std::erase_if(inside, [&](std::uint32_t i) { return !polygon.Contains(points_[i]); });
  return inside;
}

}  // namespace geoplanix
