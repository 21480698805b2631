#include "tin/triangle_cells.h"

#include <algorithm>
#include <cmath>

#include "geometry/predicates.h"

namespace geoplanix {
namespace {

/// A triangle over more buckets than this, such as an outer sliver, goes only into those that it
/// meets.
constexpr std::int64_t kMostCells = 16;

bool Meets(const std::array<PointCoords, 3>& corners, const Box& box) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (SegmentMeetsBox(corners[k], corners[(k + 1) % 3], box)) return true;
  }
  // The box wholly inside the triangle.
  const PointCoords centre = box.Centre();
  const int turn = Orientation(corners[0], corners[1], corners[2]);
  for (std::size_t k = 0; k < 3; ++k) {
    if (Orientation(corners[k], corners[(k + 1) % 3], centre) != turn) return false;
  }
  return true;
}

}  // namespace

TriangleCells::TriangleCells(const Box& extent, std::size_t points) : extent_(extent) {
  const double count = static_cast<double>(std::max<std::size_t>(points, 1));
  const double side = std::max(extent.Width(), extent.Height());
  // Square buckets, but never more along a side than there are points, as on a line.
  cell_ = std::max(std::sqrt(extent.Width() * extent.Height() / count), side / count);
  if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = 1;
  const auto along = [&](double length) {
    return static_cast<std::int64_t>(std::clamp(std::floor(length / cell_) + 1, 1.0, count + 1));
  };
  columns_ = along(extent.Width());
  rows_ = along(extent.Height());
  first_.assign(static_cast<std::size_t>(columns_ * rows_), -1);
}

TriangleCells::CellSpan TriangleCells::Span(const Box& box) const {
  const auto index = [&](double at, double from, std::int64_t count) {
    const double position = std::floor((at - from) / cell_);
    return static_cast<std::int64_t>(std::clamp(position, 0.0, double(count - 1)));
  };
  return {index(box.min_x, extent_.min_x, columns_), index(box.min_y, extent_.min_y, rows_),
          index(box.max_x, extent_.min_x, columns_), index(box.max_y, extent_.min_y, rows_)};
}

Box TriangleCells::CellBox(std::int64_t column, std::int64_t row) const {
  const double x = extent_.min_x + static_cast<double>(column) * cell_;
  const double y = extent_.min_y + static_cast<double>(row) * cell_;
  return {x, y, x + cell_, y + cell_};
}

void TriangleCells::Put(std::int32_t triangle, std::int64_t column, std::int64_t row) {
  std::int32_t& first = first_[row * columns_ + column];
  entries_.push_back({triangle, first});
  first = static_cast<std::int32_t>(entries_.size() - 1);
}

void TriangleCells::Add(const std::array<PointCoords, 3>& corners) {
  const auto triangle = static_cast<std::int32_t>(seen_.size());
  seen_.push_back(0);
  const CellSpan span = Span(Box::Around(corners));
  const bool large =
      (span.last_column - span.first_column + 1) * (span.last_row - span.first_row + 1) >
      kMostCells;
  for (std::int64_t r = span.first_row; r <= span.last_row; ++r) {
    for (std::int64_t c = span.first_column; c <= span.last_column; ++c) {
      // The last row and column also hold what lies beyond the extent.
      const bool edge = r == rows_ - 1 || c == columns_ - 1;
      if (!large || edge || Meets(corners, CellBox(c, r).Grown(cell_ * 1e-9))) Put(triangle, c, r);
    }
  }
}

}  // namespace geoplanix
