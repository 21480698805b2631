// How well a triangle network fits check points.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

struct CheckedPoint {
  std::size_t index = 0;  ///< Among the check points.
  double model = 0;       ///< The network's elevation there.
  double difference = 0;  ///< The point's own elevation less the model's.
};

struct ElevationCheck {
  /// The points that some triangle holds, in their order.
  std::vector<CheckedPoint> found;
  /// Positions in `found` of the difference farthest from 0 and of the one nearest to it; the
  /// earlier on ties. Meaningful only when something was found.
  std::size_t largest = 0;
  std::size_t smallest = 0;
  /// Of the differences about their mean.
  double deviation = 0;
};

/// Each point is measured in the first triangle that holds it, edges included. Triangles that
/// are degenerate in plan hold nothing.
ElevationCheck CheckElevations(const PointList& points, const TinCollection& network);

}  // namespace geoplanix
