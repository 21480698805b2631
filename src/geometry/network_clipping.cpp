/*
 * Filters, searches and regroups whole triangle networks and point lists. Both clipping calls
 * share one filter that asks a prepared polygon about each centroid, so they differ only in the
 * side kept. The closest-pair search walks one list and lets a spatial index over the other cut
 * each look-up short. The component search files triangles by edge cells, picks its starting
 * triangles and spreads from them until no new neighbour turns up.
 */
#include "geometry/network_clipping.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "geometry/intersections.h"
#include "geometry/near_cells.h"
#include "geometry/network.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/spatial_index.h"

namespace geoplanix {
namespace {

/// Keeps the triangles whose centroid is inside `polygon` when `inside`, or outside otherwise.
void KeepBySide(TinCollection& network, const PointList& polygon, bool inside) {
  // An empty polygon holds no centroid, so keeping the inside leaves nothing and keeping the
  // outside leaves the network as it is.
  if (polygon.empty()) {
    if (inside) network.clear();
    return;
  }
  const Polygon outline(polygon);
  std::erase_if(network,
                [&](const TriangleCoords& t) { return outline.Contains(Centroid(t)) != inside; });
}

constexpr double kFarthestPair = 999999999;

}  // namespace

void RemoveTrianglesInPolygon(TinCollection& network, const PointList& polygon) {
  KeepBySide(network, polygon, false);
}

void KeepTrianglesInPolygon(TinCollection& network, const PointList& polygon) {
  KeepBySide(network, polygon, true);
}

std::optional<std::pair<PointCoords, PointCoords>> ClosestPointPair(const PointList& first,
                                                                    const PointList& second) {
  const SpatialIndex index = SpatialIndex::Of(second);
  double nearest = kFarthestPair;
  std::optional<std::pair<std::size_t, std::size_t>> pair;
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The nearest of `second`, the lowest position of equal distances.
    std::optional<std::pair<double, std::size_t>> best;
    index.ForEachByDistance(first[i], [&](std::uint32_t j, double squared) {
      const double bound = best ? best->first : nearest;
      // Until this point has a candidate, the bound is the best distance of the earlier points, so
      // a point that cannot improve on it is dropped early. The slack of 1e-12 lets through equal
      // distances that rounding has put slightly above the bound, so that the position can still
      // decide.
      if (std::sqrt(squared) > bound * (1 + 1e-12)) return false;
      const double d = PlanDistance(first[i], second[j]);
      if (!best || std::pair(d, std::size_t{j}) < *best) best = std::pair(d, std::size_t{j});
      return true;
    });
    if (best && best->first < nearest) nearest = best->first, pair = std::pair(i, best->second);
  }
  if (!pair) return std::nullopt;
  return std::pair(first[pair->first], second[pair->second]);
}

void NetworkComponentAtEdge(TinCollection& network, const PointCoords& p, const PointCoords& q) {
  std::map<EdgeCellKey, std::vector<std::size_t>> by_edge;
  for (std::size_t k = 0; k < network.size(); ++k) {
    for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
      const auto [i, j] = EdgeEnds(edge);
      by_edge[EdgeCellKeyOf(network[k][i], network[k][j])].push_back(k);
    }
  }
  std::vector<bool> taken(network.size(), false);
  std::vector<std::size_t> order;
  const auto take = [&](std::size_t k) {
    if (!taken[k]) taken[k] = true, order.push_back(k);
  };
  for (std::size_t k = 0; k < network.size(); ++k) {
    if (EdgeNameInTriangle(p, q, network[k])) take(k);
  }
  if (order.empty()) {
    for (std::size_t k = 0; k < network.size(); ++k) {
      if (SegmentTriangleCrossings(p, q, network[k]).size() == 2) take(k);
    }
  }
  std::vector<std::size_t> found;
  // The order grows as it is walked, so it is walked by position.
  for (std::size_t next = 0; next < order.size(); ++next) {  // NOLINT(modernize-loop-convert)
    const TriangleCoords& t = network[order[next]];
    found.clear();
    for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
      const PointCoords& a = t[EdgeEnds(edge)[0]];
      const PointCoords& b = t[EdgeEnds(edge)[1]];
      // Ends that match within the tolerance may fall in different cells, so the cells only
      // propose candidates and `EdgeNameInTriangle` decides.
      ForEachEdgeCellKey(a, b, [&](const EdgeCellKey& key) {
        const auto users = by_edge.find(key);
        if (users == by_edge.end()) return;
        for (const std::size_t k : users->second) {
          if (!taken[k] && EdgeNameInTriangle(a, b, network[k])) found.push_back(k);
        }
      });
    }
    // Candidates come in edge order and may repeat: 9, 4, 9 becomes 4, 9, which is the network
    // order among these neighbours.
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const std::size_t k : found) take(k);
  }
  TinCollection component;
  component.reserve(order.size());
  // `order` holds positions in the old network, which must therefore stay whole until the copy is
  // complete.
  for (const std::size_t k : order) component.push_back(network[k]);
  network = std::move(component);
}

}  // namespace geoplanix
