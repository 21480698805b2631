// Making a segment between two vertices an edge of a network by swapping diagonals.
#pragma once

#include <optional>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// The positions, in order, of the triangles that the segment passes through: those that it meets
/// at two distinct points of their outline by `SegmentTriangleCrossings`.
std::vector<std::size_t> CrossedTriangles(const PointCoords& s1, const PointCoords& s2,
                                          const TinCollection& network);

/// Makes the segment from `s1` to `s2` a chain of edges of `network`, through the vertices that
/// lie on it, by swapping the diagonals of the triangles that it passes through; no vertex is
/// added and every triangle keeps its place. First by passes over the crossed triangles: in each,
/// every crossed triangle in network order swaps with each crossed neighbour, in order, whose
/// crossing points meet its own, until none is crossed. Where those passes would stall, come
/// round again or leave the segment no chain of edges, the swaps are made instead one crossed
/// edge at a time, from the network as it was, along the strip of triangles about the segment,
/// which always ends. The ends are the network's vertices at `s1` and `s2` by `SamePoint`. Returns
/// the positions of the triangles that changed, in ascending order; none, and the network as it
/// was, when the segment cannot become edges: an end is no vertex, or the segment leaves the
/// network.
std::optional<std::vector<std::size_t>> ForceEdgeBySwaps(const PointCoords& s1,
                                                         const PointCoords& s2,
                                                         TinCollection& network);

}  // namespace geoplanix
