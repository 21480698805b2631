/*
 * Sorts point numbers into the buckets of a uniform grid, and gives crowded buckets finer grids of
 * their own. The constructor makes level 0 and `Build` fills it, then recurses into the levels it
 * has added. Building reads coordinates through the span; each level keeps copies in bucket order,
 * which the search scans.
 */
#include "tin/point_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace geoplanix {
namespace {

constexpr std::size_t kCrowded = 48;  ///< More points than this in a bucket make a grid.
constexpr double kPointsPerBucket = 2;
constexpr int kDeepest = 12;

}  // namespace

PointGrid::PointGrid(std::span<const PointCoords> points) : coords_(points) {
  std::vector<std::uint32_t> numbers(points.size());
  std::iota(numbers.begin(), numbers.end(), 0);
  levels_.emplace_back();
  Build(0, std::move(numbers), 0);
}

void PointGrid::Build(std::size_t at, std::vector<std::uint32_t> numbers, int depth) {
  Box extent;
  for (const std::uint32_t n : numbers) extent.Add(coords_[n]);
  const double side = std::max(extent.Width(), extent.Height());
  const double buckets = std::max(1.0, static_cast<double>(numbers.size()) / kPointsPerBucket);
  // Square buckets for about two points each: 200 points over 100 by 50 ask for 100 buckets, so
  // the side is about 7.07, giving 15 columns and 8 rows.
  double cell = side > 0 ? std::sqrt(extent.Width() * extent.Height() / buckets) : 1;
  // Points on a level or upright line span no area, so their length is divided instead.
  if (!(cell > 0)) cell = side / buckets;
  if (!(cell > 0)) cell = 1;
  const auto count = [&](double length) {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(length / cell) + 1, 1,
                                    std::int64_t{1} << 22);
  };
  const std::int64_t columns = count(extent.Width());
  const std::int64_t rows = std::clamp<std::int64_t>(
      count(extent.Height()), 1, std::max<std::int64_t>(1, (std::int64_t{1} << 24) / columns));
  // Where the caps cut the counts, buckets widen until the grid spans the extent again.
  cell = std::max({cell, extent.Width() / static_cast<double>(columns),
                   extent.Height() / static_cast<double>(rows)}) *
         (1 + 1e-12);
  if (!(cell > 0)) cell = 1;

  std::vector<std::uint32_t> bucket_of(numbers.size());
  std::vector<std::uint32_t> first(static_cast<std::size_t>(columns * rows) + 1, 0);
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const PointCoords& p = coords_[numbers[k]];
    const auto c =
        std::min<std::int64_t>(static_cast<std::int64_t>((p.x - extent.min_x) / cell), columns - 1);
    const auto r =
        std::min<std::int64_t>(static_cast<std::int64_t>((p.y - extent.min_y) / cell), rows - 1);
    bucket_of[k] = static_cast<std::uint32_t>(r * columns + c);
    // Counted one slot late, so that the running sum yields starts: counts 2, 0, 3 become 0, 2, 2,
    // 5.
    ++first[bucket_of[k] + 1];
  }
  std::partial_sum(first.begin(), first.end(), first.begin());
  std::vector<std::uint32_t> sorted(numbers.size());
  std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
  for (std::size_t k = 0; k < numbers.size(); ++k) sorted[next[bucket_of[k]]++] = numbers[k];

  std::vector<std::int32_t> inner(first.size() - 1, -1);
  std::vector<std::pair<std::size_t, std::vector<std::uint32_t>>> crowded;
  for (std::size_t b = 0; b + 1 < first.size(); ++b) {
    const std::size_t held = first[b + 1] - first[b];
    // A bucket holding all the points, as when they coincide, is not split again, since its grid
    // would be the same.
    if (held > kCrowded && depth < kDeepest && held < numbers.size()) {
      inner[b] = static_cast<std::int32_t>(levels_.size());
      levels_.emplace_back();
      crowded.emplace_back(
          levels_.size() - 1,
          std::vector<std::uint32_t>(sorted.begin() + first[b], sorted.begin() + first[b + 1]));
    }
  }
  // Taken only after the loop above has grown `levels_`, which may move its elements; the
  // recursion below grows it again, so `level` must not be used after that.
  Level& level = levels_[at];
  level.extent = extent;
  level.cell = cell;
  level.columns = columns;
  level.rows = rows;
  level.first = std::move(first);
  level.inner = std::move(inner);
  level.xy.reserve(sorted.size());
  for (const std::uint32_t n : sorted) level.xy.emplace_back(coords_[n].x, coords_[n].y);
  level.points = std::move(sorted);
  for (auto& [child, members] : crowded) Build(child, std::move(members), depth + 1);
}

}  // namespace geoplanix
