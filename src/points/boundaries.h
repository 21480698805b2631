// Survey points inside boundaries.
#pragma once

#include <vector>

#include "geometry/spatial_index.h"

namespace geoplanix {

/// Points prepared for the question which of them lie inside a boundary.
class PointSet {
 public:
  explicit PointSet(PointList points)
      : points_(std::move(points)), index_(SpatialIndex::Of(points_)) {}

  const PointList& Points() const { return points_; }

  /// The positions of the points that `boundary` winds about, in ascending order. An open
  /// boundary is closed by its chord.
  std::vector<std::uint32_t> Inside(PointList boundary) const;

 private:
  PointList points_;
  SpatialIndex index_;
};

}  // namespace geoplanix
