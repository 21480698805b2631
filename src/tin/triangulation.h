// The terrain model builder: growth from a seed triangle at the first point, breadth first, each
// open edge taking the point beyond it that sees it under the largest angle.
#pragma once

#include <cstdint>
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

/// What a growth cost, in candidates weighed: points met by the searches, and triangles and fans
/// met by the overlap tests.
struct GrowthCost {
  std::int64_t total = 0;
  std::int64_t most_for_one_edge = 0;
  /// True when the growth needed more than any table of real ground does, as where thousands of
  /// points on one circle or nearly on one line tie within rounding for many edges, or would
  /// leave out a point on the outline between two others: then the triangles are those of the
  /// exact Delaunay triangulation, breadth first from point 0.
  bool delaunay = false;
};

struct GrownTriangles {
  std::vector<DianTriangle> triangles;
  GrowthCost cost;
};

/// Candidates that any growth may weigh, beyond a share for each triangle made.
inline constexpr std::int64_t kGrowthAllowance = 1 << 20;

/// `GrowTriangles`, with what it cost; a smaller `allowance` falls back on the Delaunay
/// triangles sooner, one far below 0 at once.
GrownTriangles GrowTrianglesAtCost(std::span<const PointCoords> points,
                                   std::int64_t allowance = kGrowthAllowance);

/// The same triangles as coordinates, with the elevations of the points.
TinCollection TriangulatePoints(std::span<const PointCoords> points);

TriangleCoords CoordsOf(const DianTriangle& triangle, std::span<const PointCoords> points);

}  // namespace geoplanix
