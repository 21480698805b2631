// The real shapes of entities, for selecting and for showing them.
#pragma once

#include <functional>
#include <span>

#include "geometry/box.h"
#include "workbench/drawing/entity.h"

namespace geoplanix::workbench {

/// Takes the coordinates of a block to those of one of its references.
class Placement {
 public:
  Placement(const Reference& reference, const PointCoords& insertion_point);

  PointCoords operator()(const PointCoords& p) const;

 private:
  PointCoords base_;
  PointCoords scale_;
  PointCoords origin_;
  double cosine_ = 1;
  double sine_ = 0;
};

/// A box that holds the entity's shape in plan. Empty for an entity without one.
Box ExtentOf(const Entity& entity);

/// The smooth curve of a spline-fit polyline. Like the frame, a closed one repeats no vertex.
PointList FittedVertices(const Entity& polyline);

/// The length of a line or polyline in space, with its arcs and its closing segment.
double LengthOf(const Entity& entity);

/// About the room that a text takes, counter-clockwise from its start.
std::array<PointCoords, 4> TextCorners(const Text& text, const PointCoords& start);

/// Connected straight pieces, or a single point. A closed path does not repeat its first point.
struct Path {
  std::span<const PointCoords> points;
  bool closed = false;
  /// Texts and hatches cover their inside; anything else is only its lines.
  bool filled = false;
};

/// Calls `visit` for each path of the entity's shape, and of a reference's block. An arc departs
/// from its path by about `tolerance` at most.
void ForEachPath(const Entity& entity, double tolerance,
                 const std::function<void(const Path&)>& visit);

/// Calls `visit(from, to)` for each piece. A single point is a piece of no length.
template <class Visit>
void ForEachSegment(const Path& path, const Visit& visit) {
  const std::span<const PointCoords> points = path.points;
  for (std::size_t i = 1; i < points.size(); ++i) visit(points[i - 1], points[i]);
  if (points.size() == 1 || (path.closed && !points.empty())) visit(points.back(), points.front());
}

}  // namespace geoplanix::workbench
