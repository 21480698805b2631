#include "tin/mesh_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "geometry/parallel.h"
#include "geometry/predicates.h"

namespace geoplanix::growth {
namespace {

std::vector<std::int32_t> Numbers(std::size_t count) {
  std::vector<std::int32_t> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

/// The rounding of a cosine at an edge of squared length `l`, for points no nearer to its ends
/// than the square root of `nearest`.
double Rounding(double l, double nearest) { return 1e-14 * (1 + std::sqrt(l / nearest)); }

/// True when `p` sees a-b under an angle whose cosine is plainly above `cosine`, beyond the
/// rounding of this test; worked out without a root. `l` is the squared length of a-b.
bool PlainlyNarrower(const PointCoords& a, const PointCoords& b, const PointCoords& p, double l,
                     double cosine) {
  const double to_a = (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
  const double to_b = (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y);
  const double product = to_a * to_b;
  if (!(product > 0)) return false;
  // The cosine is numerator / (2 sqrt(product)); the numerator is rounded by at most `error`.
  const double numerator = to_a + to_b - l;
  const double error = 2e-15 * (to_a + to_b + l);
  const double bound = 4 * cosine * cosine * product;  // the numerator's at that cosine, squared
  if (cosine >= 0) {
    const double least = numerator - error;
    return least > 0 && least * least > bound * (1 + 1e-12);
  }
  if (numerator - error >= 0) return true;
  const double most = error - numerator;  // at least the size of a negative numerator
  return most * most < bound * (1 - 1e-12);
}

bool Flat(double cosine) { return cosine > 0 && std::abs(cosine - 1) <= kFlatCosine; }

/// A vertex with more edges than this, as at the hub of points on one circle, is never walked
/// round for an edge: the builder searches instead.
constexpr std::uint8_t kMostSpokes = 64;

}  // namespace

MeshChoice::MeshChoice(std::span<const PointCoords> points, std::span<const std::int32_t> numbers)
    : points_(points), numbers_(numbers), mesh_(points, Numbers(points.size())) {
  MeasureVertices();
  settled_ = SettleAll();
}

/// For each vertex of the mesh, the squared distance to the nearest other point and the count
/// of its edges, worked out on all cores.
void MeshChoice::MeasureVertices() {
  nearest_.assign(points_.size(), std::numeric_limits<double>::infinity());
  spokes_.assign(points_.size(), 0);
  InParallel(points_.size(), [&](std::size_t begin, std::size_t end) {
    for (auto v = static_cast<std::int32_t>(begin); v < static_cast<std::int32_t>(end); ++v) {
      int spokes = 0;
      mesh_.AroundVertex(v, [&](std::int32_t edge) {
        ++spokes;
        const std::int32_t to = mesh_.Target(edge);
        if (to == Delaunay::kInfinite) return;
        nearest_[v] = std::min(nearest_[v], SquaredLength(points_[v], points_[to]));
      });
      spokes_[v] = static_cast<std::uint8_t>(std::min(spokes, 255));
    }
  });
}

/// What `Settled` says of each half-edge of the mesh, worked out on all cores.
std::vector<std::uint8_t> MeshChoice::SettleAll() const {
  std::vector<std::uint8_t> settled(static_cast<std::size_t>(mesh_.HalfEdgeCount()));
  InParallel(settled.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t e = begin; e < end; ++e) settled[e] = Settled(static_cast<std::int32_t>(e));
  });
  return settled;
}

/// Of growth across the half-edge `inner` into its triangle: `kSettled` when the triangle's far
/// corner is the best point and no neighbour of it comes near, as `Best` finds at its first
/// round, with `kOnlyCorners` when `OnlyCornersOnCircle`; else 0, and `Best` weighs the edge
/// when it is grown across.
std::uint8_t MeshChoice::Settled(std::int32_t inner) const {
  const std::int32_t i = mesh_.Origin(inner);
  const std::int32_t j = mesh_.Target(inner);
  const std::int32_t d = mesh_.Apex(inner);
  if (i == Delaunay::kInfinite || j == Delaunay::kInfinite || d == Delaunay::kInfinite) return 0;
  if (spokes_[d] > kMostSpokes) return 0;
  const PointCoords& a = points_[i];
  const PointCoords& b = points_[j];
  const double l = SquaredLength(a, b);
  const double nearest = std::min(nearest_[i], nearest_[j]);
  if (!(nearest > 0) || !(l > 0)) return 0;
  const double cosine = Cosine(a, b, points_[d], l);
  if (Flat(cosine)) return 0;
  const double threshold = cosine + 2 * Rounding(l, nearest);
  bool plain = true;
  mesh_.AroundVertex(d, [&](std::int32_t spoke) {
    const std::int32_t m = mesh_.Target(spoke);
    if (!plain || m == Delaunay::kInfinite || m == i || m == j) return;
    const PointCoords& p = points_[m];
    if (Turn(a, b, p) > 0 && !PlainlyNarrower(a, b, p, l, threshold)) plain = false;
  });
  if (!plain) return 0;
  return OnlyCornersOnCircle(inner) ? kSettled | kOnlyCorners : kSettled;
}

std::optional<Apex> MeshChoice::Best(std::int32_t i, std::int32_t j, int side, bool strict,
                                     std::int32_t edge) {
  const auto [corner, inner, triangle] = CornerOnCircle(i, j, side, edge);
  if (corner == kNoCorner) return std::nullopt;
  if (corner == Delaunay::kInfinite) return Apex{-1, false};  // nothing lies beyond
  if (inner >= 0 && settled_[inner] & kSettled) {
    const bool alone = strict && settled_[inner] & kOnlyCorners;
    return Apex{corner, alone, inner, alone || FewOnCircle(triangle)};
  }
  const PointCoords& a = points_[i];
  const PointCoords& b = points_[j];
  const double l = SquaredLength(a, b);
  const double nearest = std::min(nearest_[i], nearest_[j]);
  if (!(nearest > 0) || !(l > 0)) return std::nullopt;
  const double rounding = Rounding(l, nearest);
  const auto weighed = [&](std::int32_t m) {
    return Candidate{Cosine(a, b, points_[m], l), numbers_[m], m};
  };
  circle_.assign({weighed(corner)});
  for (int round = 0; round < 4; ++round) {
    const Candidate best = *std::min_element(circle_.begin(), circle_.end());
    next_.clear();
    for (const Candidate& on : circle_) {
      if (spokes_[on.point] > kMostSpokes) return std::nullopt;
      mesh_.AroundVertex(on.point, [&](std::int32_t spoke) {
        const std::int32_t m = mesh_.Target(spoke);
        if (m == Delaunay::kInfinite || m == i || m == j) return;
        const auto same = [m](const Candidate& c) { return c.point == m; };
        if (std::ranges::any_of(circle_, same) || std::ranges::any_of(next_, same)) return;
        if (Turn(a, b, points_[m]) != side) return;
        if (!PlainlyNarrower(a, b, points_[m], l, best.cosine + 2 * rounding)) {
          next_.push_back(weighed(m));
        }
      });
    }
    const auto near = [&](const Candidate& c) { return c.cosine <= best.cosine + 2 * rounding; };
    if (std::ranges::none_of(next_, near)) {
      if (Flat(best.cosine)) return Apex{-1, false};
      const bool empty =
          (best.point == corner || OnCircle(triangle, best.point)) && FewOnCircle(triangle);
      if (best.point != corner || inner < 0) return Apex{best.point, false, -1, empty};
      const bool alone = strict && circle_.size() == 1 && OnlyCornersOnCircle(inner);
      return Apex{best.point, alone, inner, alone || empty};
    }
    for (const Candidate& c : next_) {
      if (near(c)) circle_.push_back(c);
    }
  }
  return std::nullopt;
}

/// A corner beyond i-j on `side` of a triangle whose circle passes through i and j, or
/// `kInfinite` when i-j is an edge of the outline with nothing beyond, or `kNoCorner` when i-j
/// crosses triangles of other circles. `edge` is the half-edge from i to j, when known.
MeshChoice::Corner MeshChoice::CornerOnCircle(std::int32_t i, std::int32_t j, int side,
                                              std::int32_t edge) const {
  if (!mesh_.HasTriangles()) return {kNoCorner, -1, -1};
  if (edge < 0 && spokes_[i] > kMostSpokes) return {kNoCorner, -1, -1};
  if (edge < 0) edge = mesh_.Edge(i, j);
  if (edge >= 0) {
    // The triangle of a half-edge lies on its left.
    const std::int32_t inner = side > 0 ? edge : mesh_.Twin(edge);
    return {mesh_.Apex(inner), inner, inner / 3};
  }
  Corner corner{kNoCorner, -1, -1};
  const PointCoords& a = points_[i];
  const PointCoords& b = points_[j];
  mesh_.AroundVertex(i, [&](std::int32_t spoke) {
    const std::int32_t x = mesh_.Target(spoke);
    const std::int32_t y = mesh_.Apex(spoke);
    if (corner.point != kNoCorner || x == Delaunay::kInfinite || y == Delaunay::kInfinite) {
      return;
    }
    const PointCoords& px = points_[x];
    const PointCoords& py = points_[y];
    if (Turn(a, b, px) < 0 && Turn(a, b, py) > 0 && InCircle(a, px, py, b) == 0) {
      corner = {side > 0 ? y : x, -1, spoke / 3};
    }
  });
  return corner;
}

bool MeshChoice::OnCircle(std::int32_t triangle, std::int32_t point) const {
  const std::int32_t e = 3 * triangle;
  return InCircle(points_[mesh_.Origin(e)], points_[mesh_.Origin(e + 1)],
                  points_[mesh_.Origin(e + 2)], points_[point]) == 0;
}

/// True when at most five points lie on the circle of the triangle. They are the corners of the
/// triangles of that circle, which are joined across their sides; the count is kept for each.
bool MeshChoice::FewOnCircle(std::int32_t triangle) {
  constexpr std::uint8_t kMany = 6;
  if (on_circle_.empty()) on_circle_.assign(static_cast<std::size_t>(mesh_.HalfEdgeCount() / 3), 0);
  if (on_circle_[triangle] == 0) {
    std::vector<std::int32_t>& of_circle = scratch_triangles_;
    std::vector<std::int32_t>& on = scratch_points_;
    of_circle.assign({triangle});
    on.clear();
    for (std::int32_t e = 3 * triangle; e < 3 * triangle + 3; ++e) on.push_back(mesh_.Origin(e));
    for (std::size_t k = 0; k < of_circle.size() && on.size() < kMany; ++k) {
      for (std::int32_t e = 3 * of_circle[k]; e < 3 * of_circle[k] + 3; ++e) {
        const std::int32_t across = mesh_.Twin(e);
        const std::int32_t point = mesh_.Apex(across);
        if (point == Delaunay::kInfinite || std::ranges::count(of_circle, across / 3) > 0) continue;
        if (!OnCircle(triangle, point)) continue;
        of_circle.push_back(across / 3);
        if (std::ranges::count(on, point) == 0) on.push_back(point);
      }
    }
    const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(on.size(), kMany));
    for (const std::int32_t t : of_circle) on_circle_[t] = count;
  }
  return on_circle_[triangle] < kMany;
}

/// True when the circle of the triangle of the half-edge `inner` holds no point in or on it but
/// its corners, given that the point across `inner` lies plainly outside, as it does beyond a
/// strict triangle.
bool MeshChoice::OnlyCornersOnCircle(std::int32_t inner) const {
  const PointCoords& a = points_[mesh_.Origin(inner)];
  const PointCoords& b = points_[mesh_.Target(inner)];
  const PointCoords& c = points_[mesh_.Apex(inner)];
  for (const std::int32_t side : {Delaunay::Next(inner), Delaunay::Previous(inner)}) {
    const std::int32_t beyond = mesh_.Apex(mesh_.Twin(side));
    if (beyond != Delaunay::kInfinite && InCircle(a, b, c, points_[beyond]) >= 0) return false;
  }
  return true;
}

std::int32_t MeshChoice::EdgeOf(std::int32_t edge, std::int32_t a, std::int32_t b) const {
  if (edge < 0) return -1;
  for (const std::int32_t side : {edge, Delaunay::Next(edge), Delaunay::Previous(edge)}) {
    if (mesh_.Origin(side) == a && mesh_.Target(side) == b) return side;
    if (mesh_.Origin(side) == b && mesh_.Target(side) == a) return mesh_.Twin(side);
  }
  return -1;
}

}  // namespace geoplanix::growth
