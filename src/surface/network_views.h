// What the surface commands compute from single triangles.
#pragma once

#include <optional>

#include "geometry/coords.h"

namespace geoplanix {

/// How to look at faces and solids once they are drawn.
inline constexpr const char* kShadeHint =
    "命令：请使用‘着色’命令->选‘平面着色’或‘体着色’来观看三维效果";

/// The sloped area. Nearly collinear corners give 0, not a negative root.
double SurfaceArea(const TriangleCoords& triangle);

/// Where a sweep segment crosses a triangle, at the triangle's elevations: none unless it passes
/// through it. Through a corner, the corner comes second.
std::optional<EdgeCoords> SweepTriangleCrossing(const TriangleCoords& triangle,
                                                const PointCoords& from, const PointCoords& to);

/// Colour bands over a range of mean elevations: `first` plus the band of a mean.
struct ElevationBands {
  double lowest = 0;
  double step = 1;
  int first = 0;

  /// The range cut into whole units, `parts` of them as near as may be, at least one unit each.
  static ElevationBands Over(double lowest, double highest, double parts, int first);

  int ColorOf(double mean) const;
};

}  // namespace geoplanix
