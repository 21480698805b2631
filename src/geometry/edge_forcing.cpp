#include "geometry/edge_forcing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <set>
#include <unordered_map>

#include "geometry/box.h"
#include "geometry/intersections.h"
#include "geometry/near_cells.h"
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

/// Whether the segment may meet the triangle: the triangle's box, grown by the point tolerance,
/// meets it. `area` is the segment's box, grown likewise.
bool MayMeet(const Box& area, const PointCoords& s1, const PointCoords& s2,
             const TriangleCoords& t) {
  const Box box = Box::Around(t);
  return box.Meets(area) && SegmentMeetsBox(s1, s2, box.Grown(tolerance::kSamePoint));
}

/// The triangles about a segment, with a table of their edges kept up to date through swaps.
class Strip {
 public:
  /// The triangles whose boxes, grown by the point tolerance, the segment a-b meets.
  Strip(const TinCollection& network, const PointCoords& a, const PointCoords& b) {
    const Box area = Box::Around(a, b).Grown(tolerance::kSamePoint);
    for (std::size_t k = 0; k < network.size(); ++k) {
      if (MayMeet(area, a, b, network[k])) {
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
    Replace(at[0], first);
    Replace(at[1], second);
    return EdgeCoords{first[0], first[1]};
  }

  void Replace(std::size_t t, const TriangleCoords& triangle) {
    Index(t, -1);
    triangles_[t] = triangle;
    Index(t, +1);
  }

  /// Takes `triangles`, one for each of its own, where they differ.
  void ReplaceAll(const TinCollection& triangles) {
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      if (triangles[t] != triangles_[t]) Replace(t, triangles[t]);
    }
  }

  /// The positions in the network of the triangles that differ from `network`'s, which then
  /// takes them.
  std::vector<std::size_t> CopyChangesInto(TinCollection& network) const {
    std::vector<std::size_t> changed;
    for (std::size_t t = 0; t < positions_.size(); ++t) {
      if (network[positions_[t]] != triangles_[t]) {
        network[positions_[t]] = triangles_[t];
        changed.push_back(positions_[t]);
      }
    }
    return changed;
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
  struct EdgeKeyHash {
    std::size_t operator()(const EdgeKey& key) const {
      std::size_t hash = MixCoordinate(MixCoordinate(0, key.first.first), key.first.second);
      hash = MixCoordinate(MixCoordinate(hash, key.second.first), key.second.second);
      return hash ^ (hash >> 29);
    }
  };
  std::unordered_map<EdgeKey, std::vector<std::size_t>, EdgeKeyHash> edges_;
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

/// The ends of the segment as the network's vertices, and the vertices on it between them, in
/// order; none when an end is no vertex.
std::optional<PointList> Stops(const Strip& strip, const PointCoords& s1, const PointCoords& s2) {
  const auto a = VertexAt(strip.Triangles(), s1);
  const auto b = VertexAt(strip.Triangles(), s2);
  if (!a || !b) return std::nullopt;
  if (EqualInPlan(*a, *b)) return PointList{*a};
  return StopsAlong(strip.Triangles(), *a, *b);
}

bool IsChainOfEdges(const Strip& strip, const PointList& stops) {
  for (std::size_t k = 1; k < stops.size(); ++k) {
    if (!strip.IsEdge(stops[k - 1], stops[k])) return false;
  }
  return true;
}

/// The sound forcing: each piece between vertices, one crossed edge at a time.
bool ForcePieces(Strip& strip, const PointList& stops) {
  for (std::size_t k = 1; k < stops.size(); ++k) {
    if (!ForcePiece(strip, stops[k - 1], stops[k])) return false;
  }
  return true;
}

/// The forcing by passes: in each, every crossed triangle in turn swaps its diagonal with each
/// other crossed triangle, in order, whose crossing points meet its own as they were when its
/// turn began. Only the triangles crossed at the start or made by a swap ever change.
class PassLoop {
 public:
  /// Over copies of `triangles`, which are all that the segment s1-s2 meets of a network of
  /// `count`.
  PassLoop(const TinCollection& triangles, const PointCoords& s1, const PointCoords& s2,
           std::size_t count)
      : triangles_(triangles), s1_(s1), s2_(s2), count_(count), crossings_(triangles.size()) {
    for (std::size_t t = 0; t < crossings_.size(); ++t) {
      Update(t);
      if (crossings_[t]) touched_.push_back(t);
    }
  }

  const TinCollection& Triangles() const { return triangles_; }

  /// Passes until no triangle is crossed: true then. False where a pass would swap nothing, the
  /// triangles come back to where they were after an earlier pass, or the passes run past
  /// n * n + 1 for the n triangles of the network, or past what the crossed ones could need.
  bool Run() {
    const std::size_t crossed = touched_.size();
    const std::size_t bound = std::min(count_ * count_, 8 * (crossed + 1) * (crossed + 1));
    // A cycle is found by comparing with the state after the last power of two passes.
    TinCollection earlier = State();
    std::size_t power = 1;
    std::size_t since = 0;
    for (std::size_t pass = 0; crossed_ > 0; ++pass) {
      if (pass > bound || !Pass()) return false;
      TinCollection now = State();
      if (now == earlier) return false;
      if (++since == power) earlier = std::move(now), power *= 2, since = 0;
    }
    return true;
  }

 private:
  using Crossings = std::array<PointCoords, 2>;

  /// Cells ten times as wide as the window in which crossing points meet.
  static constexpr double kCellsPerUnit = 1 / (10 * tolerance::kNeighbourCrossing);

  /// One pass; false when it swapped nothing.
  bool Pass() {
    bool swapped = false;
    for (std::size_t c = 0; c < crossings_.size(); ++c) {
      if (!crossings_[c]) continue;
      const Crossings crossings = *crossings_[c];
      for (const std::size_t i : Partners(c, crossings)) {
        if (!SwapDiagonal(triangles_[c], triangles_[i])) continue;
        Update(c);
        Update(i);
        swapped = true;
      }
    }
    return swapped;
  }

  /// The crossed triangles other than `c`, in order, with a crossing point that meets one of
  /// `crossings`.
  std::vector<std::size_t> Partners(std::size_t c, const Crossings& crossings) const {
    constexpr double kWindow = tolerance::kNeighbourCrossing;
    std::vector<std::size_t> partners;
    for (const PointCoords& p : crossings) {
      ForEachCellNear(p, kCellsPerUnit, kWindow, [&](const PlanCell& near) {
        const auto cell = cells_.find(near);
        if (cell == cells_.end()) return;
        for (const std::size_t i : cell->second) {
          if (i == c) continue;
          for (const PointCoords& q : *crossings_[i]) {
            if (std::abs(p.x - q.x) < kWindow && std::abs(p.y - q.y) < kWindow) {
              partners.push_back(i);
            }
          }
        }
      });
    }
    std::ranges::sort(partners);
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    return partners;
  }

  /// Reads again whether the triangle at `t` is crossed, and where.
  void Update(std::size_t t) {
    if (crossings_[t]) {
      for (const PointCoords& p : *crossings_[t]) {
        std::erase(cells_[CellOf(p, kCellsPerUnit)], t);
      }
      crossings_[t].reset();
      --crossed_;
    }
    const CrossingPointList points = SegmentTriangleCrossings(s1_, s2_, triangles_[t]);
    if (points.size() != 2) return;
    crossings_[t] = {points[0], points[1]};
    ++crossed_;
    for (const PointCoords& p : points) {
      std::vector<std::size_t>& in = cells_[CellOf(p, kCellsPerUnit)];
      if (std::ranges::find(in, t) == in.end()) in.push_back(t);
    }
  }

  TinCollection State() const {
    TinCollection state;
    state.reserve(touched_.size());
    for (const std::size_t t : touched_) state.push_back(triangles_[t]);
    return state;
  }

  TinCollection triangles_;
  PointCoords s1_;
  PointCoords s2_;
  std::size_t count_;
  std::vector<std::optional<Crossings>> crossings_;
  std::size_t crossed_ = 0;
  std::unordered_map<PlanCell, std::vector<std::size_t>, PlanCellHash> cells_;
  std::vector<std::size_t> touched_;
};

}  // namespace

std::vector<std::size_t> CrossedTriangles(const PointCoords& s1, const PointCoords& s2,
                                          const TinCollection& network) {
  const Box area = Box::Around(s1, s2).Grown(tolerance::kSamePoint);
  std::vector<std::size_t> crossed;
  for (std::size_t k = 0; k < network.size(); ++k) {
    if (MayMeet(area, s1, s2, network[k]) &&
        SegmentTriangleCrossings(s1, s2, network[k]).size() == 2) {
      crossed.push_back(k);
    }
  }
  return crossed;
}

std::optional<std::vector<std::size_t>> ForceEdgeBySwaps(const PointCoords& s1,
                                                         const PointCoords& s2,
                                                         TinCollection& network) {
  Strip strip(network, s1, s2);
  const auto stops = Stops(strip, s1, s2);
  if (!stops) return std::nullopt;
  PassLoop loop(strip.Triangles(), s1, s2, network.size());
  if (loop.Run()) {
    const TinCollection before = strip.Triangles();
    strip.ReplaceAll(loop.Triangles());
    if (IsChainOfEdges(strip, *stops)) return strip.CopyChangesInto(network);
    strip.ReplaceAll(before);
  }
  if (!ForcePieces(strip, *stops)) return std::nullopt;
  return strip.CopyChangesInto(network);
}

}  // namespace geoplanix
