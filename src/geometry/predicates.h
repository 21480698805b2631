// Tests that are never wrong by rounding. They look at x and y only.
#pragma once

#include "geometry/box.h"
#include "geometry/coords.h"

namespace geoplanix {

/// +1 when `c` lies left of the line from `a` to `b`, -1 when right, 0 when on it.
int Orientation(const PointCoords& a, const PointCoords& b, const PointCoords& c);

/// For a, b, c counter-clockwise: +1 when `d` lies inside their circle, -1 when outside, 0 when
/// on it. Clockwise points turn the sign.
int InCircle(const PointCoords& a, const PointCoords& b, const PointCoords& c,
             const PointCoords& d);

/// True when the segments have a point in common, ends included. Either may be a single point.
bool SegmentsMeet(const PointCoords& a1, const PointCoords& a2, const PointCoords& b1,
                  const PointCoords& b2);

/// True when some point of the segment lies in `box`.
bool SegmentMeetsBox(const PointCoords& a, const PointCoords& b, const Box& box);

}  // namespace geoplanix
