// Profiles from survey points: the elevation at a place is the inverse-square-distance mean of
// the nearest survey points in a small square around it.
#pragma once

#include <span>

#include "geometry/spatial_index.h"
#include "sections/profile.h"

namespace geoplanix {

/// The survey points of a drawing, prepared for many questions.
class SurveyPointField {
 public:
  /// In the order in which the drawing lists them, which decides between equally near points.
  explicit SurveyPointField(PointList points);

  /// The mean elevation of the six nearest survey points that lie strictly inside a square about
  /// (x, y) turned by `direction` degrees, its corners 0.707 |q| from the centre, each weighted by
  /// the inverse square of its plan distance. A point at (x, y) itself gives its own elevation.
  /// 0 when the square holds no survey point.
  double ElevationAt(double x, double y, double direction, double q) const;

 private:
  PointList points_;
  SpatialIndex index_;
};

/// Samples `line` every `spacing` along each of its segments, counting afresh from each vertex,
/// and at every vertex. A place without elevation takes that of the sample before it. Empty when
/// the line's start has none. `spacing` must be positive.
Profile SampleLineFromPoints(std::span<const PointCoords> line, double spacing, double q,
                             const SurveyPointField& field);

/// How many samples that makes at most, to be checked before sampling.
double SampleCount(std::span<const PointCoords> line, double spacing);

/// The plan extent of survey points, which starts from the largest plausible minima and from
/// maxima of 0.
Box SurveyExtent(std::span<const PointCoords> points);

/// The plan area of that extent per point, as the window parameter of `ElevationAt`.
double WindowParameter(std::span<const PointCoords> points);

}  // namespace geoplanix
