// Survey points inside boundaries.
#pragma once

#include <span>
#include <vector>

#include "acad/entities.h"
#include "geometry/coords.h"

namespace geoplanix {

/// The positions in `points` of those that `boundary` winds about, in ascending order. An open
/// boundary is closed by its chord.
std::vector<std::size_t> PointsInside(std::span<const PointCoords> points, PointList boundary);

/// The survey points of model space, in its order, that a command may touch.
struct SurveyPointEntities {
  std::vector<acad::ObjectId> ids;
  PointList points;
};

/// The entities of the present survey point kind, of any letter case, on layers that are on,
/// thawed and unlocked.
SurveyPointEntities AccessibleSurveyPoints();

}  // namespace geoplanix
