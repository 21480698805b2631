// The terrain model builder: growth from a seed triangle at the first point, breadth first, each
// open edge taking the point beyond it that sees it under the largest angle.
#pragma once

#include <span>
#include <vector>

#include "geometry/coords.h"
#include "tin/dian_triangle.h"

namespace geoplanix {

/// The triangles in the order of growth, each as `yi`, `er`, `san`: its base and its apex. Ties of
/// angle go to the lowest point number unless that triangle would overlap one already made, so
/// triangles never overlap. Every distinct point becomes a vertex and no hole is left, unless
/// all points lie on one line: then the one triangle (0, e, e) stands for them. Points that
/// repeat another in plan, and the higher numbers among them, are left out. Needs 3 points.
std::vector<DianTriangle> GrowTriangles(std::span<const PointCoords> points);

/// The same triangles as coordinates, with the elevations of the points.
TinCollection TriangulatePoints(std::span<const PointCoords> points);

TriangleCoords CoordsOf(const DianTriangle& triangle, std::span<const PointCoords> points);

}  // namespace geoplanix
