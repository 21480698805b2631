// Stations along a centreline, and the cross-section lines through them.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "sections/profile.h"

namespace geoplanix {

/// A straight piece of the centreline, with chainages at its ends.
struct CentrelineSegment {
  LineSegment line;
  double direction = 0;  ///< Degrees counter-clockwise from +x; 0 for a piece of no length.
};

/// The chords between consecutive `vertices`, the first starting at chainage `start`.
std::vector<CentrelineSegment> CentrelineSegments(std::span<const PointCoords> vertices,
                                                  double start);

struct Station {
  double chainage = 0;
  std::size_t segment = 0;  ///< The segment that carries it.
};

/// The stations `start`, `start + interval`, ... up to `end`, then one just before `end`. A
/// chainage on a vertex belongs to the segment that ends there; one beyond the chords is dropped.
/// Throws when `interval` is too small to move the chainage on.
std::vector<Station> StationWalk(std::span<const CentrelineSegment> segments, double start,
                                 double interval, double end);

/// How many stations that walk makes at most, to be checked before walking.
double StationCount(double start, double interval, double end);

struct StationPoint {
  PointCoords at;
  double direction = 0;
};

StationPoint StationOnCentreline(const CentrelineSegment& segment, double chainage);

/// The left end, the station, and the right end, at elevation 0.
using SectionLine = std::array<PointCoords, 3>;

SectionLine SectionLineAt(const StationPoint& station, double left_width, double right_width);

struct Widths {
  double left = 0;
  double right = 0;
};

/// How far the `boundary`, a closed outline without its first vertex repeated, lies from the
/// station on each side, looking no further than `reach`: the nearest crossing on the left and
/// the nearest on the right, or 0 on a side without one.
Widths BoundaryWidths(const StationPoint& station, std::span<const PointCoords> boundary,
                      double reach);

}  // namespace geoplanix
