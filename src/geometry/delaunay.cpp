#include "geometry/delaunay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "geometry/large_pages.h"
#include "geometry/predicates.h"

namespace geoplanix {
namespace {

/// True when `p`, which lies on the line through `a` and `b`, lies strictly between them.
bool StrictlyBetween(const PointCoords& a, const PointCoords& b, const PointCoords& p) {
  if (a.x != b.x) return std::min(a.x, b.x) < p.x && p.x < std::max(a.x, b.x);
  return std::min(a.y, b.y) < p.y && p.y < std::max(a.y, b.y);
}

}  // namespace

Delaunay::Delaunay(std::span<const PointCoords> points, std::span<const std::int32_t> taken)
    : points_(points), edge_from_(points.size(), -1), fan_at_(points.size() + 1, -1) {
  static_assert(kInfinite == -1, "fan_at_ keeps the vertex at infinity first");
  // Beyond this the exact tests' products would overflow.
  constexpr double kFarthest = 1e70;
  const auto far = [&](std::int32_t p) {
    return !(std::abs(At(p).x) <= kFarthest && std::abs(At(p).y) <= kFarthest);
  };
  if (taken.size() < 3 || std::ranges::any_of(taken, far)) return;
  const std::int32_t a = taken[0];
  const auto other =
      std::ranges::find_if(taken, [&](std::int32_t b) { return !EqualInPlan(At(a), At(b)); });
  if (other == taken.end()) return;
  const std::int32_t b = *other;
  const auto off_line = std::ranges::find_if(
      other, taken.end(), [&](std::int32_t c) { return Orientation(At(a), At(b), At(c)) != 0; });
  if (off_line == taken.end()) return;
  const std::int32_t c = *off_line;
  // A triangulation of n points has 2n - 2 triangles, those beyond the outline included.
  ReserveLarge(origin_, taken.size() * 6);
  ReserveLarge(twin_, taken.size() * 6);
  ReserveLarge(mark_, taken.size() * 2);
  if (Orientation(At(a), At(b), At(c)) > 0) {
    Start(a, b, c);
  } else {
    Start(a, c, b);
  }
  for (const std::int32_t point : taken) {
    if (point == a || point == b || point == c) continue;
    if (!Insert(point)) {
      // Only arithmetic that the tests cannot trust leads a walk round in circles.
      *this = Delaunay(points, {});
      return;
    }
  }
}

std::int32_t Delaunay::Edge(std::int32_t a, std::int32_t b) const {
  std::int32_t found = -1;
  AroundVertex(a, [&](std::int32_t edge) {
    if (Target(edge) == b) found = edge;
  });
  return found;
}

/// The triangle a, b, c, counter-clockwise, and the three beyond its sides.
void Delaunay::Start(std::int32_t a, std::int32_t b, std::int32_t c) {
  NewTriangle(a, b, c);
  NewTriangle(b, a, kInfinite);
  NewTriangle(c, b, kInfinite);
  NewTriangle(a, c, kInfinite);
  // Each half-edge's twin runs between the same vertices the other way.
  for (std::int32_t e = 0; e < static_cast<std::int32_t>(origin_.size()); ++e) {
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(origin_.size()); ++f) {
      if (Origin(e) == Target(f) && Target(e) == Origin(f)) twin_[e] = f;
    }
  }
  for (std::int32_t e = 0; e < 3; ++e) edge_from_[Origin(e)] = e;
  last_ = 0;
}

std::int32_t Delaunay::NewTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  const auto triangle = static_cast<std::int32_t>(origin_.size() / 3);
  for (const std::int32_t corner : {a, b, c}) {
    origin_.push_back(corner);
    twin_.push_back(-1);
  }
  mark_.push_back(0);
  return triangle;
}

/// The triangle that holds `p`, or one beyond the outline whose edge has `p` plainly outside.
/// The walk crosses a side that has `p` beyond it, which in a Delaunay triangulation ends.
std::int32_t Delaunay::Locate(const PointCoords& p) const {
  std::int32_t triangle = last_;
  std::int32_t entered = -1;  // the side crossed into it, which has `p` on this side
  const auto triangles = static_cast<std::int32_t>(origin_.size() / 3);
  for (std::int32_t step = 0; step <= triangles; ++step) {
    std::int32_t beyond = -1;
    for (std::int32_t k = 0; k < 3 && beyond < 0; ++k) {
      const std::int32_t edge = 3 * triangle + (k + step) % 3;
      if (edge != entered && Orientation(At(Origin(edge)), At(Target(edge)), p) < 0) {
        beyond = Twin(edge);
      }
    }
    if (beyond < 0) return triangle;
    triangle = beyond / 3;
    entered = beyond;
    if (!IsFinite(triangle)) return triangle;
  }
  return -1;  // the walk has met some triangle twice
}

/// True when `p` lies in the open circle of the triangle. Beyond the outline that circle is the
/// open half-plane outside the edge, with the open edge itself.
bool Delaunay::InConflict(std::int32_t triangle, const PointCoords& p) const {
  const std::int32_t* v = &origin_[3 * triangle];
  if (IsFinite(triangle)) return InCircle(At(v[0]), At(v[1]), At(v[2]), p) > 0;
  // The outline edge runs from the corner after the infinite one.
  const std::int32_t from = v[0] == kInfinite ? 1 : v[1] == kInfinite ? 2 : 0;
  const PointCoords& a = At(v[from]);
  const PointCoords& b = At(v[(from + 1) % 3]);
  const int side = Orientation(a, b, p);
  return side != 0 ? side > 0 : StrictlyBetween(a, b, p);
}

/// Takes out the triangles whose circles hold the point and fans the hole from it. False when
/// the point could not be found.
bool Delaunay::Insert(std::int32_t point) {
  const PointCoords& p = At(point);
  const std::int32_t start = Locate(p);
  if (start < 0) return false;
  if (!InConflict(start, p)) {  // only a corner's copy lies on the circle and not inside
    for (std::int32_t edge = 3 * start; edge < 3 * start + 3; ++edge) {
      const std::int32_t corner = Origin(edge);
      if (corner != kInfinite && EqualInPlan(At(corner), p)) copies_.push_back({point, corner});
    }
    return true;
  }
  ++stamp_;
  const std::uint32_t in = 2 * stamp_;
  const std::uint32_t out = in + 1;
  cavity_.clear();
  cavity_.push_back(start);
  mark_[start] = in;
  rim_.clear();
  for (std::size_t k = 0; k < cavity_.size(); ++k) {
    const std::int32_t first = 3 * cavity_[k];
    for (std::int32_t side = 0; side < 3; ++side) {
      const std::int32_t outside = twin_[first + side];
      const std::int32_t neighbour = outside / 3;
      if (mark_[neighbour] == in) continue;
      if (mark_[neighbour] != out && InConflict(neighbour, p)) {
        mark_[neighbour] = in;
        cavity_.push_back(neighbour);
      } else {
        mark_[neighbour] = out;
        rim_.push_back({origin_[first + side], origin_[first + (side + 1) % 3], outside});
      }
    }
  }
  // The rim has two edges more than the cavity has triangles.
  cavity_.push_back(NewTriangle());
  cavity_.push_back(NewTriangle());
  for (std::size_t k = 0; k < rim_.size(); ++k) {
    const RimEdge& r = rim_[k];
    const std::int32_t triangle = cavity_[k];
    origin_[3 * triangle] = r.from;
    origin_[3 * triangle + 1] = r.to;
    origin_[3 * triangle + 2] = point;
    twin_[3 * triangle] = r.outside;
    twin_[r.outside] = 3 * triangle;
    fan_at_[r.from + 1] = triangle;
  }
  for (const RimEdge& r : rim_) {
    const std::int32_t triangle = fan_at_[r.from + 1];
    const std::int32_t next = fan_at_[r.to + 1];  // the new triangle that starts where this ends
    twin_[3 * triangle + 1] = 3 * next + 2;
    twin_[3 * next + 2] = 3 * triangle + 1;
    if (r.from != kInfinite) edge_from_[r.from] = 3 * triangle;
    if (r.from != kInfinite && r.to != kInfinite) last_ = triangle;
  }
  edge_from_[point] = 3 * last_ + 2;
  return true;
}

}  // namespace geoplanix
