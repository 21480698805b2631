#include "surface/overlay.h"

#include <algorithm>
#include <cmath>

#include "geometry/intersections.h"
#include "geometry/predicates.h"
#include "geometry/tolerances.h"
#include "geometry/zero_crossings.h"

namespace geoplanix {
namespace {

/// Depths nearer to 0 than this are neither cut nor fill.
constexpr double kLevelDepth = 1e-7;

using Edges = std::array<EdgeCoords, 3>;

Edges EdgesOf(const TriangleCoords& t) { return {{{t[0], t[1]}, {t[1], t[2]}, {t[2], t[0]}}}; }

/// The corners of the overlap: the corners of each triangle that lie in the other, then the
/// crossings of their edges.
PointList OverlapCandidates(const TriangleCoords& first, const TriangleCoords& second) {
  PointList points;
  const auto add_inside = [&](const TriangleCoords& corners, const TriangleCoords& other) {
    for (const PointCoords& p : corners) {
      if (PointInTriangle(p, other)) points.push_back({p.x, p.y});
    }
  };
  add_inside(second, first);
  add_inside(first, second);
  for (const EdgeCoords& a : EdgesOf(first)) {
    for (const EdgeCoords& b : EdgesOf(second)) {
      if (const auto crossing = SegmentIntersectStrict(a[0], a[1], b[0], b[1])) {
        points.push_back(*crossing);
      }
    }
  }
  return points;
}

bool NearInPlan(const PointCoords& p, const PointCoords& q) {
  return std::abs(p.x - q.x) < tolerance::kSamePoint && std::abs(p.y - q.y) < tolerance::kSamePoint;
}

/// Of points that nearly coincide, keeps the first. Three points or fewer are kept as they are.
void RemoveDuplicates(PointList& points) {
  if (points.size() < 4) return;
  std::size_t i = 0;
  while (i + 1 < points.size()) {
    std::size_t j = points.size() - 1;
    while (j > i && !NearInPlan(points[j], points[i])) --j;
    if (j > i) {
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(j));
      i = 0;
    } else {
      ++i;
    }
  }
}

/// The corners of a convex outline, on which `points[0]` lies, put in clockwise order from it.
/// Seen from a corner, the others lie within less than half a turn, so an exchange sort by the
/// turn between neighbours is enough.
void OrderClockwise(PointList& points) {
  const PointCoords& origin = points[0];
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    for (std::size_t j = points.size() - 1; j > i; --j) {
      if (PlanCross(origin, points[j - 1], points[j]) > 0) std::swap(points[j - 1], points[j]);
    }
  }
}

PieceCorner CornerAt(const PointCoords& p, const TriangleCoords& first,
                     const TriangleCoords& second) {
  return {p.x, p.y, PlaneElevation(p, first), PlaneElevation(p, second)};
}

std::optional<VolumePiece> MakePiece(const std::array<PieceCorner, 3>& corners) {
  const auto plan = [&](std::size_t k) { return PointCoords{corners[k].x, corners[k].y}; };
  const double area = std::abs(PlanCross(plan(0), plan(1), plan(2))) / 2;
  if (area == 0) return std::nullopt;
  VolumePiece piece{corners, area};
  piece.m1 = (corners[1].z1 + corners[0].z1 + corners[2].z1) / 3;
  piece.m2 = (corners[1].z2 + corners[0].z2 + corners[2].z2) / 3;
  const double depth = piece.m1 - piece.m2;
  if (std::abs(depth) <= kLevelDepth) return std::nullopt;
  piece.cut = depth > 0;
  piece.volume = std::abs(depth) * area;
  return piece;
}

}  // namespace

PeriodTriangle MakePeriodTriangle(const TriangleCoords& triangle) {
  return {triangle, Box::Around(triangle), Orientation(triangle[0], triangle[1], triangle[2]) == 0};
}

std::vector<VolumePiece> OverlayPair(const PeriodTriangle& first, const PeriodTriangle& second) {
  if (first.degenerate || second.degenerate || !first.extent.Meets(second.extent)) return {};
  PointList outline = OverlapCandidates(first.triangle, second.triangle);
  RemoveDuplicates(outline);
  if (outline.size() < 3) return {};
  OrderClockwise(outline);

  PointList on_first;
  PointList on_second;
  for (const PointCoords& p : outline) {
    const PieceCorner corner = CornerAt(p, first.triangle, second.triangle);
    on_first.push_back({p.x, p.y, corner.z1});
    on_second.push_back({p.x, p.y, corner.z2});
  }
  const PointList ring = InsertZeroCrossings(on_first, on_second);

  std::vector<PieceCorner> corners;
  corners.reserve(ring.size());
  for (const PointCoords& p : ring) corners.push_back(CornerAt(p, first.triangle, second.triangle));
  std::vector<VolumePiece> pieces;
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    if (auto piece = MakePiece({corners[0], corners[i], corners[i + 1]})) pieces.push_back(*piece);
  }
  return pieces;
}

}  // namespace geoplanix
