// Reshaping a network as a whole: clipping by a polygon, and the part joined to an edge.
#pragma once

#include <optional>
#include <utility>

#include "geometry/coords.h"

namespace geoplanix {

/// Takes out, keeping the order of the rest, the triangles whose centroid lies inside the closed
/// `polygon` by `PointInPolygon`.
void RemoveTrianglesInPolygon(TinCollection& network, const PointList& polygon);

/// Keeps, in their order, only the triangles whose centroid lies inside the closed `polygon`.
void KeepTrianglesInPolygon(TinCollection& network, const PointList& polygon);

/// The point of `first` and the point of `second` that lie closest together in plan; of equal
/// distances, the pair with the lower position in `first`, then in `second`. None when a list is
/// empty or no pair lies less than 999999999 apart.
std::optional<std::pair<PointCoords, PointCoords>> ClosestPointPair(const PointList& first,
                                                                    const PointList& second);

/// Keeps only the triangles joined, edge to edge by `SameEdge`, to the edge p-q: first those that
/// have it, or, when none has, those that the segment p-q passes through, in network order; then,
/// breadth first, the neighbours of each, in network order. Empty when nothing has or meets the
/// edge.
void NetworkComponentAtEdge(TinCollection& network, const PointCoords& p, const PointCoords& q);

}  // namespace geoplanix
