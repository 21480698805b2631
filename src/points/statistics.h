// What a set of survey points spans.
#pragma once

#include <span>

#include "geometry/box.h"

namespace geoplanix {

struct PointStatistics {
  std::size_t count = 0;
  Box extent;
  PointCoords lowest;   ///< The first of the lowest points.
  PointCoords highest;  ///< The first of the highest points.
};

/// Needs at least one point.
PointStatistics SummarizePoints(std::span<const PointCoords> points);

}  // namespace geoplanix
