// Tests that are never wrong by rounding. They look at x and y only.
#pragma once

#include <cmath>

#include "geometry/box.h"
#include "geometry/coords.h"

namespace geoplanix {

/// `Orientation` and `InCircle` worked out exactly, which is slow: for when the plain formula
/// comes within its rounding of 0.
int ExactOrientation(const PointCoords& a, const PointCoords& b, const PointCoords& c);
int ExactInCircle(const PointCoords& a, const PointCoords& b, const PointCoords& c,
                  const PointCoords& d);

/// +1 when `c` lies left of the line from `a` to `b`, -1 when right, 0 when on it.
inline int Orientation(const PointCoords& a, const PointCoords& b, const PointCoords& c) {
  // The plain formula's rounding is within this, relative to the size of its terms.
  constexpr double kRounding = 4e-16;
  const double left = (b.x - a.x) * (c.y - a.y);
  const double right = (b.y - a.y) * (c.x - a.x);
  const double cross = left - right;
  if (std::abs(cross) > kRounding * (std::abs(left) + std::abs(right))) return cross > 0 ? 1 : -1;
  return ExactOrientation(a, b, c);
}

/// For a, b, c counter-clockwise: +1 when `d` lies inside their circle, -1 when outside, 0 when
/// on it. Clockwise points turn the sign.
inline int InCircle(const PointCoords& a, const PointCoords& b, const PointCoords& c,
                    const PointCoords& d) {
  constexpr double kRounding = 1.2e-15;
  double determinant = 0;
  double size = 0;
  const auto add_term = [&](const PointCoords& p, const PointCoords& q, const PointCoords& r) {
    const double lift = (p.x - d.x) * (p.x - d.x) + (p.y - d.y) * (p.y - d.y);
    const double left = (q.x - d.x) * (r.y - d.y);
    const double right = (q.y - d.y) * (r.x - d.x);
    determinant += lift * (left - right);
    size += lift * (std::abs(left) + std::abs(right));
  };
  add_term(a, b, c);
  add_term(b, c, a);
  add_term(c, a, b);
  if (std::abs(determinant) > kRounding * size) return determinant > 0 ? 1 : -1;
  return ExactInCircle(a, b, c, d);
}

/// True when the segments have a point in common, ends included. Either may be a single point.
bool SegmentsMeet(const PointCoords& a1, const PointCoords& a2, const PointCoords& b1,
                  const PointCoords& b2);

/// True when some point of the segment lies in `box`.
bool SegmentMeetsBox(const PointCoords& a, const PointCoords& b, const Box& box);

}  // namespace geoplanix
