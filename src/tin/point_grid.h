// Buckets of points for the builder's many small searches: cheaper than a tree where each search
// meets a handful of points. Crowded buckets hold grids of their own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geometry/box.h"

namespace geoplanix {

class PointGrid {
 public:
  explicit PointGrid(std::span<const PointCoords> points);

  /// The points p with `side` * Cross(b - a, p - a) >= `slack`, and some more near its edge.
  struct HalfPlane {
    PointCoords a;
    PointCoords b;
    int side = 1;
    double slack = 0;
    /// Buckets farther than this from `centre` hold nothing wanted either.
    PointCoords centre;
    double squared_reach = std::numeric_limits<double>::infinity();
    /// Buckets are visited outwards from the one holding this point, so that a narrowing reach
    /// leaves out more of them.
    PointCoords focus;
  };

  /// Calls `visit(point number, x, y)` for the points in each bucket that meets `area` and the
  /// half-plane. `visit` may narrow the reach of `half` as it goes: later buckets are then held
  /// against the narrower circle.
  template <class Visit>
  void Search(const Box& area, const HalfPlane& half, const Visit& visit) const {
    Search(0, area, half, visit);
  }

 private:
  struct Level {
    Box extent;
    double cell = 1;  ///< The side of a bucket.
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    std::vector<std::uint32_t> first;  ///< Into `points`, one more than there are buckets.
    std::vector<std::int32_t> inner;   ///< The level of a crowded bucket, or -1.
    std::vector<std::uint32_t> points;
    std::vector<std::pair<double, double>> xy;  ///< Of `points`, at hand for the scan.
  };

  void Build(std::size_t level, std::vector<std::uint32_t> numbers, int depth);

  static std::int64_t Column(const Level& level, double x) {
    return Within((x - level.extent.min_x) / level.cell, level.columns);
  }

  static std::int64_t Row(const Level& level, double y) {
    return Within((y - level.extent.min_y) / level.cell, level.rows);
  }

  /// The bucket from 0 to `count` - 1 at `position`; the first for a position that is no number.
  static std::int64_t Within(double position, std::int64_t count) {
    if (!(position >= 0)) return 0;
    return static_cast<std::int64_t>(std::min(std::floor(position), double(count - 1)));
  }

  /// Recurses only into the grid of a crowded bucket: a dozen grids deep at most, whatever the
  /// points.
  template <class Visit>
  void Search(std::size_t at, const Box& area, const HalfPlane& half, const Visit& visit) const {
    const Level& level = levels_[at];
    if (!level.extent.Meets(area) ||
        level.extent.SquaredDistance(half.centre) > half.squared_reach) {
      return;
    }
    const double margin = level.cell * 1e-6;
    const auto search_row = [&](std::int64_t r) {
      const double y0 = level.extent.min_y + static_cast<double>(r) * level.cell - margin;
      const double y1 = y0 + level.cell + 2 * margin;
      const auto columns = RowColumns(level, area, half, y0, y1);
      if (!columns) return;
      const auto search_bucket = [&](std::int64_t c) {
        const std::int64_t bucket = r * level.columns + c;
        if (half.squared_reach < std::numeric_limits<double>::infinity()) {
          const double x = level.extent.min_x + static_cast<double>(c) * level.cell;
          const Box cell{x - margin, y0, x + level.cell + margin, y1};
          if (cell.SquaredDistance(half.centre) > half.squared_reach) return;
        }
        if (level.inner[bucket] >= 0) {
          Search(static_cast<std::size_t>(level.inner[bucket]), area, half, visit);
          return;
        }
        for (std::uint32_t k = level.first[bucket]; k < level.first[bucket + 1]; ++k) {
          visit(level.points[k], level.xy[k].first, level.xy[k].second);
        }
      };
      Outwards(columns->first, columns->second, Column(level, half.focus.x), search_bucket);
    };
    Outwards(Row(level, area.min_y), Row(level, area.max_y), Row(level, half.focus.y), search_row);
  }

  /// The first and last column of the buckets of the row from `y0` to `y1` that may hold
  /// points of `area` and `half`; none when no bucket may.
  static std::optional<std::pair<std::int64_t, std::int64_t>> RowColumns(const Level& level,
                                                                         const Box& area,
                                                                         const HalfPlane& half,
                                                                         double y0, double y1) {
    const double margin = level.cell * 1e-6;
    const double dx = half.b.x - half.a.x;
    // Along a row, the half-plane holds x <= or >= a bound that moves with y.
    const double slope = -half.side * (half.b.y - half.a.y);
    const auto bound = [&](double y) {
      return half.a.x + (half.slack - half.side * dx * (y - half.a.y)) / slope;
    };
    double low = area.min_x;
    double high = area.max_x;
    if (slope > 0) {
      low = std::max(low, std::min(bound(y0), bound(y1)) - margin);
    } else if (slope < 0) {
      high = std::min(high, std::max(bound(y0), bound(y1)) + margin);
    } else {
      // A level line: the row lies wholly on the near side when even its far edge does.
      const double far_y = half.side * dx > 0 ? y1 : y0;
      if (half.side * dx * (far_y - half.a.y) < half.slack) return std::nullopt;
    }
    if (!(low <= high)) return std::nullopt;
    const bool narrowed = half.squared_reach < std::numeric_limits<double>::infinity();
    if (narrowed && Box{low, y0, high, y1}.SquaredDistance(half.centre) > half.squared_reach) {
      return std::nullopt;
    }
    std::int64_t c0 = Column(level, low), c1 = Column(level, high);
    // On a long row, buckets wholly outside the circle's chord across it are never visited:
    // leave them out of the walk. The chord is widened, so that rounding never drops a bucket
    // the test of each bucket would keep; the reach only narrows while the row is searched.
    if (c1 - c0 > kLongRow && narrowed) {
      const double off = std::max({y0 - half.centre.y, 0.0, half.centre.y - y1});
      // The added part outweighs the rounding of the difference near the circle's top.
      const double chord =
          std::sqrt(std::max(0.0, half.squared_reach - off * off) + half.squared_reach * 1e-12);
      const double spare = margin + level.cell * 1e-6 + 1e-9 * (chord + std::abs(half.centre.x));
      c0 = std::max(c0, Column(level, half.centre.x - chord - spare));
      c1 = std::min(c1, Column(level, half.centre.x + chord + spare));
      if (c0 > c1) return std::nullopt;
    }
    return std::pair{c0, c1};
  }

  /// Calls `visit(k)` for k from `first` to `last`, from the nearest to `from` outwards.
  template <class Visit>
  static void Outwards(std::int64_t first, std::int64_t last, std::int64_t from,
                       const Visit& visit) {
    from = std::clamp(from, first, last);
    for (std::int64_t step = 0; from + step <= last || from - step >= first; ++step) {
      if (from + step <= last) visit(from + step);
      if (step > 0 && from - step >= first) visit(from - step);
    }
  }

  static constexpr std::int64_t kLongRow = 2;

  std::span<const PointCoords> coords_;
  std::vector<Level> levels_;
};

}  // namespace geoplanix
