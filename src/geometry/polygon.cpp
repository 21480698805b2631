/*
 * Decides whether points lie inside outlines and whether segments touch them. The free function
 * adds up the turns seen from the point over the whole outline, while the class closes its outline
 * once, indexes the edges by their boxes and tests only those that a query's box meets. For a
 * point exactly on an edge the class hands over to the free function, so that both agree there.
 */
#include "geometry/polygon.h"

#include <cmath>
#include <limits>

#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "geometry/tolerances.h"

namespace geoplanix {

bool PointInPolygon(const PointCoords& p, std::span<const PointCoords> outline) {
  const auto direction = [&](const PointCoords& v) {
    return DistanceAndDirection(v.x - p.x, v.y - p.y).direction;
  };
  double sum = 0;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    double turn = direction(outline[i + 1]) - direction(outline[i]);
    // A step across the zero direction is taken the short way round: from 350 to 10 the difference
    // of -340 becomes 20.
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    sum += turn;
  }
  return std::abs(sum) >= tolerance::kWinding;
}

bool IsConvexPolygon(std::span<const PointCoords> outline) {
  if (outline.size() < 4) return false;
  const std::size_t corners = outline.size() - 1;
  const int side = Orientation(outline[0], outline[1], outline[2]);
  for (std::size_t edge = 0; edge < corners; ++edge) {
    // The corners off the edge are all tested, not just the next one: a five-pointed star turns
    // the same way throughout and is still not convex.
    for (std::size_t step = 2; step < corners; ++step) {
      const PointCoords& other = outline[(edge + step) % corners];
      if (Orientation(outline[edge], outline[edge + 1], other) != side) return false;
    }
  }
  return side != 0;
}

Polygon::Polygon(PointList outline) : outline_(std::move(outline)), extent_(Box::Around(outline_)) {
  if (!outline_.empty() && !EqualInPlan(outline_.front(), outline_.back())) {
    outline_.push_back(outline_.front());
  }
  std::vector<Box> boxes;
  for (std::size_t i = 0; i + 1 < outline_.size(); ++i) {
    boxes.push_back(Box::Around(outline_[i], outline_[i + 1]));
  }
  edges_ = SpatialIndex(boxes);
}

bool Polygon::Contains(const PointCoords& p) const {
  if (!extent_.Contains(p)) return false;
  // Count the edges that cross the ray due east of p.
  int winding = 0;
  bool on_outline = false;
  const Box ray{p.x, p.y, std::numeric_limits<double>::infinity(), p.y};
  edges_.ForEachMeeting(ray, [&](std::uint32_t edge) {
    const PointCoords& a = outline_[edge];
    const PointCoords& b = outline_[edge + 1];
    const int side = Orientation(a, b, p);
    on_outline |= side == 0 && Box::Around(a, b).Contains(p);
    // An edge takes in its lower end but not its upper one: with p at height 5, rising edges from
    // 0 to 5 and from 5 to 9 count once, not twice.
    if (a.y <= p.y && p.y < b.y && side > 0) ++winding;
    if (b.y <= p.y && p.y < a.y && side < 0) --winding;
  });
  return on_outline ? PointInPolygon(p, outline_) : winding != 0;
}

bool Polygon::OutlineMeets(const PointCoords& a, const PointCoords& b) const {
  bool meets = false;
  edges_.ForEachMeeting(Box::Around(a, b), [&](std::uint32_t edge) {
    meets = meets || SegmentsMeet(a, b, outline_[edge], outline_[edge + 1]);
  });
  return meets;
}

}  // namespace geoplanix
