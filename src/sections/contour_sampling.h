// Profiles from contour lines: every place where the line crosses a contour is a sample.
#pragma once

#include <span>
#include <vector>

#include "geometry/spatial_index.h"
#include "sections/profile.h"

namespace geoplanix {

/// Contour polylines, prepared for the crossings of many lines.
class ContourMap {
 public:
  /// Each contour's vertices carry its elevation; a closed one repeats its first vertex at the
  /// end. The order is that in which the drawing lists them.
  explicit ContourMap(std::vector<PointList> contours);

  bool IsEmpty() const { return segments_.empty(); }

  /// The crossings of `line` with the contours, in ascending distance from its first vertex, with
  /// the line's two ends added and every missing elevation filled in. Empty when the line crosses
  /// no contour. Of two crossings at the very same distance the one found first stays: along the
  /// line, then the contour that the line meets first, then its segments in vertex order.
  Profile Sample(std::span<const PointCoords> line) const;

 private:
  struct Segment {
    PointCoords a;
    PointCoords b;
    std::uint32_t contour;
  };

  std::vector<Segment> segments_;
  SpatialIndex index_;
};

}  // namespace geoplanix
