/*
 * Reads a contour's elevation off its first vertex for every kind of polyline; one without
 * vertices gives 0, not none.
 */
#include "surface/contour_lines.h"

namespace geoplanix {

std::optional<double> ContourElevation(const acad::Entities& drawing, acad::ObjectId entity) {
  switch (drawing.Kind(entity)) {
    case acad::EntityKind::kPolyline3d:
    case acad::EntityKind::kPolyline2d:
    case acad::EntityKind::kLightweightPolyline: {
      const auto vertices = drawing.Coordinates(entity);
      return vertices.empty() ? 0 : vertices[0].z;
    }
    default: return std::nullopt;
  }
}

}  // namespace geoplanix
