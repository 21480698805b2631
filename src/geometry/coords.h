#pragma once

#include <array>
#include <vector>

namespace geoplanix {

/// A point in drawing units: x runs east, y north, and z is the elevation.
struct PointCoords {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const PointCoords&, const PointCoords&) = default;
};

/// Points in order. A closed outline repeats its first point as its last.
using PointList = std::vector<PointCoords>;

using EdgeCoords = std::array<PointCoords, 2>;

/// The vertices A, B and C, clockwise or counter-clockwise.
using TriangleCoords = std::array<PointCoords, 3>;

/// A triangle network. Neighbours are known only by the coordinates that they share.
using TinCollection = std::vector<TriangleCoords>;

/// True when the two points are exactly one in plan.
inline bool EqualInPlan(const PointCoords& p, const PointCoords& q) {
  return p.x == q.x && p.y == q.y;
}

/// The point at `t` of the way from `a` to `b`, elevation included.
inline PointCoords Interpolate(const PointCoords& a, const PointCoords& b, double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

/// Twice the plan area of a, b, c: positive when they run counter-clockwise. Rounded; where the
/// sign decides topology, use `Orientation`.
inline double PlanCross(const PointCoords& a, const PointCoords& b, const PointCoords& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline PointCoords Centroid(const TriangleCoords& triangle) {
  const auto& [a, b, c] = triangle;
  return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
}

}  // namespace geoplanix
