// Buckets of the triangles that the builder has made, so that a new one can be checked against
// those near it, and not only against those that share its corners. The buckets follow the
// density of the points: a crowded bucket holds a grid of its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/box.h"

namespace geoplanix {

class TriangleCells {
 public:
  /// About one bucket for each of `points`, which hold every corner to come.
  explicit TriangleCells(std::span<const PointCoords> points);

  /// Triangles are numbered 0, 1, 2 ... in the order they are added.
  void Add(const std::array<PointCoords, 3>& corners);

  /// True when `visit(triangle)` is true for some triangle whose box has inner points in common
  /// with `box`: only such a triangle can overlap one within `box`. Each is visited once.
  template <class Visit>
  bool Any(const Box& box, const Visit& visit) {
    ++stamp_;
    return Any(0, box, visit);
  }

 private:
  struct CellSpan {
    std::int64_t first_column, first_row, last_column, last_row;
  };
  struct Entry {
    std::int32_t triangle;
    std::int32_t next;  ///< In the same bucket, or -1.
  };
  struct Level {
    Box extent;
    double cell = 1;
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    /// Of each bucket: into `entries_`, or -1 when empty, or `Inner` of the level of a crowded
    /// bucket.
    std::vector<std::int32_t> first;
  };
  static constexpr std::int32_t Inner(std::int32_t level) { return -2 - level; }

  void Build(std::size_t at, std::span<const PointCoords> points,
             std::vector<std::uint32_t> numbers, int depth);
  CellSpan Span(const Level& level, const Box& box) const;
  void Add(std::size_t at, std::int32_t triangle, const std::array<PointCoords, 3>& corners,
           const Box& box);
  void Put(std::int32_t& first, std::int32_t triangle);

  template <class Visit>
  bool Any(std::size_t at, const Box& box, const Visit& visit) {
    const Level& level = levels_[at];
    const CellSpan span = Span(level, box);
    for (std::int64_t r = span.first_row; r <= span.last_row; ++r) {
      for (std::int64_t c = span.first_column; c <= span.last_column; ++c) {
        const std::int32_t first = level.first[r * level.columns + c];
        if (first < -1 && Any(static_cast<std::size_t>(Inner(first)), box, visit)) return true;
        for (std::int32_t e = first; e >= 0; e = entries_[e].next) {
          const std::int32_t triangle = entries_[e].triangle;
          if (InnerPointsInCommon(boxes_[triangle], box) && Once(triangle) && visit(triangle))
            return true;
        }
      }
    }
    return false;
  }

  static bool InnerPointsInCommon(const Box& p, const Box& q) {
    return p.min_x < q.max_x && q.min_x < p.max_x && p.min_y < q.max_y && q.min_y < p.max_y;
  }

  bool Once(std::int32_t triangle) {
    if (seen_[triangle] == stamp_) return false;
    seen_[triangle] = stamp_;
    return true;
  }

  std::vector<Level> levels_;
  std::vector<Entry> entries_;
  std::vector<Box> boxes_;  ///< Of each triangle.
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
};

}  // namespace geoplanix
