// Buckets of the triangles that the builder has made, so that a new one can be checked against
// those near it, and not only against those that share its corners.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/box.h"

namespace geoplanix {

class TriangleCells {
 public:
  /// About one bucket for each point over the extent.
  TriangleCells(const Box& extent, std::size_t points);

  /// Triangles are numbered 0, 1, 2 ... in the order they are added.
  void Add(const std::array<PointCoords, 3>& corners);

  /// True when `visit(triangle)` is true for some triangle in the buckets that `box` meets.
  /// Each is visited once.
  template <class Visit>
  bool Any(const Box& box, const Visit& visit) {
    ++stamp_;
    const CellSpan span = Span(box);
    for (std::int64_t r = span.first_row; r <= span.last_row; ++r) {
      for (std::int64_t c = span.first_column; c <= span.last_column; ++c) {
        for (std::int32_t e = first_[r * columns_ + c]; e >= 0; e = entries_[e].next) {
          if (Once(entries_[e].triangle) && visit(entries_[e].triangle)) return true;
        }
      }
    }
    return false;
  }

 private:
  struct CellSpan {
    std::int64_t first_column, first_row, last_column, last_row;
  };
  struct Entry {
    std::int32_t triangle;
    std::int32_t next;  ///< In the same bucket, or -1.
  };

  CellSpan Span(const Box& box) const;
  Box CellBox(std::int64_t column, std::int64_t row) const;
  void Put(std::int32_t triangle, std::int64_t column, std::int64_t row);
  bool Once(std::int32_t triangle) {
    if (seen_[triangle] == stamp_) return false;
    seen_[triangle] = stamp_;
    return true;
  }

  Box extent_;
  double cell_ = 1;
  std::int64_t columns_ = 1;
  std::int64_t rows_ = 1;
  std::vector<std::int32_t> first_;  ///< Of each bucket, into `entries_`, or -1.
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
};

}  // namespace geoplanix
