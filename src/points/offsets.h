// Signed offsets of points from a structure line, such as a set-out building outline.
#pragma once

#include "geometry/plane.h"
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
  /// A segment with its frame, as `ToLineFrame` turns it.
  struct Segment {
    PointCoords start;
    double cosine = 0;
    double sine = 0;
    double length = 0;

    LinePosition Frame(const PointCoords& p) const {
      const double dx = p.x - start.x;
      const double dy = p.y - start.y;
      return {dx * cosine + dy * sine, -dx * sine + dy * cosine};
    }
  };

  /// Folds the offset of `p` from segment `i` into the best so far.
  void Consider(std::size_t i, const PointCoords& p, double& best, double& best_size) const;

  std::vector<Segment> segments_;
  double longest_ = 0;
  SpatialIndex index_;  ///< Empty for a line so short that a scan is quicker.
};

}  // namespace geoplanix
