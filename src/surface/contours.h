// Contour lines of a triangle network.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// The levels k × interval that lie above `lowest` and up to `highest`, by their k.
struct LevelRange {
  std::int64_t first = 1;
  std::int64_t last = 0;  ///< Below `first` when there is none.
  double interval = 1;

  std::int64_t Count() const { return last < first ? 0 : last - first + 1; }
  double Level(std::int64_t k) const { return static_cast<double>(k) * interval; }
};

/// Throws when there would be too many levels.
LevelRange ContourLevels(double lowest, double highest, double interval);

/// The pieces that `TraceContours` will make, one for each level that a triangle crosses, counted
/// without making them. No line has more than twice as many vertices as pieces.
double ContourPieceCount(const TinCollection& network, const LevelRange& levels);

/// True for every fifth level, counted from 0: the lines drawn heavier.
bool IsIndexLevel(double level, double interval);

/// Where a triangle meets a level, both ends at that elevation.
struct LevelPiece {
  PointCoords from;
  PointCoords to;
};

/// None when the triangle lies flat on the level, or misses it. A crossing on an edge is the
/// same, to the last bit, for both triangles of the edge.
std::optional<LevelPiece> TriangleLevelCrossing(const TriangleCoords& triangle, double level);

struct ContourLine {
  std::int64_t k = 0;  ///< The level's number in its `LevelRange`.
  PointList vertices;  ///< A ring repeats its first vertex as its last.
  bool ring = false;
};

/// The lines of all levels, level by level from the lowest. The pieces of one level are joined
/// end to end in the order of the triangles: each line starts from the first piece that is left,
/// and grows at its end or its start by the first piece that is left and meets it there.
std::vector<ContourLine> TraceContours(const TinCollection& network, const LevelRange& levels);

}  // namespace geoplanix
