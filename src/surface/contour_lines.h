// Contours as the drawing holds them: 3D, 2D or lightweight polylines.
#pragma once

#include <optional>

#include "acad/entities.h"

namespace geoplanix {

/// Takes polylines of every kind, and meshes with them.
inline constexpr const char* kContourType = "*polyline";

/// The elevation of a contour: its first vertex's for a 3D polyline, and its own for a flat one.
/// None for a mesh, which is no contour.
std::optional<double> ContourElevation(const acad::Entities& drawing, acad::ObjectId entity);

}  // namespace geoplanix
