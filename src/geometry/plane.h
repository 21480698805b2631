// Distances, angles and circles in plan. No function here reads an elevation.
#pragma once

#include <cmath>
#include <optional>

#include "geometry/coords.h"

namespace geoplanix {

/// Pi as the design tables have it. Every conversion between degrees and radians uses this value,
/// so that results agree with those tables to the last digit.
inline constexpr double kTablePi = 3.141592654;

constexpr double ToRadians(double degrees) { return degrees * kTablePi / 180; }
constexpr double ToDegrees(double radians) { return radians * 180 / kTablePi; }

inline double SquaredPlanDistance(const PointCoords& a, const PointCoords& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

inline double PlanDistance(const PointCoords& a, const PointCoords& b) {
  return std::sqrt(SquaredPlanDistance(a, b));
}

/// The plan distance from `p` to the nearest point of the segment from `a` to `b`.
double DistanceToSegment(const PointCoords& p, const PointCoords& a, const PointCoords& b);

/// The angle at `r` between the directions to `p` and to `q`, in radians from 0 to pi. It is 0
/// when `r` all but coincides with one of them, or sees both in one direction.
double AngleAtVertex(const PointCoords& p, const PointCoords& q, const PointCoords& r);

struct Polar {
  double distance = 0;
  double direction = 0;  ///< Degrees from 0 to 360, from the first axis towards the second.
};

/// A coordinate difference: (east, north) in the drawing, (north, east) for an azimuth.
struct Components {
  double first = 0;
  double second = 0;
};

Polar DistanceAndDirection(double first, double second);

/// The inverse of `DistanceAndDirection`.
Components PolarOffset(double distance, double direction);

struct Circle {
  PointCoords centre;
  double radius = 0;
};

/// The circle through three points; none when they lie on one line.
std::optional<Circle> Circumcircle(const PointCoords& p, const PointCoords& q,
                                   const PointCoords& r);

struct LinePosition {
  double along = 0;   ///< From the start to the foot of the perpendicular; negative behind it.
  double offset = 0;  ///< Positive on the left.
};

/// Where `point` lies as seen along the unbounded line from `start` through `end`.
LinePosition ToLineFrame(const PointCoords& start, const PointCoords& end,
                         const PointCoords& point);

}  // namespace geoplanix
