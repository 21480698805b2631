// Square cells over the plan, to find without a scan the points that lie within a window of a
// point: they are filed by their cells, and looked for in the few cells that the window meets.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "geometry/coords.h"
#include "geometry/tolerances.h"

namespace geoplanix {

/// A cell by its column and row, as whole numbers.
using PlanCell = std::pair<double, double>;

/// Mixes a coordinate into `hash`, -0 as 0. Whole numbers have mostly zeros in their low bits,
/// so the high ones are mixed down too.
inline std::size_t MixCoordinate(std::size_t hash, double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
  bits ^= bits >> 33;
  bits *= 0xFF51AFD7ED558CCDull;
  bits ^= bits >> 33;
  return (hash ^ bits) * 0x9E3779B97F4A7C15ull;
}

struct PlanCellHash {
  std::size_t operator()(const PlanCell& cell) const {
    const std::size_t hash = MixCoordinate(MixCoordinate(0, cell.first), cell.second);
    return hash ^ (hash >> 29);
  }
};

/// `std::floor`, without a call into the library where the value fits a 64-bit integer.
inline double WholeBelow(double value) {
  if (!(std::abs(value) < 0x1p62)) return std::floor(value);
  const auto whole = static_cast<std::int64_t>(value);  // toward zero
  return static_cast<double>(whole - (static_cast<double>(whole) > value ? 1 : 0));
}

/// Cells `1 / per_unit` wide.
inline PlanCell CellOf(const PointCoords& p, double per_unit) {
  return {WholeBelow(p.x * per_unit), WholeBelow(p.y * per_unit)};
}

/// Calls `visit` once for each cell, `1 / per_unit` wide, that holds a point whose x and y each
/// lie less than `window` from those of `p`: one, two or four cells, since the window is to be
/// at most half as wide as a cell.
template <class Visit>
void ForEachCellNear(const PointCoords& p, double per_unit, double window, Visit visit) {
  const double xs[2] = {std::floor((p.x - window) * per_unit),
                        std::floor((p.x + window) * per_unit)};
  const double ys[2] = {std::floor((p.y - window) * per_unit),
                        std::floor((p.y + window) * per_unit)};
  for (int i = 0; i < (xs[1] != xs[0] ? 2 : 1); ++i) {
    for (int j = 0; j < (ys[1] != ys[0] ? 2 : 1); ++j) visit(PlanCell{xs[i], ys[j]});
  }
}

/// Cells a hundred times as wide as the point tolerance, for points that are one by `SamePoint`.
inline constexpr double kPointCellsPerUnit = 1 / (100 * tolerance::kSamePoint);

/// Twice the tolerance, so that rounding at the window's edge loses no point.
inline constexpr double kPointWindow = 2 * tolerance::kSamePoint;

/// An edge by the cells of its ends, the same in either direction.
using EdgeCellKey = std::array<double, 4>;

inline EdgeCellKey EdgeCellKeyOf(const PlanCell& a, const PlanCell& b) {
  const auto [low, high] = std::minmax(a, b);
  return {low.first, low.second, high.first, high.second};
}

inline EdgeCellKey EdgeCellKeyOf(const PointCoords& p, const PointCoords& q) {
  return EdgeCellKeyOf(CellOf(p, kPointCellsPerUnit), CellOf(q, kPointCellsPerUnit));
}

/// Calls `visit` with each key under which an edge that is p-q by `SameEdge` may be filed by
/// `EdgeCellKeyOf`; mostly one, and a key may come more than once.
template <class Visit>
void ForEachEdgeCellKey(const PointCoords& p, const PointCoords& q, Visit visit) {
  ForEachCellNear(p, kPointCellsPerUnit, kPointWindow, [&](const PlanCell& a) {
    ForEachCellNear(q, kPointCellsPerUnit, kPointWindow,
                    [&](const PlanCell& b) { visit(EdgeCellKeyOf(a, b)); });
  });
}

}  // namespace geoplanix
