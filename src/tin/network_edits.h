// Edits of a network in memory, as the editing commands make them.
#pragma once

#include <optional>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// The position of the last triangle that holds `p` strictly inside, or, for a triangle without
/// area, on its line. None when no triangle does; so also for a point on an edge.
std::optional<std::size_t> ContainingTriangle(const TinCollection& network, const PointCoords& p);

/// Splits the triangle at `position` into three meeting at `p`, appended at the end, and makes
/// the edges about them Delaunay again.
void InsertVertex(TinCollection& network, std::size_t position, const PointCoords& p);

/// What an edit changes: the positions of the triangles taken out, and those put in.
struct NetworkChange {
  std::vector<std::size_t> removed;
  TinCollection added;
};

/// What `InsertVertex` would change.
NetworkChange VertexInsertion(TinCollection network, std::size_t position, const PointCoords& p);

/// Triangles that tile the closed `outline` exactly, its vertices and no others: those of the
/// builder whose centroids lie inside, where they tile it, and otherwise ears cut from the
/// outline with their diagonals flipped towards the empty-circle rule.
TinCollection FillHole(const PointList& outline);

/// What deleting the vertex `p` changes among `around`, the triangles whose outlines pass through
/// it. Those that have `p` as a corner fall into fans, and each fan's hole is tiled by its own
/// corners: all of them about a closed fan; about an open one, where `p` lay on the outline or
/// on another triangle's edge, those beyond the straight chords that join its corners nearest to
/// `p`, so that nothing outside the fan is covered. Where no triangle has `p` as a corner, all of
/// `around` is rebuilt from its outline; nothing changes where that cannot be done exactly.
NetworkChange VertexDeletion(const TinCollection& around, const PointCoords& p);

/// The positions of `crossed`, and of `changed` where there are any, in ascending order.
std::vector<std::size_t> WithChanged(std::vector<std::size_t> crossed,
                                     const std::optional<std::vector<std::size_t>>& changed);

/// Makes the segment p-q a chain of edges of `network` by swapping diagonals. The triangles that
/// it passed through, and any other that changed, then come at the end in their order, also where
/// nothing could be swapped, as a single crossed triangle. False where it cannot be forced or
/// already is an edge; the triangles are then as they were, though perhaps in another order.
bool InsertBreakline(TinCollection& network, const PointCoords& p, const PointCoords& q);

/// The triangles that fill the gap between two networks that do not touch, given by their
/// outlines, joined to the closest pair of outline points; none when there is no such gap.
TinCollection GapBetween(const PointList& first, const PointList& second);

}  // namespace geoplanix
