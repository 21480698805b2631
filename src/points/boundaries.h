// Survey points inside boundaries.
#pragma once

#include <span>
#include <vector>

#include "acad/entities.h"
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

/// The survey points of model space, in its order, that a command may touch.
struct SurveyPointEntities {
  std::vector<acad::ObjectId> ids;
  PointList points;
};

/// The entities of the present survey point kind, of any letter case, on layers that are on,
/// thawed and unlocked.
SurveyPointEntities AccessibleSurveyPoints();

}  // namespace geoplanix
