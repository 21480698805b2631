// Where two surfaces, known by their elevations at the corners of a ring, meet on its edges.
#pragma once

#include <span>

#include "geometry/coords.h"

namespace geoplanix {

/// The ring of `first` (a polygon without its closing repeat, with elevations on the first
/// surface) with a point added on every edge along which the first surface changes from above
/// the second to below it, or back. `second` holds the same corners on the second surface. An
/// added point lies between the ends of its edge, at the elevation where the surfaces meet.
///
/// Where the surfaces cross the ring, it starts at a point where they meet, so that a fan from
/// its first point never has a triangle on both sides of the meeting line: at the first point
/// added on an edge other than the closing one, or else at the first point where they meet.
PointList InsertZeroCrossings(std::span<const PointCoords> first,
                              std::span<const PointCoords> second);

}  // namespace geoplanix
