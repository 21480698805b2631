#include "tin/network_edits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "geometry/edge_forcing.h"
#include "geometry/network.h"
#include "geometry/network_clipping.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/predicates.h"
#include "tin/triangulation.h"

namespace geoplanix {

std::optional<std::size_t> ContainingTriangle(const TinCollection& network, const PointCoords& p) {
  std::optional<std::size_t> found;
  for (std::size_t k = 0; k < network.size(); ++k) {
    const auto& [a, b, c] = network[k];
    const int s1 = Orientation(b, c, p);
    if (s1 == Orientation(c, a, p) && s1 == Orientation(a, b, p)) found = k;
  }
  return found;
}

namespace {

/// Splits the triangle at `position` and flips about its three pieces.
void Split(FlippableNetwork& network, const TriangleCoords& split, std::size_t position,
           const PointCoords& p) {
  const auto [a, b, c] = split;
  network.Remove(position);
  network.Append({p, a, b});
  network.Append({p, b, c});
  network.Append({p, c, a});
  network.Legalize(a, b);
  network.Legalize(c, b);
  network.Legalize(a, c);
}

}  // namespace

void InsertVertex(TinCollection& network, std::size_t position, const PointCoords& p) {
  const TriangleCoords split = network[position];
  FlippableNetwork flippable(std::move(network));
  Split(flippable, split, position, p);
  network = std::move(flippable).Take();
}

NetworkChange VertexInsertion(TinCollection network, std::size_t position, const PointCoords& p) {
  const TriangleCoords split = network[position];
  FlippableNetwork flippable(std::move(network));
  Split(flippable, split, position, p);
  return {flippable.Removed(), flippable.Added()};
}

namespace {

double SignedArea(std::span<const PointCoords> ring) {
  double twice = 0;
  for (std::size_t k = 1; k < ring.size(); ++k) twice += PlanCross(ring[0], ring[k - 1], ring[k]);
  return twice / 2;
}

/// True when the segment from `a` to `b` is a side of the ring or runs inside it.
bool InsideRing(const PointCoords& a, const PointCoords& b, std::span<const PointCoords> ring) {
  for (std::size_t k = 1; k < ring.size(); ++k) {
    const PointCoords& p = ring[k - 1];
    const PointCoords& q = ring[k];
    if ((EqualInPlan(a, p) && EqualInPlan(b, q)) || (EqualInPlan(a, q) && EqualInPlan(b, p))) {
      return true;
    }
  }
  for (std::size_t k = 1; k < ring.size(); ++k) {
    const PointCoords& p = ring[k - 1];
    const PointCoords& q = ring[k];
    const bool shares =
        EqualInPlan(a, p) || EqualInPlan(a, q) || EqualInPlan(b, p) || EqualInPlan(b, q);
    if (!shares && SegmentsMeet(a, b, p, q)) return false;
    // A ring vertex on the segment's inside.
    if (!EqualInPlan(p, a) && !EqualInPlan(p, b) && Orientation(a, b, p) == 0 &&
        SegmentsMeet(a, b, p, p)) {
      return false;
    }
  }
  return PointInPolygon({a.x / 2 + b.x / 2, a.y / 2 + b.y / 2}, ring);
}

bool Tiles(const TinCollection& triangles, std::span<const PointCoords> ring) {
  double area = 0;
  for (const TriangleCoords& t : triangles) {
    if (Orientation(t[0], t[1], t[2]) == 0) return false;
    area += std::abs(PlanCross(t[0], t[1], t[2])) / 2;
    for (int e = 0; e < 3; ++e) {
      if (!InsideRing(t[e], t[(e + 1) % 3], ring)) return false;
    }
  }
  const double whole = std::abs(SignedArea(ring));
  return std::abs(area - whole) <= 1e-9 * whole;
}

/// Cuts ears from the ring, counter-clockwise, each ear holding no other vertex of the ring.
TinCollection CutEars(std::span<const PointCoords> closed) {
  PointList ring(closed.begin(), closed.end() - 1);
  if (SignedArea(closed) < 0) std::reverse(ring.begin(), ring.end());
  TinCollection ears;
  while (ring.size() > 3) {
    bool cut = false;
    for (std::size_t k = 0; k < ring.size() && !cut; ++k) {
      const PointCoords& a = ring[(k + ring.size() - 1) % ring.size()];
      const PointCoords& b = ring[k];
      const PointCoords& c = ring[(k + 1) % ring.size()];
      if (Orientation(a, b, c) <= 0) continue;
      const bool holds_other = std::ranges::any_of(ring, [&](const PointCoords& p) {
        if (EqualInPlan(p, a) || EqualInPlan(p, b) || EqualInPlan(p, c)) return false;
        return Orientation(a, b, p) >= 0 && Orientation(b, c, p) >= 0 && Orientation(c, a, p) >= 0;
      });
      if (holds_other) continue;
      ears.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
      cut = true;
    }
    if (!cut) break;  // a ring that touches itself: what is left stays open
  }
  if (ring.size() == 3 && Orientation(ring[0], ring[1], ring[2]) != 0) {
    ears.push_back({ring[0], ring[1], ring[2]});
  }
  // The inner diagonals towards the empty-circle rule, where the quadrilateral allows.
  const TinCollection cut = ears;
  for (const TriangleCoords& t : cut) {
    for (int e = 0; e < 3; ++e) LegalizeEdges(ears, t[e], t[(e + 1) % 3]);
  }
  return ears;
}

}  // namespace

std::vector<std::size_t> WithChanged(std::vector<std::size_t> crossed,
                                     const std::optional<std::vector<std::size_t>>& changed) {
  if (!changed) return crossed;
  std::vector<std::size_t> both;
  std::ranges::set_union(crossed, *changed, std::back_inserter(both));
  return both;
}

bool InsertBreakline(TinCollection& network, const PointCoords& p, const PointCoords& q) {
  const std::vector<std::size_t> crossed = CrossedTriangles(p, q, network);
  const auto changed = ForceEdgeBySwaps(p, q, network);
  std::vector<bool> moved(network.size(), false);
  for (const std::size_t k : WithChanged(crossed, changed)) moved[k] = true;
  TinCollection kept;
  TinCollection last;
  kept.reserve(network.size());
  for (std::size_t k = 0; k < network.size(); ++k) (moved[k] ? last : kept).push_back(network[k]);
  kept.insert(kept.end(), last.begin(), last.end());
  network = std::move(kept);
  return changed && !changed->empty();
}

TinCollection GapBetween(const PointList& first, const PointList& second) {
  PointList corners(first.begin(), first.end() - 1);
  corners.insert(corners.end(), second.begin(), second.end() - 1);
  TinCollection gap = TriangulatePoints(corners);
  for (const PointList* outline : {&first, &second}) {
    for (std::size_t k = 1; k < outline->size(); ++k) {
      InsertBreakline(gap, (*outline)[k - 1], (*outline)[k]);
    }
  }
  RemoveTrianglesInPolygon(gap, first);
  RemoveTrianglesInPolygon(gap, second);
  const auto closest = ClosestPointPair(first, second);
  if (!closest) return {};
  NetworkComponentAtEdge(gap, closest->first, closest->second);
  return gap;
}

TinCollection FillHole(const PointList& outline) {
  if (outline.size() < 4) return {};
  const PointList corners(outline.begin(), outline.end() - 1);
  TinCollection grown = TriangulatePoints(corners);
  KeepTrianglesInPolygon(grown, outline);
  if (Tiles(grown, outline)) return grown;
  return CutEars(outline);
}

namespace {

/// A triangle at the deleted point by its two other corners, counter-clockwise about the point.
struct Spoke {
  PointCoords from;
  PointCoords to;
};

/// Triangles about a point, each sharing its edge to `to` with the next one's edge to `from`.
struct Fan {
  PointList corners;  ///< Counter-clockwise about the point; a closed fan does not repeat one.
  bool closed = false;
};

/// The fans that the spokes make: first those that start where no spoke ends, then the rings.
std::vector<Fan> FansOf(const std::vector<Spoke>& spokes) {
  std::vector<bool> taken(spokes.size());
  const auto next = [&](const PointCoords& corner) {
    for (std::size_t k = 0; k < spokes.size(); ++k) {
      if (!taken[k] && SamePoint(spokes[k].from, corner)) return k;
    }
    return spokes.size();
  };
  const auto starts_open = [&](const Spoke& spoke) {
    return std::ranges::none_of(spokes,
                                [&](const Spoke& s) { return SamePoint(s.to, spoke.from); });
  };
  std::vector<Fan> fans;
  for (const bool rings : {false, true}) {
    for (std::size_t k = 0; k < spokes.size(); ++k) {
      if (taken[k] || (!rings && !starts_open(spokes[k]))) continue;
      Fan fan{{spokes[k].from}};
      for (std::size_t at = k; at < spokes.size(); at = next(spokes[at].to)) {
        taken[at] = true;
        fan.corners.push_back(spokes[at].to);
      }
      fan.closed = rings && SamePoint(fan.corners.back(), fan.corners.front());
      if (fan.closed) fan.corners.pop_back();
      fans.push_back(std::move(fan));
    }
  }
  return fans;
}

/// The positions of the corners of an open fan that stay on the new outline: from the first to
/// the last, each chord between two of them leaves all the corners in between beyond it, and
/// `p` on its near side or on it.
std::vector<std::size_t> NearChain(const PointList& corners, const PointCoords& p) {
  std::vector<std::size_t> chain{0};
  for (std::size_t k = 1; k < corners.size(); ++k) {
    while (chain.size() >= 2) {
      const PointCoords& before = corners[chain[chain.size() - 2]];
      const PointCoords& last = corners[chain.back()];
      if (Orientation(before, last, corners[k]) <= 0 || Orientation(before, corners[k], p) < 0)
        break;
      chain.pop_back();
    }
    chain.push_back(k);
  }
  return chain;
}

/// The triangles that fill what the fan leaves once `p` is gone.
TinCollection FillFan(const Fan& fan, const PointCoords& p) {
  const auto ring = [&](std::size_t from, std::size_t to) {
    PointList closed(fan.corners.begin() + static_cast<std::ptrdiff_t>(from),
                     fan.corners.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    closed.push_back(closed.front());
    return closed;
  };
  if (fan.closed) return FillHole(ring(0, fan.corners.size() - 1));
  TinCollection filled;
  const std::vector<std::size_t> chain = NearChain(fan.corners, p);
  for (std::size_t k = 1; k < chain.size(); ++k) {
    if (chain[k] - chain[k - 1] < 2) continue;
    const TinCollection pocket = FillHole(ring(chain[k - 1], chain[k]));
    filled.insert(filled.end(), pocket.begin(), pocket.end());
  }
  return filled;
}

double PlanArea(const TinCollection& network) {
  double twice = 0;
  for (const TriangleCoords& t : network) twice += std::abs(PlanCross(t[0], t[1], t[2]));
  return twice / 2;
}

/// All of `around` rebuilt from its outline, where that tiles exactly the same ground.
NetworkChange RebuiltFromOutline(const TinCollection& around) {
  const PointList outline = TraceNetworkBoundary(around);
  TinCollection filled = FillHole(outline);
  const double area = PlanArea(around);
  if (!Tiles(filled, outline) || std::abs(PlanArea(filled) - area) > 1e-9 * area) return {};
  NetworkChange change{{}, std::move(filled)};
  for (std::size_t k = 0; k < around.size(); ++k) change.removed.push_back(k);
  return change;
}

}  // namespace

NetworkChange VertexDeletion(const TinCollection& around, const PointCoords& p) {
  NetworkChange change;
  std::vector<Spoke> spokes;
  std::optional<PointCoords> vertex;
  for (std::size_t k = 0; k < around.size(); ++k) {
    const std::optional<int> at = VertexNumber(p, around[k]);
    if (!at) continue;
    change.removed.push_back(k);
    const TriangleCoords& t = around[k];
    if (!vertex) vertex = t[*at];
    Spoke spoke{t[(*at + 1) % 3], t[(*at + 2) % 3]};
    const int turn = Orientation(t[*at], spoke.from, spoke.to);
    if (turn == 0) continue;  // no ground to fill
    if (turn < 0) std::swap(spoke.from, spoke.to);
    spokes.push_back(spoke);
  }
  if (!vertex) return RebuiltFromOutline(around);
  for (const Fan& fan : FansOf(spokes)) {
    const TinCollection filled = FillFan(fan, *vertex);
    change.added.insert(change.added.end(), filled.begin(), filled.end());
  }
  return change;
}

}  // namespace geoplanix
