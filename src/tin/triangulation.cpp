#include "tin/triangulation.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

#include "geometry/box.h"
#include "geometry/large_pages.h"
#include "geometry/parallel.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "geometry/spatial_index.h"
#include "tin/growth_records.h"
#include "tin/mesh_choice.h"
#include "tin/point_grid.h"
#include "tin/triangle_cells.h"

namespace geoplanix {
namespace {

using growth::Apex;
using growth::Candidate;
using growth::Cosine;
using growth::EdgeUses;
using growth::Fans;
using growth::kFlatCosine;
using growth::Turn;

/// A margin on cosines beyond any rounding: points within it count as on the circle.
constexpr double kClear = 1e-10;

/// A circle grown beyond any rounding of its centre, even at survey coordinates.
double Widened(const Circle& circle) { return circle.radius * (1 + 1e-7) + 1e-6; }

/// More candidates than this for each triangle made so far, and an allowance, are more than any
/// table of real ground needs: only rounding could choose among so many, as among thousands of
/// points on one circle or nearly on one line.
constexpr std::int64_t kMostForEachTriangle = 64;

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
Box CapBox(const PointCoords& a, const PointCoords& b, const Circle& circle, int side,
           bool widened = false) {
  const double r = widened ? Widened(circle) : circle.radius * (1 + 1e-9) + 1e-9;
  Box box = Box::Around(a, b).Grown(r * 1e-9 + 1e-9);
  const PointCoords& c = circle.centre;
  for (const PointCoords& extreme : {PointCoords{c.x - r, c.y}, PointCoords{c.x + r, c.y},
                                     PointCoords{c.x, c.y - r}, PointCoords{c.x, c.y + r}}) {
    if (side * PlanCross(a, b, extreme) > 0) box.Add(extreme);
  }
  return box;
}

/// The point numbers along a Hilbert curve, so that neighbours in the plan lie near in memory.
std::vector<std::int32_t> NearOrder(std::span<const PointCoords> points) {
  std::vector<std::int32_t> order;
  order.reserve(points.size());
  for (const std::uint32_t n : HilbertOrder(points)) order.push_back(static_cast<std::int32_t>(n));
  return order;
}

PointList InOrder(std::span<const PointCoords> points, std::span<const std::int32_t> order) {
  PointList sorted;
  ReserveLarge(sorted, order.size());
  for (const std::int32_t n : order) sorted.push_back(points[n]);
  return sorted;
}

class Growth {
 public:
  /// Works on the points in `NearOrder`; gives the triangles by the caller's numbers.
  explicit Growth(std::span<const PointCoords> given, std::int64_t allowance = kGrowthAllowance)
      : given_(given),
        allowance_(allowance),
        original_(NearOrder(given)),
        internal_(Inverse(original_)),
        sorted_(InOrder(given, original_)),
        points_(sorted_),
        extent_(Box::Around(points_)),
        choice_(points_, original_),
        first_copy_(FirstCopies()),
        uses_(points_.size()),
        loose_at_(points_.size()) {
    // A network has about two triangles for each point.
    ReserveLarge(triangles_, 2 * points_.size());
    ReserveLarge(strict_, 2 * points_.size());
    ReserveLarge(mesh_edges_, 2 * points_.size());
    ReserveLarge(kinds_[kStrictKind].numbers, 2 * points_.size());
  }

  /// The triangles by the caller's numbers.
  std::vector<DianTriangle> Triangles() {
    std::vector<DianTriangle> triangles = Run();
    for (DianTriangle& t : triangles) t = {original_[t.yi], original_[t.er], original_[t.san]};
    return triangles;
  }

  const GrowthCost& Cost() const { return cost_; }

  /// The triangles by the numbers of the near order, and the points in that order.
  std::pair<std::vector<DianTriangle>, PointList> NearTriangles() && {
    std::vector<DianTriangle> triangles = Run();
    return {std::move(triangles), std::move(sorted_)};
  }

 private:
  /// Triangles of one kind, in buckets made when a test first needs them: those with an empty
  /// circle (see `Apex`), those strict as well, and the others.
  struct Kind {
    std::vector<std::int32_t> numbers;
    std::optional<TriangleCells> cells;
  };
  static constexpr std::size_t kLooseKind = 0;
  static constexpr std::size_t kEmptyKind = 1;
  static constexpr std::size_t kStrictKind = 2;

  /// Thrown when the growth weighs more candidates than a table of real ground needs.
  struct TooCostly {};

  /// The triangles by the numbers of the near order.
  std::vector<DianTriangle> Run() {
    try {
      GrowByTheRules();
      // A point on the outline between two others, which no triangle of the rules takes in.
      if (!bounded_ || !LeavesPointsOut()) return std::move(triangles_);
    } catch (const TooCostly&) {
    }
    cost_.delaunay = true;
    return DelaunayTriangles();
  }

  void GrowByTheRules() {
    Seed();
    std::size_t p = 0;
    Spread(p);
    // Points that only thin triangles can reach, such as a far cluster, are taken in after all,
    // from the edges that found nothing.
    while (!open_.empty() && LeavesPointsOut()) {
      take_thin_ = true;
      for (const auto& [i, j, k] : std::exchange(open_, {})) {
        if (uses_.Count(i, j) < 2) GrowAcross(i, j, k, false);
      }
      const std::size_t before = triangles_.size();
      Spread(p);
      if (triangles_.size() == before && open_.empty()) break;
    }
  }

  static std::vector<std::int32_t> Inverse(std::span<const std::int32_t> order) {
    std::vector<std::int32_t> inverse(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) inverse[order[k]] = static_cast<std::int32_t>(k);
    return inverse;
  }

  /// For each point, the point at the same place in plan with the lowest caller's number. The
  /// near order keeps the caller's order among points at one place, and the mesh takes the first
  /// of them as its vertex.
  std::vector<std::int32_t> FirstCopies() const {
    const Delaunay& mesh = choice_.Mesh();
    if (!mesh.HasTriangles()) return FirstCopiesBySorting();
    std::vector<std::int32_t> first(points_.size());
    std::iota(first.begin(), first.end(), 0);
    for (const Delaunay::Copy& copy : mesh.Copies()) first[copy.point] = copy.vertex;
    return first;
  }

  std::vector<std::int32_t> FirstCopiesBySorting() const {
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

  /// The point j from 1 on with the least `measure(j)` below `bound`, the lowest number of equal
  /// measures; `none` when no measure is below the bound. Worked out on all cores.
  template <class Measure>
  std::int32_t Least(const Measure& measure, double bound, std::int32_t none) const {
    std::pair<double, std::int32_t> least{bound, none};
    std::mutex merging;
    InParallel(given_.size() - 1, [&](std::size_t begin, std::size_t end) {
      std::pair<double, std::int32_t> part{bound, none};
      for (auto j = static_cast<std::int32_t>(begin + 1); j <= static_cast<std::int32_t>(end);
           ++j) {
        const double m = measure(j);
        if (m < part.first) part = {m, j};
      }
      const std::scoped_lock lock(merging);
      if (part.first < least.first || (part.first == least.first && part.second < least.second)) {
        least = part;
      }
    });
    return least.second;
  }

  /// The seed triangle at the caller's first point, and the one across its first edge.
  void Seed() {
    // With no bound, so that points farther apart than any set value still seed.
    const std::int32_t e = Least(
        [&](std::int32_t j) {
          const double distance = PlanDistance(given_[0], given_[j]);
          return distance != 0 ? distance : std::numeric_limits<double>::infinity();
        },
        std::numeric_limits<double>::infinity(), 0);
    // The widest angle above 0.
    std::int32_t t = Least(
        [&](std::int32_t j) { return -AngleAtVertex(given_[0], given_[e], given_[j]); }, 0, e);
    if (t == e) t = WidestOffLine(e);
    const DianTriangle seed{internal_[0], internal_[e], internal_[t]};
    if (t == e) return Append(seed, {t, false});
    uses_.Add(seed.yi, seed.er);
    uses_.Add(seed.yi, seed.san);
    uses_.Add(seed.er, seed.san);
    Append(seed, {t, EmptyCircle(seed)});
    GrowAcross(seed.yi, seed.er, seed.san, strict_[0]);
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
      const bool strict = strict_[p];
      const std::int32_t edge = mesh_edges_[p];
      if (uses_.Count(c.er, c.san) < 2) {
        GrowAcross(c.er, c.san, c.yi, strict, choice_.EdgeOf(edge, c.er, c.san));
      }
      if (uses_.Count(c.san, c.yi) < 2) {
        GrowAcross(c.san, c.yi, c.er, strict, choice_.EdgeOf(edge, c.san, c.yi));
      }
    }
  }

  bool LeavesPointsOut() {
    Charge(static_cast<std::int64_t>(points_.size()));
    std::vector<std::uint8_t> vertex(points_.size(), 0);
    for (const DianTriangle& t : triangles_) vertex[t.yi] = vertex[t.er] = vertex[t.san] = 1;
    for (std::size_t m = 0; m < points_.size(); ++m) {
      if (first_copy_[m] == static_cast<std::int32_t>(m) && !vertex[m]) return true;
    }
    return false;
  }

  /// Grows across the edge i-j of the triangle with k, `strict` when that triangle is; `edge`
  /// is the half-edge from i to j of the Delaunay triangulation, when known.
  void GrowAcross(std::int32_t i, std::int32_t j, std::int32_t k, bool strict,
                  std::int32_t edge = -1) {
    const Apex apex = FindThirdPoint(i, j, k, strict, edge);
    if (apex.point >= 0) {
      Grow(i, j, apex);
    } else if (!take_thin_) {
      open_.push_back({i, j, k});
    }
  }

  void Grow(std::int32_t i, std::int32_t j, const Apex& apex) {
    Append({i, j, apex.point}, apex);
    uses_.Add(i, apex.point);
    uses_.Add(j, apex.point);
  }

  void Append(const DianTriangle& triangle, const Apex& found) {
    const bool strict = found.strict;
    triangles_.push_back(triangle);
    strict_.push_back(strict);
    mesh_edges_.push_back(found.mesh_edge);
    if (!strict) {
      for (const std::int32_t v : {triangle.yi, triangle.er, triangle.san}) loose_at_[v] = 1;
    }
    if (fans_) fans_->Add(triangle);
    Kind& kind = kinds_[strict ? kStrictKind : found.empty_circle ? kEmptyKind : kLooseKind];
    kind.numbers.push_back(static_cast<std::int32_t>(triangles_.size() - 1));
    if (kind.cells) kind.cells->Add(Corners(triangle));
  }

  /// True when `visit(number)` holds for a triangle of `kind` whose box has inner points in
  /// common with `box`.
  template <class Visit>
  bool AnyNear(Kind& kind, const Box& box, const Visit& visit) {
    if (kind.numbers.empty()) return false;
    if (!kind.cells) {
      kind.cells.emplace(points_);
      for (const std::int32_t number : kind.numbers) kind.cells->Add(Corners(triangles_[number]));
    }
    return kind.cells->Any(box, [&](std::int32_t k) { return visit(kind.numbers[k]); });
  }

  /// The point beyond the edge i-j from k that sees it under the largest angle and whose
  /// triangle overlaps none made so far; -1 when there is none. `strict` when the triangle
  /// with k is.
  Apex FindThirdPoint(std::int32_t i, std::int32_t j, std::int32_t k, bool strict,
                      std::int32_t edge) {
    Charge(0);
    const int near_side = Turn(points_[i], points_[j], points_[k]);
    if (near_side == 0) return {-1, false};
    std::optional<Apex> apex =
        take_thin_ ? std::nullopt : choice_.Best(i, j, -near_side, strict, edge);
    if (!apex) apex = Searched(i, j, k, -near_side, strict);
    if (apex->point < 0 || Fits(i, j, apex->point, apex->strict, apex->empty_circle)) return *apex;
    // Only a tie or points a hair apart make the best overlap: then every candidate is weighed.
    return {FirstFittingBeyond(i, j, -near_side, apex->point), false};
  }

  /// The best point beyond i-j on `side`, away from k, found by a search of the points about
  /// the edge.
  Apex Searched(std::int32_t i, std::int32_t j, std::int32_t k, int side, bool strict) {
    const auto [best, clear] = BestBeyond(i, j, side);
    if (best < 0) return {-1, false};
    // Across an edge of a strict triangle, the new one is strict too when no other point beyond
    // comes near its circle and k lies plainly outside it.
    return {best, strict && clear &&
                      Cosine(points_[i], points_[j], points_[best]) +
                              Cosine(points_[i], points_[j], points_[k]) >
                          kClear};
  }

  /// The box beyond the edge a-b on `side`, `depth` edge lengths deep and wider than the edge.
  static Box BoxBeyond(const PointCoords& a, const PointCoords& b, int side, double depth) {
    const PointCoords beyond{(a.y - b.y) * side, (b.x - a.x) * side};
    Box box = Box::Around(a, b);
    box.Add(PointCoords{a.x + depth * beyond.x, a.y + depth * beyond.y});
    box.Add(PointCoords{b.x + depth * beyond.x, b.y + depth * beyond.y});
    return box.Grown((depth - 0.8) * PlanDistance(a, b));
  }

  /// Farther from the edge a-b than this, every angle is too small to build on.
  Box Reach(const PointCoords& a, const PointCoords& b) const {
    return take_thin_ ? extent_ : Box::Around(a, b).Grown(kFarthest * PlanDistance(a, b));
  }

  /// The point on `side` of i-j that sees it under the largest angle, the lowest number of
  /// equal angles; -1 when there is none. Ever larger boxes beyond the edge are searched until
  /// one holds a point; whatever beats it lies in the circle through i, j and that point.
  /// Also true when every other point on `side` plainly sees the edge under a smaller angle.
  std::pair<std::int32_t, bool> BestBeyond(std::int32_t i, std::int32_t j, int side) {
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    const Box reach = Reach(a, b);
    std::optional<Candidate> best;
    double runner_up = std::numeric_limits<double>::infinity();  // the next cosine
    PointGrid::HalfPlane half = HalfPlaneOf(i, j, side);
    const auto take = [&](const Candidate& candidate) {
      if (best && !(candidate < *best)) {
        // The second search meets the points of the first again.
        if (candidate.point != best->point) runner_up = std::min(runner_up, candidate.cosine);
        return;
      }
      if (best) runner_up = best->cosine;
      best = candidate;
      // Narrows the rest of the search to the circle, which the grid reads as it goes.
      if (const auto circle = Circumcircle(a, b, points_[candidate.point])) {
        const double r = Widened(*circle);
        half.centre = circle->centre;
        half.squared_reach = r * r;
      }
    };
    Box searched;
    for (double depth = 1.2;; depth *= 2) {
      searched = BoxBeyond(a, b, side, depth);
      Scan(i, j, half, searched, take);
      if (best || searched.Contains(extent_) || searched.Contains(reach)) break;
    }
    if (!best) return {-1, false};
    const auto circle = Circumcircle(a, b, points_[best->point]);
    const Box bound = circle ? CapBox(a, b, *circle, side, true) : extent_;
    if (!searched.Contains(bound)) Scan(i, j, half, bound, take);
    // Points left out as too thin see the edge under angles of cosine above 1 - kFlatCosine.
    const bool clear =
        circle && best->cosine < 1 - kFlatCosine - kClear && runner_up > best->cosine + kClear;
    return {best->point, clear};
  }

  /// The best point on `side` of i-j whose triangle fits in, when `best` does not: first of the
  /// points that see the edge under an angle as large, then of all.
  std::int32_t FirstFittingBeyond(std::int32_t i, std::int32_t j, int side, std::int32_t best) {
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    const auto circle = Circumcircle(a, b, points_[best]);
    if (circle) {
      Collect(i, j, side, CapBox(a, b, *circle, side), circle);
      if (const std::int32_t m = FirstFitting(i, j); m >= 0) return m;
    }
    Collect(i, j, side, Reach(a, b));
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

  PointGrid::HalfPlane HalfPlaneOf(std::int32_t i, std::int32_t j, int side) const {
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    PointGrid::HalfPlane half{a, b, side, -1e-6 * PlanDistance(a, b)};
    half.focus = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    return half;
  }

  /// Fills `found_` with the points in `box` strictly on `side` of i-j whose angle is not too
  /// small, each with the cosine of that angle.
  void Collect(std::int32_t i, std::int32_t j, int side, const Box& box,
               const std::optional<Circle>& circle = std::nullopt) {
    found_.clear();
    PointGrid::HalfPlane half = HalfPlaneOf(i, j, side);
    if (circle) {
      const double r = circle->radius * (1 + 1e-9) + 1e-9;
      half.centre = circle->centre;
      half.squared_reach = r * r;
    }
    Scan(i, j, half, box, [&](const Candidate& candidate) { found_.push_back(candidate); });
  }

  /// Calls `take(candidate)` for the points in `box` and `half` strictly on its side of i-j
  /// whose angle is not too small.
  template <class Take>
  void Scan(std::int32_t i, std::int32_t j, const PointGrid::HalfPlane& half, const Box& box,
            const Take& take) {
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    const int side = half.side;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double l = dx * dx + dy * dy;
    if (!index_) index_.emplace(points_);
    index_->Search(box, half, [&](std::uint32_t item, double px, double py) {
      Weigh();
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
      const double cosine = Cosine(a, b, p, l);
      // A nearly straight angle is a thin triangle, but it keeps a point from being left out.
      if (!take_thin_ && cosine > 0 && std::abs(cosine - 1) <= kFlatCosine) return;
      if (first_copy_[m] == m) take(Candidate{cosine, original_[m], m});
    });
  }

  /// True when no point but the corners lies in the triangle's circle or near it.
  bool EmptyCircle(const DianTriangle& t) const {
    const auto circle = Circumcircle(points_[t.yi], points_[t.er], points_[t.san]);
    if (!circle) return false;
    const double reach = Widened(*circle);
    std::atomic<bool> empty = true;
    InParallel(points_.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t k = begin; k < end && empty.load(std::memory_order_relaxed); ++k) {
        const PointCoords& p = points_[k];
        const bool corner = EqualInPlan(p, points_[t.yi]) || EqualInPlan(p, points_[t.er]) ||
                            EqualInPlan(p, points_[t.san]);
        if (!corner && PlanDistance(p, circle->centre) <= reach) empty = false;
      }
    });
    return empty;
  }

  /// True when the triangle i, j, m overlaps none made so far. Two strict triangles never
  /// overlap: when the new one is `strict`, only the others are tried.
  bool Fits(std::int32_t i, std::int32_t j, std::int32_t m, bool strict = false,
            bool empty_circle = false) {
    return FitsAtCorners(i, j, m, strict) && !OverlapsNear(i, j, m, strict || empty_circle);
  }

  /// Counts one candidate for the edge at hand.
  void Weigh() {
    if (++edge_cost_ + cost_.total > Most() && bounded_) throw TooCostly{};
  }

  /// Closes the count of the last edge, with `more` for the whole growth.
  void Charge(std::int64_t more) {
    cost_.most_for_one_edge = std::max(cost_.most_for_one_edge, edge_cost_);
    cost_.total += edge_cost_ + more;
    edge_cost_ = 0;
    if (cost_.total > Most() && bounded_) throw TooCostly{};
  }

  std::int64_t Most() const {
    return kMostForEachTriangle * static_cast<std::int64_t>(triangles_.size()) + allowance_;
  }

  /// The triangles of the exact Delaunay triangulation, breadth first as the growth goes: from
  /// the edge between the caller's first point and its nearest neighbour, to the wider of the
  /// triangles on it, then each across its two other sides. Each is given as the edge it was
  /// reached across, then its third corner.
  std::vector<DianTriangle> DelaunayTriangles() const {
    const Delaunay& mesh = choice_.Mesh();
    const std::int32_t first = internal_[0];
    const PointCoords& a = points_[first];
    std::int32_t seed = -1;
    double nearest = std::numeric_limits<double>::infinity();
    mesh.AroundVertex(first, [&](std::int32_t edge) {
      const std::int32_t to = mesh.Target(edge);
      if (to == Delaunay::kInfinite) return;
      const double distance = PlanDistance(a, points_[to]);
      if (distance < nearest ||
          (distance == nearest && original_[to] < original_[mesh.Target(seed)])) {
        nearest = distance, seed = edge;
      }
    });
    const std::int32_t e = mesh.Target(seed);
    const auto angle = [&](std::int32_t edge) {
      const std::int32_t apex = mesh.Apex(edge);
      return apex == Delaunay::kInfinite ? -1.0 : AngleAtVertex(a, points_[e], points_[apex]);
    };
    const std::int32_t back = mesh.Twin(seed);
    if (angle(back) > angle(seed) ||
        (angle(back) == angle(seed) && original_[mesh.Apex(back)] < original_[mesh.Apex(seed)])) {
      seed = back;
    }
    std::vector<DianTriangle> triangles;
    std::vector<std::int32_t> of;  // the mesh's triangle of each
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(mesh.HalfEdgeCount() / 3), 0);
    ReserveLarge(triangles, 2 * points_.size());
    ReserveLarge(of, 2 * points_.size());
    const auto take = [&](std::int32_t i, std::int32_t j, std::int32_t edge) {
      const std::int32_t apex = mesh.Apex(edge);
      if (apex == Delaunay::kInfinite || taken[edge / 3]) return;
      taken[edge / 3] = 1;
      triangles.push_back({i, j, apex});
      of.push_back(edge / 3);
    };
    take(first, e, seed);
    take(first, e, mesh.Twin(seed));
    for (std::size_t p = 0; p < triangles.size(); ++p) {
      const DianTriangle c = triangles[p];
      for (const auto& [i, j] : {std::pair(c.er, c.san), std::pair(c.san, c.yi)}) {
        take(i, j, mesh.Twin(SideOf(mesh, of[p], i, j)));
      }
    }
    return triangles;
  }

  /// The half-edge of the mesh's triangle that joins a and b, either way.
  static std::int32_t SideOf(const Delaunay& mesh, std::int32_t triangle, std::int32_t a,
                             std::int32_t b) {
    std::int32_t side = 3 * triangle;
    while (mesh.Origin(side) != a && mesh.Origin(side) != b) ++side;
    return mesh.Target(side) == a || mesh.Target(side) == b ? side : Delaunay::Previous(side);
  }

  std::array<PointCoords, 3> Corners(const DianTriangle& t) const {
    return {points_[t.yi], points_[t.er], points_[t.san]};
  }

  /// True when the triangle i, j, m has inner points in common with one that shares no corner
  /// with it, which the test at the corners cannot see. With an `empty_circle` (see `Apex`) it
  /// can only be a triangle of neither kind.
  bool OverlapsNear(std::int32_t i, std::int32_t j, std::int32_t m, bool empty_circle) {
    const std::array<PointCoords, 3> fresh = Corners({i, j, m});
    const Box box = Box::Around(fresh);
    const auto overlaps = [&](std::int32_t number) {
      Weigh();
      const DianTriangle& t = triangles_[number];
      for (const std::int32_t v : {t.yi, t.er, t.san}) {
        if (v == i || v == j || v == m) return false;
      }
      return !TrianglesApart(fresh, Corners(t));
    };
    if (AnyNear(kinds_[kLooseKind], box, overlaps)) return true;
    return !empty_circle && (AnyNear(kinds_[kEmptyKind], box, overlaps) ||
                             AnyNear(kinds_[kStrictKind], box, overlaps));
  }

  /// True when the triangle i, j, m overlaps none of the triangles at its corners.
  bool FitsAtCorners(std::int32_t i, std::int32_t j, std::int32_t m, bool strict) {
    if (strict && !loose_at_[i] && !loose_at_[j] && !loose_at_[m]) return true;
    if (!fans_) {
      fans_.emplace(points_.size());
      for (const DianTriangle& t : triangles_) fans_->Add(t);
    }
    const std::int32_t corners[3][3] = {{i, j, m}, {j, i, m}, {m, i, j}};
    for (const auto& corner : corners) {
      const std::int32_t v = corner[0];
      const std::int32_t p = corner[1];
      const std::int32_t q = corner[2];
      const std::optional<growth::Sector> sector =
          growth::OpenSector(points_[v], points_[p], points_[q]);
      if (!sector) continue;
      const bool overlaps = fans_->Any(v, [&](std::int64_t number) {
        Weigh();
        if (strict && strict_[number]) return false;
        const DianTriangle& t = triangles_[number];
        const auto [c, d] = t.yi == v   ? std::pair(t.er, t.san)
                            : t.er == v ? std::pair(t.yi, t.san)
                                        : std::pair(t.yi, t.er);
        return growth::Overlaps(*sector, points_[c], points_[d]);
      });
      if (overlaps) return false;
    }
    return true;
  }

  std::span<const PointCoords> given_;
  std::int64_t allowance_;
  std::vector<std::int32_t> original_;  ///< The caller's number of each point.
  std::vector<std::int32_t> internal_;
  PointList sorted_;
  std::span<const PointCoords> points_;
  Box extent_;
  std::optional<PointGrid> index_;  ///< Made when a search needs it.
  growth::MeshChoice choice_;
  std::vector<std::int32_t> first_copy_;
  EdgeUses uses_;
  std::optional<Fans> fans_;  ///< Made when a test first needs it.
  std::array<Kind, 3> kinds_;
  std::vector<DianTriangle> triangles_;
  std::vector<Candidate> found_;
  std::vector<std::array<std::int32_t, 3>> open_;  ///< Edges i-j with k behind that found nothing.
  bool take_thin_ = false;
  /// For each triangle, true when its circle plainly holds no point but its corners.
  std::vector<std::uint8_t> strict_;
  std::vector<std::int32_t> mesh_edges_;  ///< For each triangle: see `Apex::mesh_edge`.
  std::vector<std::uint8_t> loose_at_;  ///< For each point, 1 when a triangle there is not strict.
  /// Without the Delaunay triangulation there is nothing to fall back on.
  bool bounded_ = choice_.Mesh().HasTriangles();
  std::int64_t edge_cost_ = 0;  ///< Of the edge at hand.
  GrowthCost cost_;
};

}  // namespace

std::vector<DianTriangle> GrowTriangles(std::span<const PointCoords> points) {
  return Growth(points).Triangles();
}

GrownTriangles GrowTrianglesAtCost(std::span<const PointCoords> points, std::int64_t allowance) {
  Growth growth(points, allowance);
  std::vector<DianTriangle> triangles = growth.Triangles();
  return {std::move(triangles), growth.Cost()};
}

TriangleCoords CoordsOf(const DianTriangle& triangle, std::span<const PointCoords> points) {
  return {points[triangle.yi], points[triangle.er], points[triangle.san]};
}

TinCollection TriangulatePoints(std::span<const PointCoords> points) {
  // The corners are read in near order, and the builder's records are gone before the network
  // is made.
  const auto grown = Growth(points).NearTriangles();
  const std::vector<DianTriangle>& triangles = grown.first;
  const PointList& near = grown.second;
  TinCollection network;
  ReserveLarge(network, triangles.size());
  network.resize(triangles.size());
  InParallel(triangles.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) network[k] = CoordsOf(triangles[k], near);
  });
  return network;
}

}  // namespace geoplanix
