// A regular mesh over survey points, its elevations weighted from the nearest points.
#pragma once

#include <functional>

#include "geometry/coords.h"

namespace geoplanix {

struct MeshGrid {
  int rows = 0;        ///< Along y, from the lowest.
  int columns = 0;     ///< Along x, from the lowest.
  PointList vertices;  ///< Row by row.
};

/// The rows and columns that a spacing gives: from the points' lowest x and y on, one spacing
/// beyond the highest. Throws when that makes too many vertices.
MeshGrid MeshSize(const PointList& points, double spacing);

/// Fills the vertices of `mesh`, each from up to six points near it, by the inverse square of the
/// distance, with heights above the lowest point stretched by `scale`. A point on a vertex gives
/// it its own elevation. `row_done(row)` is told after each row.
void InterpolateMesh(const PointList& points, double spacing, double scale, MeshGrid& mesh,
                     const std::function<void(int row)>& row_done);

}  // namespace geoplanix
