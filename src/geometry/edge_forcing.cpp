#include "geometry/edge_forcing.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "geometry/box.h"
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

}  // namespace

std::optional<std::vector<std::size_t>> ForceEdgeBySwaps(const PointCoords& s1,
                                                         const PointCoords& s2,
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

}  // namespace geoplanix
