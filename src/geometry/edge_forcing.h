// Making a segment between two vertices an edge of a network by swapping diagonals.
#pragma once

#include <optional>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// Makes the segment from `s1` to `s2` a chain of edges of `network`, through the vertices that
/// lie on it, by swapping the diagonals of the triangles that it passes through; no vertex is
/// added and every triangle keeps its place. The ends are the network's vertices at `s1` and `s2`
/// by `SamePoint`. Returns the positions of the triangles that changed, in ascending order; none,
/// and the network as it was, when the segment cannot become edges: an end is no vertex, or the
/// segment leaves the network. Always ends.
std::optional<std::vector<std::size_t>> ForceEdgeBySwaps(const PointCoords& s1,
                                                         const PointCoords& s2,
                                                         TinCollection& network);

}  // namespace geoplanix
