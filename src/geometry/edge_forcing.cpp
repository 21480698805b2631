#include "geometry/edge_forcing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "geometry/box.h"
#include "geometry/intersections.h"
#include "geometry/network.h"
#include "geometry/predicates.h"
#include "geometry/tolerances.h"

namespace geoplanix {
namespace {

/// True when the edge u-v and the segment a-b cross at a point inside both.
bool CrossesInside(const PointCoords& a, const PointCoords& b, const PointCoords& u,
                   const PointCoords& v) {
  return Orientation(a, b, u) * Orientation(a, b, v) < 0 &&
         Orientation(u, v, a) * Orientation(u, v, b) < 0;
}

/// The triangles about a segment, with a table of their edges kept up to date through swaps.
class Strip {
 public:
  /// The triangles whose boxes, grown by `margin`, the segment a-b meets.
  Strip(const TinCollection& network, const PointCoords& a, const PointCoords& b, double margin) {
    const Box area = Box::Around(a, b).Grown(margin);
    for (std::size_t k = 0; k < network.size(); ++k) {
      const Box box = Box::Around(network[k]);
      if (box.Meets(area) && SegmentMeetsBox(a, b, box.Grown(margin))) {
        positions_.push_back(k);
        triangles_.push_back(network[k]);
      }
    }
    for (std::size_t t = 0; t < triangles_.size(); ++t) Index(t, +1);
  }

  const TinCollection& Triangles() const { return triangles_; }
  const std::vector<std::size_t>& Positions() const { return positions_; }

  bool IsEdge(const PointCoords& p, const PointCoords& q) const {
    return edges_.contains(EdgeKeyOf(p, q));
  }

  /// The edges that the open segment a-b crosses, in strip order; none when one of them has a
  /// triangle on one side only, so that the segment leaves the network.
  std::optional<std::deque<EdgeCoords>> Crossed(const PointCoords& a, const PointCoords& b) const {
    std::deque<EdgeCoords> crossed;
    std::set<EdgeKey> seen;
    for (const TriangleCoords& t : triangles_) {
      for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
        const auto [i, j] = EdgeEnds(edge);
        if (!CrossesInside(a, b, t[i], t[j]) || !seen.insert(EdgeKeyOf(t[i], t[j])).second) {
          continue;
        }
        if (edges_.at(EdgeKeyOf(t[i], t[j])).size() != 2) return std::nullopt;
        crossed.push_back({t[i], t[j]});
      }
    }
    return crossed;
  }

  /// Swaps the diagonal u-v where its quadrilateral is strictly convex; the new diagonal.
  std::optional<EdgeCoords> Swap(const PointCoords& u, const PointCoords& v) {
    const std::vector<std::size_t>& users = edges_.at(EdgeKeyOf(u, v));
    if (users.size() != 2) return std::nullopt;
    TriangleCoords first = triangles_[users[0]];
    TriangleCoords second = triangles_[users[1]];
    const PointCoords& o1 = first[OppositeVertex(*EdgeNameInTriangle(u, v, first))];
    const PointCoords& o2 = second[OppositeVertex(*EdgeNameInTriangle(u, v, second))];
    if (Orientation(u, v, o1) * Orientation(u, v, o2) >= 0 ||
        Orientation(o1, o2, u) * Orientation(o1, o2, v) >= 0) {
      return std::nullopt;
    }
    const std::size_t at[2] = {users[0], users[1]};
    if (!SwapDiagonal(first, second)) return std::nullopt;
    for (const std::size_t t : at) Index(t, -1);
    triangles_[at[0]] = first;
    triangles_[at[1]] = second;
    for (const std::size_t t : at) Index(t, +1);
    return EdgeCoords{first[0], first[1]};
  }

 private:
  void Index(std::size_t t, int change) {
    for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
      const auto [i, j] = EdgeEnds(edge);
      const EdgeKey key = EdgeKeyOf(triangles_[t][i], triangles_[t][j]);
      std::vector<std::size_t>& users = edges_[key];
      if (change > 0) {
        users.push_back(t);
      } else {
        std::erase(users, t);
        if (users.empty()) edges_.erase(key);
      }
    }
  }

  std::vector<std::size_t> positions_;
  TinCollection triangles_;
  std::map<EdgeKey, std::vector<std::size_t>> edges_;
};

/// The vertex of the triangles at `p` by `SamePoint`, the first met.
std::optional<PointCoords> VertexAt(const TinCollection& triangles, const PointCoords& p) {
  for (const TriangleCoords& t : triangles) {
    for (const PointCoords& v : t) {
      if (SamePoint(v, p)) return v;
    }
  }
  return std::nullopt;
}

/// The vertices from `a` to `b` that lie on the segment, in order along it, both ends included.
PointList StopsAlong(const TinCollection& triangles, const PointCoords& a, const PointCoords& b) {
  PointList stops;
  for (const TriangleCoords& t : triangles) {
    for (const PointCoords& v : t) {
      if (Orientation(a, b, v) == 0 && !EqualInPlan(v, a) && !EqualInPlan(v, b) &&
          SegmentsMeet(a, b, v, v)) {
        stops.push_back(v);
      }
    }
  }
  const auto along = [&](const PointCoords& v) {
    return (v.x - a.x) * (b.x - a.x) + (v.y - a.y) * (b.y - a.y);
  };
  std::ranges::sort(stops, {}, along);
  stops.erase(std::unique(stops.begin(), stops.end(), EqualInPlan), stops.end());
  stops.insert(stops.begin(), a);
  stops.push_back(b);
  return stops;
}

/// Swaps until the segment a-b, which passes through no vertex, crosses no edge. Each crossed
/// edge that cannot be swapped yet goes to the back of the queue; a strip of triangles always
/// has a swappable one, so the work ends well within the bound.
bool ForcePiece(Strip& strip, const PointCoords& a, const PointCoords& b) {
  auto crossed = strip.Crossed(a, b);
  if (!crossed) return false;
  if (crossed->empty()) return strip.IsEdge(a, b);
  const std::size_t bound = 4 * (crossed->size() + 1) * (crossed->size() + 1);
  for (std::size_t step = 0; !crossed->empty(); ++step) {
    if (step > bound) return false;
    const EdgeCoords edge = crossed->front();
    crossed->pop_front();
    const auto swapped = strip.Swap(edge[0], edge[1]);
    if (!swapped) {
      crossed->push_back(edge);
    } else if (CrossesInside(a, b, (*swapped)[0], (*swapped)[1])) {
      crossed->push_back(*swapped);
    }
  }
  return strip.IsEdge(a, b);
}

/// The sound forcing, from the triangles as they are.
std::optional<std::vector<std::size_t>> ForceByQueue(const PointCoords& s1, const PointCoords& s2,
                                                     TinCollection& network) {
  Strip strip(network, s1, s2, tolerance::kSamePoint);
  const auto a = VertexAt(strip.Triangles(), s1);
  const auto b = VertexAt(strip.Triangles(), s2);
  if (!a || !b) return std::nullopt;
  if (EqualInPlan(*a, *b)) return std::vector<std::size_t>{};
  const PointList stops = StopsAlong(strip.Triangles(), *a, *b);
  for (std::size_t k = 1; k < stops.size(); ++k) {
    if (!ForcePiece(strip, stops[k - 1], stops[k])) return std::nullopt;
  }
  std::vector<std::size_t> changed;
  for (std::size_t t = 0; t < strip.Positions().size(); ++t) {
    const std::size_t position = strip.Positions()[t];
    if (network[position] != strip.Triangles()[t]) {
      network[position] = strip.Triangles()[t];
      changed.push_back(position);
    }
  }
  return changed;
}

/// True when the segment from the vertex at `s1` to the vertex at `s2` is a chain of edges.
bool IsChainOfEdges(const PointCoords& s1, const PointCoords& s2, const TinCollection& network) {
  const Strip strip(network, s1, s2, tolerance::kSamePoint);
  const auto a = VertexAt(strip.Triangles(), s1);
  const auto b = VertexAt(strip.Triangles(), s2);
  if (!a || !b) return false;
  if (EqualInPlan(*a, *b)) return true;
  const PointList stops = StopsAlong(strip.Triangles(), *a, *b);
  for (std::size_t k = 1; k < stops.size(); ++k) {
    if (!strip.IsEdge(stops[k - 1], stops[k])) return false;
  }
  return true;
}

/// The forcing by passes: in each, every crossed triangle in turn swaps its diagonal with each
/// other crossed triangle, in order, whose crossing points meet its own, as they were when its
/// turn began. Only the triangles crossed at the start or made by a swap ever change.
class PassLoop {
 public:
  PassLoop(TinCollection& network, const PointCoords& s1, const PointCoords& s2)
      : network_(network), s1_(s1), s2_(s2) {
    for (const std::size_t k : CrossedTriangles(s1, s2, network)) Update(k);
    for (const auto& [k, crossings] : crossed_) {
      touched_.push_back(k);
      original_.push_back(network[k]);
    }
  }

  /// Passes until no triangle is crossed: true then. False where a pass would swap nothing, the
  /// triangles come back to where they were after an earlier pass, or the passes run past
  /// n * n + 1 for n triangles, or past what the crossed triangles could need.
  bool Run() {
    const std::size_t n = network_.size();
    const std::size_t bound = std::min(n * n, 8 * (touched_.size() + 1) * (touched_.size() + 1));
    // The cycle is found by comparing with the state at the last power of two passes.
    TinCollection earlier = State();
    std::size_t power = 1;
    std::size_t since = 0;
    for (std::size_t pass = 0; !crossed_.empty(); ++pass) {
      if (pass > bound || !Pass()) return false;
      TinCollection now = State();
      if (now == earlier) return false;
      if (++since == power) earlier = std::move(now), power *= 2, since = 0;
    }
    return true;
  }

  void Restore() {
    for (std::size_t t = 0; t < touched_.size(); ++t) network_[touched_[t]] = original_[t];
  }

  std::vector<std::size_t> Changed() const {
    std::vector<std::size_t> changed;
    for (std::size_t t = 0; t < touched_.size(); ++t) {
      if (network_[touched_[t]] != original_[t]) changed.push_back(touched_[t]);
    }
    return changed;
  }

 private:
  using Crossings = std::array<PointCoords, 2>;
  using Cell = std::pair<double, double>;

  static double CellOf(double value) { return std::floor(value / tolerance::kNeighbourCrossing); }

  /// One pass; false when it swapped nothing.
  bool Pass() {
    bool swapped = false;
    for (auto at = crossed_.begin(); at != crossed_.end();) {
      const std::size_t c = at->first;
      const Crossings crossings = at->second;
      for (const std::size_t i : Partners(c, crossings)) {
        TriangleCoords first = network_[c];
        TriangleCoords second = network_[i];
        if (!SwapDiagonal(first, second)) continue;
        network_[c] = first;
        network_[i] = second;
        Update(c);
        Update(i);
        swapped = true;
      }
      at = crossed_.upper_bound(c);
    }
    return swapped;
  }

  /// The crossed triangles other than `c`, in order, with a crossing point that is one of
  /// `crossings`.
  std::vector<std::size_t> Partners(std::size_t c, const Crossings& crossings) const {
    std::vector<std::size_t> partners;
    for (const PointCoords& p : crossings) {
      for (double x = CellOf(p.x - tolerance::kNeighbourCrossing);
           x <= CellOf(p.x + tolerance::kNeighbourCrossing); ++x) {
        for (double y = CellOf(p.y - tolerance::kNeighbourCrossing);
             y <= CellOf(p.y + tolerance::kNeighbourCrossing); ++y) {
          const auto cell = cells_.find({x, y});
          if (cell == cells_.end()) continue;
          for (const std::size_t i : cell->second) {
            if (i == c) continue;
            for (const PointCoords& q : crossed_.at(i)) {
              if (std::abs(p.x - q.x) < tolerance::kNeighbourCrossing &&
                  std::abs(p.y - q.y) < tolerance::kNeighbourCrossing) {
                partners.push_back(i);
              }
            }
          }
        }
      }
    }
    std::ranges::sort(partners);
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    return partners;
  }

  /// Reads again whether the triangle at `k` is crossed, and where.
  void Update(std::size_t k) {
    if (const auto known = crossed_.find(k); known != crossed_.end()) {
      for (const PointCoords& p : known->second) std::erase(cells_[{CellOf(p.x), CellOf(p.y)}], k);
      crossed_.erase(known);
    }
    const CrossingPointList points = SegmentTriangleCrossings(s1_, s2_, network_[k]);
    if (points.size() != 2) return;
    crossed_[k] = {points[0], points[1]};
    for (const PointCoords& p : points) {
      std::vector<std::size_t>& in = cells_[{CellOf(p.x), CellOf(p.y)}];
      if (std::ranges::find(in, k) == in.end()) in.push_back(k);
    }
  }

  TinCollection State() const {
    TinCollection state;
    state.reserve(touched_.size());
    for (const std::size_t k : touched_) state.push_back(network_[k]);
    return state;
  }

  TinCollection& network_;
  PointCoords s1_;
  PointCoords s2_;
  std::map<std::size_t, Crossings> crossed_;
  std::map<Cell, std::vector<std::size_t>> cells_;
  std::vector<std::size_t> touched_;
  TinCollection original_;
};

}  // namespace

std::vector<std::size_t> CrossedTriangles(const PointCoords& s1, const PointCoords& s2,
                                          const TinCollection& network) {
  const Box area = Box::Around(s1, s2).Grown(tolerance::kSamePoint);
  std::vector<std::size_t> crossed;
  for (std::size_t k = 0; k < network.size(); ++k) {
    const Box box = Box::Around(network[k]);
    if (box.Meets(area) && SegmentMeetsBox(s1, s2, box.Grown(tolerance::kSamePoint)) &&
        SegmentTriangleCrossings(s1, s2, network[k]).size() == 2) {
      crossed.push_back(k);
    }
  }
  return crossed;
}

std::optional<std::vector<std::size_t>> ForceEdgeBySwaps(const PointCoords& s1,
                                                         const PointCoords& s2,
                                                         TinCollection& network) {
  PassLoop loop(network, s1, s2);
  if (loop.Run() && IsChainOfEdges(s1, s2, network)) return loop.Changed();
  loop.Restore();
  return ForceByQueue(s1, s2, network);
}

}  // namespace geoplanix
