#include "tin/triangulation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "geometry/box.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "geometry/spatial_index.h"

namespace geoplanix {
namespace {

/// A cosine this near to 1 is an angle too small to build on (about 0.08 degrees).
constexpr double kFlatCosine = 1e-6;

/// How often each edge was made as one of the two new sides of a triangle. An edge made twice is
/// closed: nothing grows across it any more.
class EdgeUses {
 public:
  explicit EdgeUses(std::size_t points)
      : keys_(std::bit_ceil(std::max<std::size_t>(16, 4 * points))), counts_(keys_.size()) {}

  void Add(std::int32_t a, std::int32_t b) {
    const std::size_t slot = Find(a, b);
    keys_[slot] = Key(a, b);
    counts_[slot] = static_cast<std::uint8_t>(std::min(counts_[slot] + (a == b ? 2 : 1), 255));
  }

  int Count(std::int32_t a, std::int32_t b) const { return counts_[Find(a, b)]; }

 private:
  static std::uint64_t Key(std::int32_t a, std::int32_t b) {
    const auto [low, high] = std::minmax(a, b);
    return (std::uint64_t(std::uint32_t(low)) + 1) << 32 | (std::uint64_t(std::uint32_t(high)) + 1);
  }

  std::size_t Find(std::int32_t a, std::int32_t b) const {
    const std::uint64_t key = Key(a, b);
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & mask;
    return slot;
  }

  std::vector<std::uint64_t> keys_;  // 0 for an empty slot
  std::vector<std::uint8_t> counts_;
};

/// The triangles at each vertex, linked through their corners.
class Fans {
 public:
  explicit Fans(std::size_t points) : first_(points, -1) {}

  void Add(const DianTriangle& triangle) {
    std::int64_t corner = static_cast<std::int64_t>(next_.size());
    for (const std::int32_t vertex : {triangle.yi, triangle.er, triangle.san}) {
      next_.push_back(first_[vertex]);
      first_[vertex] = corner++;
    }
  }

  bool Has(std::int32_t vertex) const { return first_[vertex] >= 0; }

  /// True when `visit(triangle number)` is true for some triangle at `vertex`.
  template <class Visit>
  bool Any(std::int32_t vertex, const Visit& visit) const {
    for (std::int64_t corner = first_[vertex]; corner >= 0; corner = next_[corner]) {
      if (visit(corner / 3)) return true;
    }
    return false;
  }

 private:
  std::vector<std::int64_t> first_;
  std::vector<std::int64_t> next_;
};

/// True when the angles at `v` from `a` to `b` and from `c` to `d`, each less than a straight
/// angle, have inner directions in common.
bool SectorsOverlap(const PointCoords& v, PointCoords a, PointCoords b, PointCoords c,
                    PointCoords d) {
  const int first = Orientation(v, a, b);
  const int second = Orientation(v, c, d);
  if (first == 0 || second == 0) return false;
  if (first < 0) std::swap(a, b);
  if (second < 0) std::swap(c, d);
  const auto right_of = [&](const PointCoords& from, const PointCoords& p, const PointCoords& q) {
    return Orientation(v, from, p) <= 0 && Orientation(v, from, q) <= 0;
  };
  const auto left_of = [&](const PointCoords& from, const PointCoords& p, const PointCoords& q) {
    return Orientation(v, from, p) >= 0 && Orientation(v, from, q) >= 0;
  };
  return !(right_of(a, c, d) || left_of(b, c, d) || right_of(c, a, b) || left_of(d, a, b));
}

struct Candidate {
  double cosine;
  std::int32_t point;

  friend bool operator<(const Candidate& p, const Candidate& q) {
    return p.cosine < q.cosine || (p.cosine == q.cosine && p.point < q.point);
  }
};

class Growth {
 public:
  explicit Growth(std::span<const PointCoords> points)
      : points_(points),
        extent_(Box::Around(points)),
        index_(SpatialIndex::Of(points)),
        first_copy_(FirstCopies(points)),
        uses_(points.size()),
        fans_(points.size()) {}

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
    return std::move(triangles_);
  }

 private:
  /// For each point, the lowest number of a point at the same place in plan.
  static std::vector<std::int32_t> FirstCopies(std::span<const PointCoords> points) {
    std::vector<std::int32_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](std::int32_t a, std::int32_t b) {
      const PointCoords& p = points[a];
      const PointCoords& q = points[b];
      return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : a < b;
    });
    std::vector<std::int32_t> first(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      const bool repeats = i > 0 && EqualInPlan(points[order[i]], points[order[i - 1]]);
      first[order[i]] = repeats ? first[order[i - 1]] : order[i];
    }
    return first;
  }

  void Seed() {
    const std::int32_t n = static_cast<std::int32_t>(points_.size());
    std::int32_t e = 0;
    double nearest = 999999999;
    for (std::int32_t j = 1; j < n; ++j) {
      const double distance = PlanDistance(points_[0], points_[j]);
      if (distance != 0 && distance < nearest) nearest = distance, e = j;
    }
    std::int32_t t = e;
    double widest = 0;
    for (std::int32_t j = 1; j < n; ++j) {
      const double angle = AngleAtVertex(points_[0], points_[e], points_[j]);
      if (angle > widest) widest = angle, t = j;
    }
    if (t == e) t = WidestOffLine(e);
    if (t == e) return Append({0, e, t});
    const DianTriangle seed{0, e, t};
    uses_.Add(0, e);
    uses_.Add(0, t);
    uses_.Add(e, t);
    Append(seed);
    GrowAcross(seed.yi, seed.er, seed.san);
  }

  /// When the first two points are so near that every angle reads as 0, the point that sees
  /// them under the largest angle, worked out without that rounding; `e` when all lie on a line.
  std::int32_t WidestOffLine(std::int32_t e) const {
    std::int32_t t = e;
    double widest = 0;
    for (std::int32_t j = 1; j < static_cast<std::int32_t>(points_.size()); ++j) {
      if (Orientation(points_[0], points_[e], points_[j]) == 0) continue;
      const PointCoords u{points_[0].x - points_[j].x, points_[0].y - points_[j].y};
      const PointCoords v{points_[e].x - points_[j].x, points_[e].y - points_[j].y};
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
  }

  /// The point beyond the edge i-j from k that sees it under the largest angle and whose
  /// triangle overlaps none made so far; -1 when there is none.
  std::int32_t FindThirdPoint(std::int32_t i, std::int32_t j, std::int32_t k) {
    const int near_side = Orientation(points_[i], points_[j], points_[k]);
    if (near_side == 0) return -1;
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    const PointCoords middle{a.x / 2 + b.x / 2, a.y / 2 + b.y / 2};
    double reach = PlanDistance(a, b);
    std::vector<Candidate>& found = found_;
    while (true) {
      const Box box{middle.x - reach, middle.y - reach, middle.x + reach, middle.y + reach};
      Collect(i, j, -near_side, box);
      if (!found.empty() || box.Contains(extent_)) break;
      reach *= 4;
    }
    if (found.empty()) return -1;
    const Candidate best = *std::min_element(found.begin(), found.end());
    // Whatever sees the edge under a larger angle lies in the circle through i, j and the best.
    if (const auto circle = Circumcircle(a, b, points_[best.point])) {
      const double margin = circle->radius * 1e-9 + 1e-9;
      const double r = circle->radius + margin;
      Collect(
          i, j, -near_side,
          {circle->centre.x - r, circle->centre.y - r, circle->centre.x + r, circle->centre.y + r});
    } else {
      Collect(i, j, -near_side, extent_);
    }
    std::sort(found.begin(), found.end());
    for (const Candidate& candidate : found) {
      if (Fits(i, j, candidate.point)) return candidate.point;
    }
    Collect(i, j, -near_side, extent_);
    std::sort(found.begin(), found.end());
    for (const Candidate& candidate : found) {
      if (Fits(i, j, candidate.point)) return candidate.point;
    }
    return -1;
  }

  /// Fills `found_` with the points in `box` strictly on `side` of i-j whose angle is not too
  /// small, each with the cosine of that angle.
  void Collect(std::int32_t i, std::int32_t j, int side, const Box& box) {
    found_.clear();
    const PointCoords& a = points_[i];
    const PointCoords& b = points_[j];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double l = dx * dx + dy * dy;
    const double slack = -1e-6 * std::sqrt(l);
    const auto may_be_beyond = [&](const Box& node) {
      if (!node.Meets(box)) return false;
      for (const PointCoords& corner : node.Corners()) {
        if (side * (dx * (corner.y - a.y) - dy * (corner.x - a.x)) >= slack) return true;
      }
      return false;
    };
    index_.Search(may_be_beyond, [&](std::uint32_t item) {
      const auto m = static_cast<std::int32_t>(item);
      if (first_copy_[m] != m || Orientation(a, b, points_[m]) != side) return;
      const PointCoords& p = points_[m];
      const double to_a = (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
      const double to_b = (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y);
      const double cosine =
          to_a * to_b == 0 ? 180 : (to_a + to_b - l) / (2 * std::sqrt(to_a * to_b));
      // A nearly straight angle is a thin triangle, but it keeps a point from being left out.
      if (!take_thin_ && cosine > 0 && std::abs(cosine - 1) <= kFlatCosine) return;
      found_.push_back({cosine, m});
    });
  }

  /// True when the triangle i, j, m overlaps none of the triangles at its corners.
  bool Fits(std::int32_t i, std::int32_t j, std::int32_t m) const {
    const std::int32_t corners[3][3] = {{i, j, m}, {j, i, m}, {m, i, j}};
    for (const auto& [v, p, q] : corners) {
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

  std::span<const PointCoords> points_;
  Box extent_;
  SpatialIndex index_;
  std::vector<std::int32_t> first_copy_;
  EdgeUses uses_;
  Fans fans_;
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
