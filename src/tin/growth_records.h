// The records that the builder keeps while it grows a network, its measure of angles and its tests
// of sectors.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "geometry/coords.h"
#include "geometry/large_pages.h"
#include "geometry/predicates.h"
#include "tin/dian_triangle.h"

namespace geoplanix::growth {

/// A cosine this near to 1 is an angle too small to build on (about 0.08 degrees).
inline constexpr double kFlatCosine = 1e-6;

/// The third point found for an edge, and whether its triangle is strict: no point but its
/// corners lies in its circle or near it.
struct Apex {
  std::int32_t point;
  bool strict;
  std::int32_t mesh_edge = -1;  ///< Of the Delaunay triangle that the triangle is, if it is one.
  /// True when no point lies inside the triangle's circle and at most five lie on it. Two such
  /// triangles of other circles never overlap, and two of one circle share a corner.
  bool empty_circle = false;
};

/// A point beyond an edge, weighed by the angle under which it sees the edge.
struct Candidate {
  double cosine;
  std::int32_t number;  ///< In the caller's table: of equal cosines, the lowest wins.
  std::int32_t point;

  friend bool operator<(const Candidate& p, const Candidate& q) {
    return p.cosine < q.cosine || (p.cosine == q.cosine && p.number < q.number);
  }
};

inline double SquaredLength(const PointCoords& a, const PointCoords& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return dx * dx + dy * dy;
}

/// The cosine of the angle at `p` between the directions to `a` and `b`, 180 when `p` lies on
/// one of them; `l` is the squared length of a-b.
inline double Cosine(const PointCoords& a, const PointCoords& b, const PointCoords& p, double l) {
  const double to_a = (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
  const double to_b = (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y);
  return to_a * to_b == 0 ? 180 : (to_a + to_b - l) / (2 * std::sqrt(to_a * to_b));
}

inline double Cosine(const PointCoords& a, const PointCoords& b, const PointCoords& p) {
  return Cosine(a, b, p, SquaredLength(a, b));
}

/// How often each edge was made as one of the two new sides of a triangle. An edge made twice is
/// closed: nothing grows across it any more.
class EdgeUses {
 public:
  explicit EdgeUses(std::size_t points) {
    ReserveLarge(others_, points * kInline);
    ReserveLarge(counts_, points * kInline);
    others_.assign(points * kInline, -1);
    counts_.assign(points * kInline, 0);
  }

  void Add(std::int32_t a, std::int32_t b) {
    std::uint8_t& count = Slot(a, b);
    count = static_cast<std::uint8_t>(std::min(count + (a == b ? 2 : 1), 255));
  }

  int Count(std::int32_t a, std::int32_t b) const {
    const auto [low, high] = std::minmax(a, b);
    const std::size_t first = static_cast<std::size_t>(low) * kInline;
    for (std::size_t k = first; k < first + kInline; ++k) {
      if (others_[k] == high) return counts_[k];
      if (others_[k] < 0) return 0;
    }
    const auto more = more_.find(Key(low, high));
    return more == more_.end() ? 0 : more->second;
  }

 private:
  /// Edges are kept with their lower end, a few in place and the rest in a table.
  static constexpr std::size_t kInline = 6;

  static std::uint64_t Key(std::int32_t low, std::int32_t high) {
    return std::uint64_t(std::uint32_t(low)) << 32 | std::uint32_t(high);
  }

  std::uint8_t& Slot(std::int32_t a, std::int32_t b) {
    const auto [low, high] = std::minmax(a, b);
    const std::size_t first = static_cast<std::size_t>(low) * kInline;
    for (std::size_t k = first; k < first + kInline; ++k) {
      if (others_[k] < 0) others_[k] = high;
      if (others_[k] == high) return counts_[k];
    }
    return more_[Key(low, high)];
  }

  std::vector<std::int32_t> others_;  // -1 for a free place
  std::vector<std::uint8_t> counts_;
  std::unordered_map<std::uint64_t, std::uint8_t> more_;
};

/// The triangles at each vertex, linked through their corners.
class Fans {
 public:
  explicit Fans(std::size_t points) : first_(points, -1) {}

  void Add(const DianTriangle& triangle) {
    std::int64_t corner = static_cast<std::int64_t>(next_.size());
    for (const std::int32_t vertex : {triangle.yi, triangle.er, triangle.san}) {
      next_.push_back(first_[vertex]);
      first_[vertex] = corner++;
    }
  }

  /// True when `visit(triangle number)` is true for some triangle at `vertex`.
  template <class Visit>
  bool Any(std::int32_t vertex, const Visit& visit) const {
    for (std::int64_t corner = first_[vertex]; corner >= 0; corner = next_[corner]) {
      if (visit(corner / 3)) return true;
    }
    return false;
  }

 private:
  std::vector<std::int64_t> first_;
  std::vector<std::int64_t> next_;
};

/// `Orientation`, without the call where the plain formula is plainly right.
inline int Turn(const PointCoords& a, const PointCoords& b, const PointCoords& c) {
  const double left = (b.x - a.x) * (c.y - a.y);
  const double right = (b.y - a.y) * (c.x - a.x);
  const double cross = left - right;
  if (std::abs(cross) > 1e-15 * (std::abs(left) + std::abs(right))) return cross > 0 ? 1 : -1;
  return Orientation(a, b, c);
}

/// The angle at `vertex` between two rays, turned so that `to` lies left of `from`.
struct Sector {
  PointCoords vertex;
  PointCoords from;
  PointCoords to;
};

/// The angle at `v` from `a` to `b`; none when it is straight or nothing.
inline std::optional<Sector> OpenSector(const PointCoords& v, const PointCoords& a,
                                        const PointCoords& b) {
  const int turn = Turn(v, a, b);
  if (turn == 0) return std::nullopt;
  return turn > 0 ? Sector{v, a, b} : Sector{v, b, a};
}

/// True when `sector` and the angle at its vertex from `c` to `d`, less than a straight angle,
/// have inner directions in common.
inline bool Overlaps(const Sector& sector, PointCoords c, PointCoords d) {
  const PointCoords& v = sector.vertex;
  const int second = Turn(v, c, d);
  if (second == 0) return false;
  if (second < 0) std::swap(c, d);
  const PointCoords& a = sector.from;
  const PointCoords& b = sector.to;
  // Shared corners are common, and would take the slow exact path.
  const auto turn = [&](const PointCoords& from, const PointCoords& p) {
    return EqualInPlan(from, p) ? 0 : Turn(v, from, p);
  };
  const auto right_of = [&](const PointCoords& from, const PointCoords& p, const PointCoords& q) {
    return turn(from, p) <= 0 && turn(from, q) <= 0;
  };
  const auto left_of = [&](const PointCoords& from, const PointCoords& p, const PointCoords& q) {
    return turn(from, p) >= 0 && turn(from, q) >= 0;
  };
  return !(right_of(a, c, d) || left_of(b, c, d) || right_of(c, a, b) || left_of(d, a, b));
}

}  // namespace geoplanix::growth
