/*
 * Judges a triangle network in plan and gathers what is wrong as text, so one run reports all it
 * finds instead of stopping at the first fault. Inspect turns the triangles one way round, maps
 * each undirected edge to the triangles that use it, and passes that map and the distinct corners
 * to helpers that append to the same fault list. Vertices are matched by exact x and y, so
 * triangles are neighbours only where their corners agree to the last bit. The other two entry
 * points compare a network with a list of points and with an earlier network.
 */
#include "support/network_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "geometry/intersections.h"
#include "geometry/predicates.h"
#include "geometry/spatial_index.h"
#include "geometry/tolerances.h"

namespace geoplanix::test {
namespace {

using Vertex = std::pair<double, double>;
using Edge = std::pair<Vertex, Vertex>;

// Height is left out: corners with the same x and y but different z count as one vertex.
Vertex Key(const PointCoords& p) { return {p.x, p.y}; }

// Swapping two corners reverses the turn. Separates relies on this, because it takes the
// right-hand side of each edge as outside.
TriangleCoords CounterClockwise(TriangleCoords t) {
  if (Orientation(t[0], t[1], t[2]) < 0) std::swap(t[1], t[2]);
  return t;
}

/// True when some edge line of `a` has all of `b` on its closed outer side.
bool Separates(const TriangleCoords& a, const TriangleCoords& b) {
  // For two triangles with disjoint interiors, an edge line of one of them parts them, so callers
  // must ask in both directions. A corner on the line gives 0 and still counts as outside: (0,0)
  // (1,0) (0,1) is parted from (1,0) (1,1) (0,1) by their shared edge.
  for (int e = 0; e < 3; ++e) {
    const PointCoords& p = a[e];
    const PointCoords& q = a[(e + 1) % 3];
    if (std::ranges::all_of(b, [&](const PointCoords& v) { return Orientation(p, q, v) <= 0; })) {
      return true;
    }
  }
  return false;
}

double Area(const TriangleCoords& t) { return std::abs(PlanCross(t[0], t[1], t[2])) / 2; }

/// The loops of the edges that have one triangle; a pinch counts its loops apart.
int CountOutlines(const std::map<Edge, std::vector<std::size_t>>& edges,
                  std::vector<std::string>& faults) {
  int outlines = 0;
  std::map<Vertex, std::vector<Vertex>> outer;
  for (const auto& [edge, users] : edges) {
    if (users.size() > 2) faults.push_back("an edge has three triangles");
    if (users.size() == 1) {
      // Stored from both ends, so a walk can pass the edge in either direction and `outer[at]`
      // below finds an entry that exists.
      outer[edge.first].push_back(edge.second);
      outer[edge.second].push_back(edge.first);
    }
  }
  std::set<Edge> walked;
  for (const auto& [start, ends] : outer) {
    for (const Vertex& next : ends) {
      if (walked.contains(Edge(std::minmax(start, next)))) continue;
      ++outlines;
      // Walks on through vertices of two outer edges; a pinch counts its loops apart.
      Vertex from = start;
      Vertex at = next;
      walked.insert(std::minmax(from, at));
      while (at != start) {
        const auto& around = outer[at];
        const auto step = std::ranges::find_if(
            around, [&](const Vertex& v) { return !walked.contains(std::minmax(at, v)); });
        // Outer edges meet in even numbers at a vertex unless an edge with three triangles was
        // left out above; then the chain can end here, and it still counts as an outline.
        if (step == around.end()) break;
        from = at;
        at = *step;
        walked.insert(std::minmax(from, at));
      }
    }
  }
  return outlines;
}

/// Corners that the kernel would take as one point but that are not one: a near copy of a vertex.
void FindNearCopies(const std::set<Vertex>& corners, std::vector<std::string>& faults) {
  constexpr double kCell = tolerance::kSamePoint;
  const auto cell = [](double value) { return static_cast<long long>(std::floor(value / kCell)); };
  // Cells are one tolerance wide, so two corners closer than that lie in the same or in adjoining
  // cells, and the nine cells around a corner suffice. In cell widths, 0.9 and 1.1 fall in cells 0
  // and 1.
  std::map<std::pair<long long, long long>, std::vector<Vertex>> cells;
  for (const Vertex& v : corners) cells[{cell(v.first), cell(v.second)}].push_back(v);
  for (const Vertex& v : corners) {
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto found = cells.find({cell(v.first) + dx, cell(v.second) + dy});
        if (found == cells.end()) continue;
        for (const Vertex& w : found->second) {
          // The order test reports a pair once, not from both corners, and keeps a corner from
          // matching itself.
          if (v < w && std::abs(v.first - w.first) < kCell && std::abs(v.second - w.second) < kCell)
            faults.push_back("corners (" + std::to_string(v.first) + ", " +
                             std::to_string(v.second) + ") are two, closer than the tolerance");
        }
      }
    }
  }
}

}  // namespace

NetworkShape Inspect(const TinCollection& network) {
  NetworkShape shape;
  std::vector<TriangleCoords> turned;
  std::map<Edge, std::vector<std::size_t>> edges;
  for (std::size_t n = 0; n < network.size(); ++n) {
    const TriangleCoords t = CounterClockwise(network[n]);
    // Flat triangles are kept here too, so that a position in `turned` remains the triangle's
    // number in the network.
    turned.push_back(t);
    if (Orientation(t[0], t[1], t[2]) == 0) {
      shape.faults.push_back("triangle " + std::to_string(n) + " is flat");
      continue;
    }
    shape.area += Area(t);
    for (int e = 0; e < 3; ++e) {
      const Vertex p = Key(t[e]);
      const Vertex q = Key(t[(e + 1) % 3]);
      // Neighbours run along a shared edge in opposite directions; ordering its ends gives both
      // the same key.
      edges[std::minmax(p, q)].push_back(n);
    }
  }
  const SpatialIndex index = SpatialIndex::Of(
      turned, [](const TriangleCoords& t) { return Box::Around(std::span<const PointCoords>(t)); });
  for (std::size_t n = 0; n < turned.size(); ++n) {
    const TriangleCoords& t = turned[n];
    index.ForEachMeeting(Box::Around(std::span<const PointCoords>(t)), [&](std::uint32_t other) {
      // Takes each pair once, and passes over flat triangles, which have no interior to overlap
      // and are already reported.
      if (other <= n || Orientation(turned[other][0], turned[other][1], turned[other][2]) == 0 ||
          Orientation(t[0], t[1], t[2]) == 0)
        return;
      if (!Separates(t, turned[other]) && !Separates(turned[other], t)) {
        shape.faults.push_back("triangles " + std::to_string(n) + " and " + std::to_string(other) +
                               " overlap");
      }
    });
  }
  shape.outlines = CountOutlines(edges, shape.faults);
  std::set<Vertex> corners;
  for (const TriangleCoords& t : network)
    for (const PointCoords& v : t) corners.insert(Key(v));
  FindNearCopies(corners, shape.faults);
  return shape;
}

PointList MissingVertices(const TinCollection& network, const PointList& points) {
  std::set<Vertex> vertices;
  for (const TriangleCoords& t : network)
    for (const PointCoords& v : t) vertices.insert(Key(v));
  PointList missing;
  std::set<Vertex> seen;
  for (const PointCoords& p : points) {
    // The second set drops repeats, so the result keeps the order of `points` and the first of
    // those equal in plan.
    if (!vertices.contains(Key(p)) && seen.insert(Key(p)).second) missing.push_back(p);
  }
  return missing;
}

bool KeepsSurface(const TinCollection& before, const TinCollection& after, double tolerance) {
  const SpatialIndex index = SpatialIndex::Of(
      before, [](const TriangleCoords& t) { return Box::Around(std::span<const PointCoords>(t)); });
  for (const TriangleCoords& t : after) {
    for (const PointCoords& v : t) {
      bool on = false;
      index.ForEachMeeting(Box::Around(v), [&](std::uint32_t n) {
        const TriangleCoords& old = before[n];
        // A vertex on an old edge or corner can lie in several triangles; one that agrees in
        // height is enough. Flat ones have no plane to measure against.
        if (!on && Orientation(old[0], old[1], old[2]) != 0 && PointInTriangle(v, old) &&
            std::abs(PlaneElevation(v, old) - v.z) <= tolerance)
          on = true;
      });
      // Also the result for a vertex outside the plan of `before`, where no triangle holds it.
      if (!on) return false;
    }
  }
  return true;
}

}  // namespace geoplanix::test
