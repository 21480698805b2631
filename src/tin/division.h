// Cutting a network along a boundary, so that no triangle crosses it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// Left of a boundary segment, and both pieces of a cut through a vertex.
inline constexpr int kLeftColor = 241;
inline constexpr int kRightColor = 140;

struct Piece {
  TriangleCoords triangle;
  int color = 0;
  std::size_t origin = 0;  ///< The given triangle that it was cut from, or is.
  bool made = false;       ///< Cut from a given triangle.
};

struct Division {
  std::vector<Piece> pieces;     ///< In the order made: the given ones that stay, then new.
  std::vector<std::size_t> cut;  ///< The given triangles that were cut, by position.
};

/// Inserts each vertex of `boundary` that lies inside a triangle, then cuts every triangle that a
/// segment passes through into pieces along it. Each piece lies on the plane of its triangle.
/// Where the boundary meets a vertex, within the kernel's point tolerance, that vertex is the
/// crossing, and the two triangles of an edge share its one crossing: no near copy is made.
Division DivideAlong(std::span<const Piece> given, const PointList& boundary);

}  // namespace geoplanix
