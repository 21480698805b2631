/*
 * Holds a plan rectangle as four bounds that widen as points or boxes are added, and answers
 * overlap, containment and distance by comparing them. Points enter as boxes of zero size, which
 * drops their elevation. Emptiness needs no flag, since it shows as bounds that are inside out.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <span>

#include "geometry/coords.h"

namespace geoplanix {

/// A rectangle in plan, sides included. A new box is empty and meets nothing.
struct Box {
  // Infinities of reversed sign let the first point added set all four bounds, and make adding a
  // new box to another change nothing.
  double min_x = std::numeric_limits<double>::infinity();
  double min_y = std::numeric_limits<double>::infinity();
  double max_x = -std::numeric_limits<double>::infinity();
  double max_y = -std::numeric_limits<double>::infinity();

  static Box Around(const PointCoords& p) { return {p.x, p.y, p.x, p.y}; }
  static Box Around(const PointCoords& p, const PointCoords& q) {
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  }
  static Box Around(std::span<const PointCoords> points) {
    Box box;
    for (const PointCoords& p : points) box.Add(p);
    return box;
  }

  void Add(const PointCoords& p) { Add(Around(p)); }
  void Add(const Box& other) {
    min_x = std::min(min_x, other.min_x);
    min_y = std::min(min_y, other.min_y);
    max_x = std::max(max_x, other.max_x);
    max_y = std::max(max_y, other.max_y);
  }

  // Negated so that a NaN bound counts as empty too.
  bool IsEmpty() const { return !(min_x <= max_x && min_y <= max_y); }
  double Width() const { return max_x - min_x; }
  double Height() const { return max_y - min_y; }
  // Halving before adding keeps two huge bounds from overflowing; a new box gives NaN.
  PointCoords Centre() const { return {min_x / 2 + max_x / 2, min_y / 2 + max_y / 2}; }

  /// Counter-clockwise from the lower left.
  std::array<PointCoords, 4> Corners() const {
    return {{{min_x, min_y}, {max_x, min_y}, {max_x, max_y}, {min_x, max_y}}};
  }

  Box Grown(double margin) const {
    return {min_x - margin, min_y - margin, max_x + margin, max_y + margin};
  }

  bool Contains(const PointCoords& p) const { return Meets(Around(p)); }
  // A new, still empty box passes as contained.
  bool Contains(const Box& other) const {
    return min_x <= other.min_x && other.max_x <= max_x && min_y <= other.min_y &&
           other.max_y <= max_y;
  }
  bool Meets(const Box& other) const {
    return min_x <= other.max_x && other.min_x <= max_x && min_y <= other.max_y &&
           other.min_y <= max_y;
  }

  /// The squared plan distance from `p` to the nearest point of the box.
  double SquaredDistance(const PointCoords& p) const {
    // With sides from 0 to 10 and `p` at (13, 14), dx is 3 and dy is 4, giving 25; inside, both
    // are 0.
    const double dx = std::max({min_x - p.x, 0.0, p.x - max_x});
    const double dy = std::max({min_y - p.y, 0.0, p.y - max_y});
    return dx * dx + dy * dy;
  }

  friend bool operator==(const Box&, const Box&) = default;
};

}  // namespace geoplanix
