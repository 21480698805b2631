// Signed offsets of points from a structure line, such as a set-out building outline.
#pragma once

#include "geometry/spatial_index.h"

namespace geoplanix {

/// The offset of a point that lies beside no segment.
inline constexpr double kNoOffset = 10000;

class StructureLine {
 public:
  /// The segments join the vertices in order, and the last to the first when `closed`.
  StructureLine(PointList vertices, bool closed);

  /// The perpendicular offset, positive on the left, from the segment that is nearest among
  /// those beside which `p` lies (its foot on the segment, ends included); of equal offsets the
  /// earlier segment's. `kNoOffset` when no segment qualifies or none is nearer than that.
  double OffsetOf(const PointCoords& p) const;

 private:
  PointList vertices_;  ///< Segment i runs from vertex i to vertex i + 1.
  double longest_ = 0;
  SpatialIndex segments_;
};

}  // namespace geoplanix
