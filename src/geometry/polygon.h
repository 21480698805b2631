#pragma once

#include <span>

#include "geometry/coords.h"
#include "geometry/spatial_index.h"

namespace geoplanix {

/// True when the closed `outline` winds about `p`. A point on the outline counts as inside on
/// some edges and as outside on others, by the edge's direction.
bool PointInPolygon(const PointCoords& p, std::span<const PointCoords> outline);

/// True when the closed `outline` is strictly convex, in either direction.
bool IsConvexPolygon(std::span<const PointCoords> outline);

/// An outline that is prepared for many questions.
class Polygon {
 public:
  /// An open `outline` is closed by its chord.
  explicit Polygon(PointList outline);

  const Box& Extent() const { return extent_; }

  /// What `PointInPolygon` says, without visiting every edge.
  bool Contains(const PointCoords& p) const;

  /// True when the segment has a point in common with the outline.
  bool OutlineMeets(const PointCoords& a, const PointCoords& b) const;

 private:
  PointList outline_;
  Box extent_;
  SpatialIndex edges_;
};

}  // namespace geoplanix
