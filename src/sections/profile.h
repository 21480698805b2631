// A profile: ground samples along a line in plan, by distance from its start.
#pragma once

#include <span>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// One sample. An elevation of exactly 0 means that none was found.
struct SectionSample {
  double x = 0;
  double y = 0;
  double z = 0;
  double d = 0;  ///< Plan distance along the line, in drawing units.

  friend bool operator==(const SectionSample&, const SectionSample&) = default;
};

/// Samples in ascending distance.
using Profile = std::vector<SectionSample>;

/// One piece of a line, with the distances along the whole line at its two ends.
struct LineSegment {
  PointCoords start;
  double d_start = 0;
  PointCoords end;
  double d_end = 0;
};

/// The pieces between consecutive vertices, the first starting at distance `start`.
std::vector<LineSegment> LineSegments(std::span<const PointCoords> line, double start = 0);

/// Gives the samples before the first elevation, and after the last, that elevation.
void FillEnds(Profile& profile);

/// Fills every elevation that is missing: between the nearest samples that have one, in
/// proportion to distance, and at the ends with the nearest one. A profile without any elevation
/// stays as it is.
void FillMissingElevations(Profile& profile);

}  // namespace geoplanix
