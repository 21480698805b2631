// Cut and fill between two surveys of one ground, one pair of triangles at a time.
#pragma once

#include <array>
#include <vector>

#include "geometry/box.h"
#include "geometry/coords.h"

namespace geoplanix {

/// A triangle of one survey, ready to be laid over many of the other.
struct PeriodTriangle {
  TriangleCoords triangle;
  Box extent;
  bool degenerate = false;  ///< Its corners lie on one line in plan: it covers nothing.
};

PeriodTriangle MakePeriodTriangle(const TriangleCoords& triangle);

/// A corner of a piece, with the elevations of both surveys there.
struct PieceCorner {
  double x = 0;
  double y = 0;
  double z1 = 0;  ///< On the first survey's triangle.
  double z2 = 0;  ///< On the second survey's.
};

/// A triangle of the overlap in which the first survey lies wholly above the second (cut) or
/// wholly below it (fill).
struct VolumePiece {
  std::array<PieceCorner, 3> corners;
  double area = 0;  ///< In plan, above 0.
  double m1 = 0;    ///< The mean of the corners' z1.
  double m2 = 0;
  bool cut = false;
  double volume = 0;  ///< Above 0.
};

/// The pieces into which the plan overlap of the two triangles falls: a fan from one of its
/// corners, clockwise, whose first corner lies where the surfaces meet when they cross. Pieces
/// whose mean depth is within 1e-7 of 0 are left out.
std::vector<VolumePiece> OverlayPair(const PeriodTriangle& first, const PeriodTriangle& second);

}  // namespace geoplanix
