/*
 * Lays a regular grid over scattered points and gives each vertex an elevation weighted from
 * nearby points. MeshSize comes first and sets the rows and columns; InterpolateMesh then fills
 * the vertices and must get the same points and spacing. PointBuckets sorts the points into square
 * cells, so that each vertex looks only at the cells around it.
 */
#include "surface/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/box.h"
#include "geometry/plane.h"
#include "host/prompts.h"
#include "text/error.h"

namespace geoplanix {
namespace {

/// A file counts the rows and the columns of a mesh in 16 bits.
constexpr double kLongestSide = 32767;
constexpr int kNeighbours = 6;
// Serves as "none yet" when searching for a least value, so points this far away or farther are
// never chosen.
constexpr double kFar = 999999999;

/// The points of each square cell, about n^0.6 cells in all.
class PointBuckets {
 public:
  PointBuckets(const PointList& points, const Box& extent) : extent_(extent) {
    // For 1000 points on 100 by 100, n^0.6 is about 63, which makes cells about 12.6 wide and a
    // grid of 8 by 8.
    const double area = extent.Width() * extent.Height();
    cell_ = std::sqrt(area / std::pow(static_cast<double>(points.size()), 0.6));
    // Points on one line have no area: they share one cell.
    if (!(cell_ > 0)) cell_ = std::max({extent.Width(), extent.Height(), 1.0});
    last_column_ = CellOf(extent.max_x, extent.min_x);
    last_row_ = CellOf(extent.max_y, extent.min_y);
    cells_.resize(static_cast<std::size_t>(last_column_ + 1) * (last_row_ + 1));
    for (std::uint32_t i = 0; i < points.size(); ++i) {
      cells_[Index(CellOf(points[i].x, extent.min_x), CellOf(points[i].y, extent.min_y))].push_back(
          i);
    }
  }

  /// The cells about `p`, widened ring by ring until they have counted six points, counting
  /// each cell again at every widening.
  template <class Visit>
  void ForEachNear(const PointCoords& p, const Visit& visit) const {
    // A mesh vertex may lie beyond the extent, and its cell past the last one. The loop runs at
    // least once, and its clamping brings both bounds back inside before any cell is read.
    const long column = CellOf(p.x, extent_.min_x);
    const long row = CellOf(p.y, extent_.min_y);
    long first_column = column, last_column = column, first_row = row, last_row = row;
    std::size_t counted = 0;
    // The recount also ends the search when there are fewer than six points in all: two points
    // count 2, 4 and then 6.
    while (counted < kNeighbours) {
      first_column = std::clamp(first_column - 1, 0L, last_column_);
      last_column = std::clamp(last_column + 1, 0L, last_column_);
      first_row = std::clamp(first_row - 1, 0L, last_row_);
      last_row = std::clamp(last_row + 1, 0L, last_row_);
      for (long a = first_column; a <= last_column; ++a) {
        for (long b = first_row; b <= last_row; ++b) counted += cells_[Index(a, b)].size();
      }
      if (counted == 0 && first_column == 0 && last_column == last_column_ && first_row == 0 &&
          last_row == last_row_) {
        return;
      }
    }
    for (long a = first_column; a <= last_column; ++a) {
      for (long b = first_row; b <= last_row; ++b) {
        for (const std::uint32_t i : cells_[Index(a, b)]) visit(i);
      }
    }
  }

 private:
  long CellOf(double value, double lowest) const {
    return static_cast<long>(std::floor((value - lowest) / cell_));
  }
  std::size_t Index(long column, long row) const {
    // Cells are stored column after column, so `last_row_` must be set before the first call.
    return static_cast<std::size_t>(column) * (last_row_ + 1) + static_cast<std::size_t>(row);
  }

  Box extent_;
  double cell_ = 1;
  long last_column_ = 0;
  long last_row_ = 0;
  std::vector<std::vector<std::uint32_t>> cells_;
};

Box ExtentOf(const PointList& points) { return Box::Around(points); }

/// The elevation at `p` before stretching: of a point on it, or weighted from the nearest.
double WeightedElevation(const PointList& points, const PointBuckets& buckets,
                         const PointCoords& p) {
  // Each slot takes the nearest point that is farther than the slot before, so of several points
  // at one distance only the first counts. Distances 1, 2, 2 and 5 fill three slots. Elevations 10
  // at distance 1 and 20 at distance 2 give (10 + 20 / 4) / (1 + 1 / 4) = 12.
  std::vector<std::uint32_t> near;
  buckets.ForEachNear(p, [&](std::uint32_t i) { near.push_back(i); });
  // Below every distance, so that the first slot can take a point at distance 0.
  double previous = -1;
  double weights = 0;
  double weighted = 0;
  for (int slot = 0; slot < kNeighbours; ++slot) {
    double best = kFar;
    std::uint32_t chosen = 0;
    for (const std::uint32_t i : near) {
      const double d = PlanDistance(points[i], p);
      if (d > previous && d < best) best = d, chosen = i;
    }
    if (best == kFar) break;  // Fewer points at distinct distances: those found will do.
    // Returning here also keeps the weights below from dividing by 0.
    if (best == 0) return points[chosen].z;
    weights += 1 / (best * best);
    weighted += points[chosen].z / (best * best);
    previous = best;
  }
  return weighted / weights;
}

}  // namespace

MeshGrid MeshSize(const PointList& points, double spacing) {
  const Box extent = ExtentOf(points);
  // The grid runs past the points: a width of 10 or 12 at spacing 5 gives 4 columns, at 0, 5, 10
  // and 15.
  const double columns = std::floor(extent.Width() / spacing + 1) + 1;
  const double rows = std::floor(extent.Height() / spacing + 1) + 1;
  // Both limits are tested on doubles, before the casts to int.
  RequireFeasibleCount(columns * rows, "网格顶点");
  if (columns > kLongestSide || rows > kLongestSide) {
    throw Error(ErrorNumber::kOverflow, "网格的行数和列数不能超过 32767，请加大网格间距。");
  }
  return {static_cast<int>(rows), static_cast<int>(columns), {}};
}

void InterpolateMesh(const PointList& points, double spacing, double scale, MeshGrid& mesh,
                     const std::function<void(int row)>& row_done) {
  const Box extent = ExtentOf(points);
  double lowest = kFar;
  for (const PointCoords& p : points) lowest = std::min(lowest, p.z);
  const PointBuckets buckets(points, extent);
  mesh.vertices.clear();
  mesh.vertices.reserve(static_cast<std::size_t>(mesh.rows) * mesh.columns);
  for (int row = 0; row < mesh.rows; ++row) {
    for (int column = 0; column < mesh.columns; ++column) {
      PointCoords vertex{extent.min_x + column * spacing, extent.min_y + row * spacing};
      // Heights are stretched from the lowest point, which keeps its own. With lowest 100 and
      // scale 2, 103 becomes 106; a negative scale acts like its positive.
      vertex.z = lowest + std::abs(scale) * (WeightedElevation(points, buckets, vertex) - lowest);
      // Vertices are stored row by row, so the one at (row, column) is number row × columns +
      // column.
      mesh.vertices.push_back(vertex);
    }
    // Called without a test, so `row_done` must hold a function.
    row_done(row);
  }
}

}  // namespace geoplanix
