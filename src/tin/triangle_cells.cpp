/*
 * Lays out a nested grid over a fixed set of points, then files triangles into its buckets. All
 * levels are made in the constructor, and adding a triangle only walks down them from level 0,
 * linking an entry into each bucket it reaches. Positions beyond a grid are clamped to its outer
 * buckets, both when filing and when searching, so the two agree on where a triangle is found.
 */
#include "tin/triangle_cells.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "geometry/predicates.h"

namespace geoplanix {
namespace {

/// A triangle over more buckets of one grid than this, such as an outer sliver, goes only into
/// those that it meets.
constexpr std::int64_t kMostCells = 16;
constexpr std::size_t kCrowded = 24;  ///< More points than this in a bucket make a grid.
// A bucket at this depth stays a plain chain, however crowded.
constexpr int kDeepest = 12;
constexpr double kPointsPerBucket = 2;

bool Meets(const std::array<PointCoords, 3>& corners, const Box& box) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (SegmentMeetsBox(corners[k], corners[(k + 1) % 3], box)) return true;
  }
  // The box wholly inside the triangle.
  const PointCoords centre = box.Centre();
  // Once no side meets the box, its centre speaks for all of it. Comparing with `turn` lets the
  // corners run either way round.
  const int turn = Orientation(corners[0], corners[1], corners[2]);
  for (std::size_t k = 0; k < 3; ++k) {
    if (Orientation(corners[k], corners[(k + 1) % 3], centre) != turn) return false;
  }
  return true;
}

}  // namespace

TriangleCells::TriangleCells(std::span<const PointCoords> points) {
  std::vector<std::uint32_t> numbers(points.size());
  std::iota(numbers.begin(), numbers.end(), 0);
  levels_.emplace_back();
  Build(0, points, std::move(numbers), 0);
  // A network has about two triangles for each point, each in a few buckets.
  boxes_.reserve(2 * points.size());
  seen_.reserve(2 * points.size());
  entries_.reserve(6 * points.size());
}

void TriangleCells::Build(std::size_t at, std::span<const PointCoords> points,
                          std::vector<std::uint32_t> numbers, int depth) {
  Box extent;
  for (const std::uint32_t n : numbers) extent.Add(points[n]);
  if (numbers.empty()) extent = {0, 0, 0, 0};
  // For example, 800 points over 100 by 100 units give a count of 400 and a cell of 5, so 21 by 21
  // buckets: the extra one along each side takes points on the far edge.
  const double count = std::max(1.0, static_cast<double>(numbers.size()) / kPointsPerBucket);
  const double side = std::max(extent.Width(), extent.Height());
  // Square buckets, but never more along a side than there are buckets, as on a line.
  double cell = std::max(std::sqrt(extent.Width() * extent.Height() / count), side / count);
  // Points all at one place give a cell of 0; the negated test catches NaN as well.
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  const auto along = [&](double length) {
    return static_cast<std::int64_t>(std::clamp(std::floor(length / cell) + 1, 1.0, count + 1));
  };
  Level level{extent, cell, along(extent.Width()), along(extent.Height()), {}};
  const auto buckets = static_cast<std::size_t>(level.columns * level.rows);
  level.first.assign(buckets, -1);

  std::vector<std::uint32_t> bucket_of(numbers.size());
  std::vector<std::uint32_t> held(buckets, 0);
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const CellSpan span = Span(level, Box::Around(points[numbers[k]]));
    bucket_of[k] = static_cast<std::uint32_t>(span.first_row * level.columns + span.first_column);
    ++held[bucket_of[k]];
  }
  std::vector<std::vector<std::uint32_t>> crowded;
  for (std::size_t b = 0; b < buckets; ++b) {
    // When one bucket holds all the points, as with copies of a single point, a child would only
    // repeat this grid, so the last test ends the nesting.
    if (held[b] > kCrowded && depth < kDeepest && held[b] < numbers.size()) {
      // The child's number is settled before the child exists. Level 1 is stored as -3, and
      // `Inner` turns -3 back into 1.
      level.first[b] = Inner(static_cast<std::int32_t>(levels_.size() + crowded.size()));
      crowded.emplace_back();
    }
  }
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const std::int32_t first = level.first[bucket_of[k]];
    if (first < -1)
      crowded[static_cast<std::size_t>(Inner(first)) - levels_.size()].push_back(numbers[k]);
  }
  const std::size_t first_child = levels_.size();
  levels_[at] = std::move(level);
  // Makes room for all the children before building the first, because each `Build` may append
  // levels of its own and would otherwise shift the numbers handed out above.
  levels_.resize(first_child + crowded.size());
  for (std::size_t k = 0; k < crowded.size(); ++k) {
    Build(first_child + k, points, std::move(crowded[k]), depth + 1);
  }
}

TriangleCells::CellSpan TriangleCells::Span(const Level& level, const Box& box) const {
  const auto index = [&](double at, double from, std::int64_t count) {
    const double position = std::floor((at - from) / level.cell);
    // Clamped before the cast, so a far position can't overflow the integer. With a cell of 5 and
    // 21 columns, an offset of 12 gives 2, -3 gives 0 and 500 gives 20.
    return static_cast<std::int64_t>(std::clamp(position, 0.0, double(count - 1)));
  };
  const Box& extent = level.extent;
  return {index(box.min_x, extent.min_x, level.columns), index(box.min_y, extent.min_y, level.rows),
          index(box.max_x, extent.min_x, level.columns),
          index(box.max_y, extent.min_y, level.rows)};
}

// Puts the new entry at the head of the chain; an empty bucket's -1 becomes its `next` and so
// marks the end.
void TriangleCells::Put(std::int32_t& first, std::int32_t triangle) {
  entries_.push_back({triangle, first});
  first = static_cast<std::int32_t>(entries_.size() - 1);
}

void TriangleCells::Add(const std::array<PointCoords, 3>& corners) {
  const auto triangle = static_cast<std::int32_t>(seen_.size());
  // Searches raise the stamp before they compare it, so 0 stands for not yet visited.
  seen_.push_back(0);
  boxes_.push_back(Box::Around(corners));
  Add(0, triangle, corners, boxes_.back());
}

void TriangleCells::Add(std::size_t at, std::int32_t triangle,
                        const std::array<PointCoords, 3>& corners, const Box& box) {
  const CellSpan span = Span(levels_[at], box);
  const bool large =
      (span.last_column - span.first_column + 1) * (span.last_row - span.first_row + 1) >
      kMostCells;
  for (std::int64_t r = span.first_row; r <= span.last_row; ++r) {
    for (std::int64_t c = span.first_column; c <= span.last_column; ++c) {
      const Level& level = levels_[at];
      // The outer rows and columns also hold what lies beyond the extent.
      const bool edge = r == 0 || c == 0 || r == level.rows - 1 || c == level.columns - 1;
      if (large && !edge) {
        const double x = level.extent.min_x + static_cast<double>(c) * level.cell;
        const double y = level.extent.min_y + static_cast<double>(r) * level.cell;
        // Grown a little, so that rounding in the bucket's corners can't drop a triangle that just
        // touches it.
        const Box cell = Box{x, y, x + level.cell, y + level.cell}.Grown(level.cell * 1e-9);
        if (!Meets(corners, cell)) continue;
      }
      std::int32_t& first = levels_[at].first[r * level.columns + c];
      if (first < -1) {
        // The child works out its own span from the whole box, as its extent is that of its points
        // and not of this bucket.
        Add(static_cast<std::size_t>(Inner(first)), triangle, corners, box);
      } else {
        Put(first, triangle);
      }
    }
  }
}

}  // namespace geoplanix
