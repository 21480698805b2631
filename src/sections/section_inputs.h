// What the section commands read from the drawing, and the warnings they share.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "acad/entities.h"
#include "geometry/box.h"
#include "sections/contour_sampling.h"

namespace geoplanix {

/// Asks until a lightweight polyline is picked. None when the user gives up.
std::optional<acad::ObjectId> PickPolyline(std::string_view prompt);

/// Its stored vertices at elevation 0, without repeating the first.
PointList PolylineVertices(acad::ObjectId polyline);

/// The 3D, 2D and lightweight polylines on view that reach into `area`, but for `left_out`.
ContourMap ReadContours(const Box& area, std::span<const acad::ObjectId> left_out = {});

/// The survey points of the present kind, all or only those on view, as the drawing lists them.
PointList ReadAllSurveyPoints(bool on_view_only);

/// The contour sampler's warning when a line crosses no contour.
void WarnNoContourCrossed();

/// The point sampler's warning when a line's start has no elevation.
void WarnNoStartElevation();

/// The warning when the drawing has no survey point of the present kind.
void WarnNoSurveyPoints();

}  // namespace geoplanix
