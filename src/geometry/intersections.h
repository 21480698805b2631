// Where segments, points and triangles meet in plan, with the elevations there.
#pragma once

#include <optional>

#include "geometry/coords.h"

namespace geoplanix {

/// Where two segments meet, ends included, at the elevation of the second. None when parallel.
std::optional<PointCoords> SegmentIntersect(const PointCoords& a1, const PointCoords& a2,
                                            const PointCoords& b1, const PointCoords& b2);

/// Where two segments cross in their interiors, at elevation 0. None when nearly parallel.
std::optional<PointCoords> SegmentIntersectStrict(const PointCoords& a1, const PointCoords& a2,
                                                  const PointCoords& b1, const PointCoords& b2);

/// Two of these mean that a segment passes through a triangle.
using CrossingPointList = PointList;

/// The distinct points where a segment meets the edges AB, BC and AC, in that order, each at the
/// edge's elevation. None when an edge lies on the segment's line.
CrossingPointList SegmentTriangleCrossings(const PointCoords& s1, const PointCoords& s2,
                                           const TriangleCoords& triangle);

/// True when `p` lies in the triangle, or on its outline within the tolerance.
bool PointInTriangle(const PointCoords& p, const TriangleCoords& triangle);

/// The elevation of the triangle's plane at `p`; 0 when the triangle has no area in plan.
double PlaneElevation(const PointCoords& p, const TriangleCoords& triangle);

}  // namespace geoplanix
