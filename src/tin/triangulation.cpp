#include "tin/triangulation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

#include "geometry/box.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "geometry/spatial_index.h"
#include "tin/growth_records.h"
#include "tin/point_grid.h"
#include "tin/triangle_cells.h"

namespace geoplanix {
namespace {

using growth::EdgeUses;
using growth::Fans;
using growth::SectorsOverlap;
using growth::Turn;

/// A cosine this near to 1 is an angle too small to build on (about 0.08 degrees).
constexpr double kFlatCosine = 1e-6;

/// In edge lengths: a point farther than this from an edge sees it under an angle of less than
/// its length over the distance, which is too small to build on.
constexpr double kFarthest = 1.01 / 1.414213e-3;

/// True when the two triangles have no inner point in common: a side of one has the other wholly
/// on its outer side or on its line. A flat triangle has no inner points.
bool TrianglesApart(std::span<const PointCoords, 3> p, std::span<const PointCoords, 3> q) {
  const auto separates = [](std::span<const PointCoords, 3> a, std::span<const PointCoords, 3> b) {
    const int turn = Orientation(a[0], a[1], a[2]);
    if (turn == 0) return true;
    for (std::size_t k = 0; k < 3; ++k) {
      const PointCoords& from = a[k];
      const PointCoords& to = a[(k + 1) % 3];
      const auto outside = [&](const PointCoords& v) {
        return turn * Orientation(from, to, v) <= 0;
      };
      if (std::ranges::all_of(b, outside)) return true;
    }
    return false;
  };
  return separates(p, q) || separates(q, p);
}

/// A box about the part of `circle` on `side` of the line from `a` to `b`, which it passes through.
Box CapBox(const PointCoords& a, const PointCoords& b, const Circle& circle, int side) {
  const double r = circle.radius * (1 + 1e-9) + 1e-9;
  Box box = Box::Around(a, b).Grown(r * 1e-9 + 1e-9);
  const PointCoords& c = circle.centre;
  for (const PointCoords& extreme : {PointCoords{c.x - r, c.y}, PointCoords{c.x + r, c.y},
                                     PointCoords{c.x, c.y - r}, PointCoords{c.x, c.y + r}}) {
    if (side * PlanCross(a, b, extreme) > 0) box.Add(extreme);
  }
  return box;
}

struct Candidate {
  double cosine;
  std::int32_t number;  ///< In the caller's table: of equal cosines, the lowest wins.
  std::int32_t point;

  friend bool operator<(const Candidate& p, const Candidate& q) {
    return p.cosine < q.cosine || (p.cosine == q.cosine && p.number < q.number);
  }
};

/// The point numbers along a Hilbert curve, so that neighbours in the plan lie near in memory.
std::vector<std::int32_t> NearOrder(std::span<const PointCoords> points) {
  std::vector<std::int32_t> order;
  order.reserve(points.size());
  for (const std::uint32_t n : HilbertOrder(points)) order.push_back(static_cast<std::int32_t>(n));
  return order;
}

PointList InOrder(std::span<const PointCoords> points, std::span<const std::int32_t> order) {
  PointList sorted;
  sorted.reserve(order.size());
  for (const std::int32_t n : order) sorted.push_back(points[n]);
  return sorted;
}

class Growth {
 public:
  /// Works on the points in `NearOrder`; gives the triangles by the caller's numbers.
  explicit Growth(std::span<const PointCoords> given)
      : given_(given),
        original_(NearOrder(given)),
        internal_(Inverse(original_)),
        sorted_(InOrder(given, original_)),
        points_(sorted_),
        extent_(Box::Around(points_)),
        index_(points_),
        first_copy_(FirstCopies()),
        uses_(points_.size()),
        fans_(points_.size()),
        cells_(points_) {}

  std::vector<DianTriangle> Run() {
    Seed();
    std::size_t p = 0;
    Spread(p);
    // Points that only thin triangles can reach, such as a far cluster, are taken in after all,
    // from the edges that found nothing.
    while (!open_.empty() && LeavesPointsOut()) {
      take_thin_ = true;
      for (const auto& [i, j, k] : std::exchange(open_, {})) {
        if (uses_.Count(i, j) < 2) GrowAcross(i, j, k);
      }
      const std::size_t before = triangles_.size();
      Spread(p);
      if (triangles_.size() == before && open_.empty()) break;
    }
    for (DianTriangle& t : triangles_) t = {original_[t.yi], original_[t.er], original_[t.san]};
    return std::move(triangles_);
  }

 private:
  static std::vector<std::int32_t> Inverse(std::span<const std::int32_t> order) {
    std::vector<std::int32_t> inverse(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) inverse[order[k]] = static_cast<std::int32_t>(k);
    return inverse;
  }

  /// For each point, the point at the same place in plan with the lowest caller's number.
  std::vector<std::int32_t> FirstCopies() const {
    const std::span<const PointCoords> points = points_;
    std::vector<std::int32_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](std::int32_t a, std::int32_t b) {
      const PointCoords& p = points[a];
      const PointCoords& q = points[b];
      return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : original_[a] < original_[b];
    });
    std::vector<std::int32_t> first(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      const bool repeats = i > 0 && EqualInPlan(points[order[i]], points[order[i - 1]]);
      first[order[i]] = repeats ? first[order[i - 1]] : order[i];
    }
    return first;
  }

  /// The seed triangle at the caller's first point, and the one across its first edge.
  void Seed() {
    const std::int32_t n = static_cast<std::int32_t>(given_.size());
    std::int32_t e = 0;
    // With no bound, so that points farther apart than any set value still seed.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::int32_t j = 1; j < n; ++j) {
      const double distance = PlanDistance(given_[0], given_[j]);
      if (distance != 0 && distance < nearest) nearest = distance, e = j;
    }
    std::int32_t t = e;
    double widest = 0;
    for (std::int32_t j = 1; j < n; ++j) {
      const double angle = AngleAtVertex(given_[0], given_[e], given_[j]);
      if (angle > widest) widest = angle, t = j;
    }
    if (t == e) t = WidestOffLine(e);
    const DianTriangle seed{internal_[0], internal_[e], internal_[t]};
    if (t == e) return Append(seed);
    uses_.Add(seed.yi, seed.er);
    uses_.Add(seed.yi, seed.san);
    uses_.Add(seed.er, seed.san);
    Append(seed);
    GrowAcross(seed.yi, seed.er, seed.san);
  }

  /// When the first two points are so near that every angle reads as 0, the point that sees
  /// them under the largest angle, worked out without that rounding; `e` when all lie on a line.
  std::int32_t WidestOffLine(std::int32_t e) const {
    std::int32_t t = e;
    double widest = 0;
    const std::span<const PointCoords> p = given_;
    for (std::int32_t j = 1; j < static_cast<std::int32_t>(p.size()); ++j) {
      if (Orientation(p[0], p[e], p[j]) == 0) continue;
      const PointCoords u{p[0].x - p[j].x, p[0].y - p[j].y};
      const PointCoords v{p[e].x - p[j].x, p[e].y - p[j].y};
      const double angle = std::atan2(std::abs(PlanCross({}, u, v)), u.x * v.x + u.y * v.y);
      if (angle > widest) widest = angle, t = j;
    }
    return t;
  }

  /// Grows, breadth first, from the triangle at position `p` on.
  void Spread(std::size_t& p) {
    for (; p < triangles_.size(); ++p) {
      const DianTriangle c = triangles_[p];
      if (uses_.Count(c.er, c.san) < 2) GrowAcross(c.er, c.san, c.yi);
      if (uses_.Count(c.san, c.yi) < 2) GrowAcross(c.san, c.yi, c.er);
    }
  }

  bool LeavesPointsOut() const {
    for (std::size_t m = 0; m < points_.size(); ++m) {
      if (first_copy_[m] == static_cast<std::int32_t>(m) && !fans_.Has(first_copy_[m])) return true;
    }
    return false;
  }

  void GrowAcross(std::int32_t i, std::int32_t j, std::int32_t k) {
    const std::int32_t m = FindThirdPoint(i, j, k);
    if (m >= 0) {
      Grow(i, j, m);
    } else if (!take_thin_) {
      open_.push_back({i, j, k});
    }
  }

  void Grow(std::int32_t i, std::int32_t j, std::int32_t m) {
    Append({i, j, m});
    uses_.Add(i, m);
    uses_.Add(j, m);
  }

  void Append(const DianTriangle& triangle) {
    triangles_.push_back(triangle);
    fans_.Add(triangle);
    cells_.Add(Corners(triangle));
  }

  /// The point beyond the edge i-j from k that sees it under the largest angle and whose
  /// triangle overlaps none made so far; -1 when there is none.
  std::int32_t FindThirdPoint(std::int32_t i, std::int32_t j, std::int32_t k) {
    const int near_side = Turn(points_[i], points_[j], points_[k]);
    if (near_side == 0) return -1;
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    // First a box beyond the edge, a little deeper and wider than the edge is long, then ever
    // larger ones.
    const PointCoords beyond{(b.y - a.y) * near_side, (a.x - b.x) * near_side};
    // Farther from the edge, every angle is too small to build on: the whole search lies within.
    const Box reach =
        take_thin_ ? extent_ : Box::Around(a, b).Grown(kFarthest * PlanDistance(a, b));
    double depth = 1.2;
    Box searched;
    while (true) {
      searched = Box::Around(a, b);
      searched.Add(PointCoords{a.x + depth * beyond.x, a.y + depth * beyond.y});
      searched.Add(PointCoords{b.x + depth * beyond.x, b.y + depth * beyond.y});
      searched = searched.Grown((depth - 0.8) * PlanDistance(a, b));
      Collect(i, j, -near_side, searched);
      if (!found_.empty() || searched.Contains(extent_) || searched.Contains(reach)) break;
      depth *= 2;
    }
    if (found_.empty()) return -1;
    // Whatever sees the edge under a larger angle lies in the circle through i, j and the best.
    const Candidate best = *std::min_element(found_.begin(), found_.end());
    const auto circle = Circumcircle(a, b, points_[best.point]);
    const Box bound = circle ? CapBox(a, b, *circle, -near_side) : extent_;
    if (!searched.Contains(bound)) {
      Collect(i, j, -near_side, bound, circle);
    } else if (Fits(i, j, best.point)) {
      return best.point;
    }
    if (const std::int32_t m = FirstFitting(i, j); m >= 0) return m;
    Collect(i, j, -near_side, reach);
    return FirstFitting(i, j);
  }

  /// The best of `found_` whose triangle with i-j fits in; -1 when none does.
  std::int32_t FirstFitting(std::int32_t i, std::int32_t j) {
    const auto best = std::min_element(found_.begin(), found_.end());
    if (best != found_.end() && Fits(i, j, best->point)) return best->point;
    std::sort(found_.begin(), found_.end());
    for (const Candidate& candidate : found_) {
      if (Fits(i, j, candidate.point)) return candidate.point;
    }
    return -1;
  }

  /// Fills `found_` with the points in `box` strictly on `side` of i-j whose angle is not too
  /// small, each with the cosine of that angle.
  void Collect(std::int32_t i, std::int32_t j, int side, const Box& box,
               const std::optional<Circle>& circle = std::nullopt) {
    found_.clear();
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double l = dx * dx + dy * dy;
    const double slack = -1e-6 * std::sqrt(l);
    PointGrid::HalfPlane half{a, b, side, slack};
    if (circle) {
      const double r = circle->radius * (1 + 1e-9) + 1e-9;
      half.centre = circle->centre;
      half.squared_reach = r * r;
    }
    index_.Search(box, half, [&](std::uint32_t item, double px, double py) {
      const auto m = static_cast<std::int32_t>(item);
      if (m == i || m == j) return;
      const PointCoords p{px, py};
      const double left = dx * (p.y - a.y);
      const double right_term = dy * (p.x - a.x);
      const double cross = left - right_term;
      // Plainly on one side, or else the exact test.
      const int at = std::abs(cross) > 1e-15 * (std::abs(left) + std::abs(right_term))
                         ? (cross > 0 ? 1 : -1)
                         : Orientation(a, b, p);
      if (at != side) return;
      const double to_a = (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
      const double to_b = (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y);
      const double cosine =
          to_a * to_b == 0 ? 180 : (to_a + to_b - l) / (2 * std::sqrt(to_a * to_b));
      // A nearly straight angle is a thin triangle, but it keeps a point from being left out.
      if (!take_thin_ && cosine > 0 && std::abs(cosine - 1) <= kFlatCosine) return;
      if (first_copy_[m] == m) found_.push_back({cosine, original_[m], m});
    });
  }

  /// True when the triangle i, j, m overlaps none made so far.
  bool Fits(std::int32_t i, std::int32_t j, std::int32_t m) {
    return FitsAtCorners(i, j, m) && !OverlapsNear(i, j, m);
  }

  std::array<PointCoords, 3> Corners(const DianTriangle& t) const {
    return {points_[t.yi], points_[t.er], points_[t.san]};
  }

  /// True when the triangle i, j, m has inner points in common with one that shares no corner
  /// with it, which the test at the corners cannot see.
  bool OverlapsNear(std::int32_t i, std::int32_t j, std::int32_t m) {
    const std::array<PointCoords, 3> fresh = Corners({i, j, m});
    const Box box = Box::Around(fresh);
    return cells_.Any(box, [&](std::int32_t number) {
      const DianTriangle& t = triangles_[number];
      for (const std::int32_t v : {t.yi, t.er, t.san}) {
        if (v == i || v == j || v == m) return false;
      }
      return !TrianglesApart(fresh, Corners(t));
    });
  }

  /// True when the triangle i, j, m overlaps none of the triangles at its corners.
  bool FitsAtCorners(std::int32_t i, std::int32_t j, std::int32_t m) const {
    const std::int32_t corners[3][3] = {{i, j, m}, {j, i, m}, {m, i, j}};
    for (const auto& corner : corners) {
      const std::int32_t v = corner[0], p = corner[1], q = corner[2];
      const bool overlaps = fans_.Any(v, [&](std::int64_t number) {
        const DianTriangle& t = triangles_[number];
        const auto [c, d] = t.yi == v   ? std::pair(t.er, t.san)
                            : t.er == v ? std::pair(t.yi, t.san)
                                        : std::pair(t.yi, t.er);
        return SectorsOverlap(points_[v], points_[p], points_[q], points_[c], points_[d]);
      });
      if (overlaps) return false;
    }
    return true;
  }

  std::span<const PointCoords> given_;
  std::vector<std::int32_t> original_;  ///< The caller's number of each point.
  std::vector<std::int32_t> internal_;
  PointList sorted_;
  std::span<const PointCoords> points_;
  Box extent_;
  PointGrid index_;
  std::vector<std::int32_t> first_copy_;
  EdgeUses uses_;
  Fans fans_;
  TriangleCells cells_;
  std::vector<DianTriangle> triangles_;
  std::vector<Candidate> found_;
  std::vector<std::array<std::int32_t, 3>> open_;  ///< Edges i-j with k behind that found nothing.
  bool take_thin_ = false;
};

}  // namespace

std::vector<DianTriangle> GrowTriangles(std::span<const PointCoords> points) {
  return Growth(points).Run();
}

TriangleCoords CoordsOf(const DianTriangle& triangle, std::span<const PointCoords> points) {
  return {points[triangle.yi], points[triangle.er], points[triangle.san]};
}

TinCollection TriangulatePoints(std::span<const PointCoords> points) {
  TinCollection network;
  const std::vector<DianTriangle> triangles = GrowTriangles(points);
  network.reserve(triangles.size());
  for (const DianTriangle& triangle : triangles) network.push_back(CoordsOf(triangle, points));
  return network;
}

}  // namespace geoplanix
