// The network kernel on real networks: what must hold after each operation, and agreement with
// the plain scans that the indexed operations replace.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "geometry/box.h"
#include "geometry/edge_forcing.h"
#include "geometry/intersections.h"
#include "geometry/network.h"
#include "geometry/network_clipping.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "support/ground.h"
#include "support/network_check.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

/// A network of random points whose diagonals were swapped at random, so far from Delaunay.
TinCollection Scrambled(std::size_t count, unsigned seed, const PointCoords& origin) {
  TinCollection network = TriangulatePoints(test::RandomPoints(count, 100, seed, origin));
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, network.size() - 1);
  for (int swaps = 0; swaps < 200; ++swaps) {
    const std::size_t a = pick(random);
    for (std::size_t b = 0; b < network.size(); ++b) {
      if (b != a && SwapDiagonal(network[a], network[b])) break;
    }
  }
  return network;
}

/// The network with the triangles east of the middle as a network file gives them back, in 15
/// digits, beside the rest still in full precision: the corners along the seam are near copies.
TinCollection Reread(TinCollection network) {
  const double middle = (Box::Around(TraceNetworkBoundary(network)).Centre()).x;
  for (TriangleCoords& t : network) {
    if (Centroid(t).x < middle) continue;
    for (PointCoords& v : t) {
      for (double* value : {&v.x, &v.y, &v.z}) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", *value);
        *value = std::strtod(text, nullptr);
      }
    }
  }
  return network;
}

/// The flips from one edge with a stack, each edge's triangles found by a scan, as plainly as
/// they can be written; only across an edge with a triangle on each side, by the exact tests.
void PlainLegalizeEdges(TinCollection& network, const PointCoords& p, const PointCoords& q) {
  std::vector<EdgeCoords> stack{{p, q}};
  while (!stack.empty()) {
    const auto [e1, e2] = stack.back();
    stack.pop_back();
    const auto at = TrianglesOfEdge(network, e1, e2);
    if (!at) continue;
    const TriangleCoords t1 = network[(*at)[0]];
    const TriangleCoords t2 = network[(*at)[1]];
    const auto edge1 = SharedEdgeName(t1, t2);
    const auto edge2 = SharedEdgeName(t2, t1);
    if (!edge1 || !edge2) continue;
    const PointCoords& o1 = t1[OppositeVertex(*edge1)];
    const PointCoords& o2 = t2[OppositeVertex(*edge2)];
    const PointCoords& a = t1[EdgeEnds(*edge1)[0]];
    const PointCoords& b = t1[EdgeEnds(*edge1)[1]];
    if (Orientation(a, b, o1) * Orientation(a, b, o2) >= 0) continue;
    const int turn = Orientation(t2[0], t2[1], t2[2]);
    if (turn * InCircle(t2[0], t2[1], t2[2], o1) <= 0) continue;
    if (Orientation(o1, o2, a) * Orientation(o1, o2, b) >= 0) continue;
    // The edges about each opposite vertex, in the order in which the flips push them.
    constexpr int kFirst[3][2][2] = {{{0, 2}, {1, 2}}, {{0, 2}, {1, 0}}, {{1, 2}, {1, 0}}};
    constexpr int kSecond[3][2][2] = {{{0, 2}, {1, 2}}, {{0, 2}, {1, 0}}, {{0, 1}, {1, 2}}};
    for (const auto& [from, to] : kFirst[static_cast<int>(*edge1)])
      stack.push_back({t1[from], t1[to]});
    for (const auto& [from, to] : kSecond[static_cast<int>(*edge2)])
      stack.push_back({t2[from], t2[to]});
    network.erase(network.begin() + static_cast<std::ptrdiff_t>((*at)[0]));
    network.erase(network.begin() + static_cast<std::ptrdiff_t>((*at)[1] - 1));
    const PointCoords& x = *edge1 == EdgeName::kAB ? t1[0] : t1[2];
    const PointCoords& y = *edge1 == EdgeName::kAC ? t1[0] : t1[1];
    network.push_back({o1, o2, x});
    network.push_back({o1, o2, y});
  }
}

/// The double scan over all pairs of positions, as plainly as it can be written.
void PlainLegalizeAllEdges(TinCollection& network) {
  if (network.size() < 2) return;
  const std::size_t n = network.size();
  for (std::size_t a = 0; a < n; ++a) {
    const TriangleCoords ta = network[a];
    for (std::size_t i = 0; i < network.size(); ++i) {
      if (i == a) continue;
      const auto shared = SharedEdgeName(ta, network[i]);
      if (shared == EdgeName::kAB) PlainLegalizeEdges(network, ta[0], ta[1]);
      if (shared == EdgeName::kBC) PlainLegalizeEdges(network, ta[2], ta[1]);
      if (shared == EdgeName::kAC) PlainLegalizeEdges(network, ta[0], ta[2]);
    }
  }
}

TEST(LegalizeAllEdges, AgreesWithThePlainScanAndKeepsTheNetwork) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      TinCollection indexed = Scrambled(120, seed, origin);
      const double area = test::Inspect(indexed).area;
      const TinCollection scrambled = indexed;
      TinCollection plain = indexed;
      PlainLegalizeAllEdges(plain);
      LegalizeAllEdges(indexed);
      ASSERT_EQ(indexed, plain) << seed;
      EXPECT_NE(indexed, scrambled);
      const test::NetworkShape shape = test::Inspect(indexed);
      EXPECT_THAT(shape.faults, testing::IsEmpty());
      EXPECT_NEAR(shape.area, area, 1e-9 * area);
    }
  }
}

/// The outline walk from the westernmost vertex, a fan and a step at a time.
PointList PlainTrace(const TinCollection& network) {
  PointCoords start = network[0][0];
  for (const TriangleCoords& t : network) {
    for (const PointCoords& v : t) {
      if (v.x < start.x) start = v;
    }
  }
  auto edge = NextBoundaryEdge(start, start, TrianglesAtVertex(start, network));
  if (!SamePoint((*edge)[0], start)) std::swap((*edge)[0], (*edge)[1]);
  PointList outline{start, (*edge)[1]};
  for (std::size_t step = 1; !SamePoint(outline.back(), start) && step <= 2 * network.size();
       ++step) {
    const PointCoords& previous = outline[outline.size() - 2];
    const PointCoords current = outline.back();
    if (const auto next =
            NextBoundaryEdge(previous, current, TrianglesAtVertex(current, network))) {
      edge = next;
    }
    outline.push_back(SamePoint((*edge)[0], current) ? (*edge)[1] : (*edge)[0]);
  }
  return outline;
}

TEST(TraceNetworkBoundary, AgreesWithTheWalkByFans) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const bool grid : {false, true}) {
      TinCollection network =
          grid ? TriangulatePoints(test::GridPoints(9, 10, origin)) : Scrambled(150, 4, origin);
      // A bite out of the outline, so that it is not convex.
      const Box extent = Box::Around(TraceNetworkBoundary(network));
      const PointCoords corner{extent.max_x, extent.max_y};
      std::erase_if(
          network, [&](const TriangleCoords& t) { return PlanDistance(Centroid(t), corner) < 30; });
      EXPECT_EQ(TraceNetworkBoundary(network), PlainTrace(network));
    }
  }
}

/// The forcing by passes as plainly as it can be written: each pass tries every pair of
/// positions. The passes stop where one leaves the network as it was after an earlier one, since
/// they would then go round for ever. True when no triangle is crossed any more.
bool PlainForceEdgeBySwaps(const PointCoords& s1, const PointCoords& s2, TinCollection& network,
                           int& passes) {
  std::vector<TinCollection> seen{network};
  passes = 0;
  while (SegmentCrossesNetwork(s1, s2, network)) {
    ++passes;
    for (std::size_t c = 0; c < network.size(); ++c) {
      const CrossingPointList p = SegmentTriangleCrossings(s1, s2, network[c]);
      if (p.size() != 2) continue;
      for (std::size_t i = 0; i < network.size(); ++i) {
        if (i == c) continue;
        const CrossingPointList q = SegmentTriangleCrossings(s1, s2, network[i]);
        if (q.size() != 2) continue;
        const bool meet = std::ranges::any_of(p, [&](const PointCoords& a) {
          return std::ranges::any_of(q, [&](const PointCoords& b) {
            return std::abs(a.x - b.x) < 0.0001 && std::abs(a.y - b.y) < 0.0001;
          });
        });
        TriangleCoords first = network[c];
        TriangleCoords second = network[i];
        if (meet && SwapDiagonal(first, second)) network[c] = first, network[i] = second;
      }
    }
    if (std::ranges::find(seen, network) != seen.end()) return false;
    seen.push_back(network);
  }
  return true;
}

/// Each piece between the vertices that lie on the segment p-q is an edge.
bool IsChainOfEdges(const TinCollection& network, const PointList& vertices, const PointCoords& p,
                    const PointCoords& q) {
  PointList stops;
  for (const PointCoords& v : vertices) {
    if (Orientation(p, q, v) == 0 && SegmentsMeet(p, q, v, v)) stops.push_back(v);
  }
  std::ranges::sort(stops, {}, [&](const PointCoords& v) { return PlanDistance(p, v); });
  for (std::size_t k = 1; k < stops.size(); ++k) {
    if (EqualInPlan(stops[k - 1], stops[k])) continue;
    if (!std::ranges::any_of(network, [&](const TriangleCoords& t) {
          return EdgeNameInTriangle(stops[k - 1], stops[k], t).has_value();
        })) {
      return false;
    }
  }
  return true;
}

TEST(ForceEdgeBySwaps, GivesThePassesResultWhereTheySucceedAndAnEdgeAlways) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const bool grid : {false, true}) {
      TinCollection network = grid ? TriangulatePoints(test::GridPoints(20, 6, origin))
                                   : TriangulatePoints(test::RandomPoints(300, 100, 5, origin));
      const double area = test::Inspect(network).area;
      PointList vertices;
      for (const TriangleCoords& t : network) vertices.insert(vertices.end(), t.begin(), t.end());
      std::mt19937_64 random(7);
      std::uniform_int_distribution<std::size_t> pick(0, vertices.size() - 1);
      int by_passes = 0;
      for (int trial = 0; trial < 100; ++trial) {
        const PointCoords p = vertices[pick(random)];
        const PointCoords q = vertices[pick(random)];
        const TinCollection before = network;
        TinCollection plain = network;
        int passes = 0;
        const bool passed =
            PlainForceEdgeBySwaps(p, q, plain, passes) && IsChainOfEdges(plain, vertices, p, q);
        const auto changed = ForceEdgeBySwaps(p, q, network);
        // The outline is convex, so every segment runs inside the network.
        ASSERT_TRUE(changed) << trial;
        if (passed) {
          ASSERT_EQ(network, plain) << trial << " after " << passes << " passes";
          ++by_passes;
        }
        for (std::size_t k = 0; k < network.size(); ++k) {
          EXPECT_EQ(network[k] != before[k], std::ranges::binary_search(*changed, k));
        }
        EXPECT_FALSE(SegmentCrossesNetwork(p, q, network));
        EXPECT_TRUE(IsChainOfEdges(network, vertices, p, q)) << trial;
      }
      // Both ways are taken often.
      EXPECT_GT(by_passes, 25);
      EXPECT_LT(by_passes, 90);
      const test::NetworkShape shape = test::Inspect(network);
      EXPECT_THAT(shape.faults, testing::IsEmpty());
      EXPECT_EQ(shape.outlines, 1);
      EXPECT_NEAR(shape.area, area, 1e-9 * area);
      EXPECT_THAT(test::MissingVertices(network, vertices), testing::IsEmpty());
    }
  }
}

TEST(ClosestPointPair, AgreesWithComparingEveryPair) {
  for (const PointCoords& origin : test::kOrigins) {
    // On grids, many pairs lie at one distance: the first of them wins.
    for (const bool grid : {false, true}) {
      const PointList first =
          grid ? test::GridPoints(8, 5, origin) : test::RandomPoints(200, 100, 8, origin);
      const PointList second = grid ? test::GridPoints(8, 5, {origin.x + 52, origin.y + 3})
                                    : test::RandomPoints(150, 100, 9, {origin.x + 60, origin.y});
      double nearest = 999999999;
      std::pair<PointCoords, PointCoords> plain;
      for (const PointCoords& p : first) {
        for (const PointCoords& q : second) {
          if (const double d = PlanDistance(p, q); d < nearest) nearest = d, plain = {p, q};
        }
      }
      EXPECT_EQ(ClosestPointPair(first, second), plain);
    }
  }
  EXPECT_EQ(ClosestPointPair({{0, 0}, {5, 0}}, {{8, 0}, {2, 3}}),
            std::pair(PointCoords{5, 0}, PointCoords{8, 0}));
  EXPECT_EQ(ClosestPointPair({}, {{1, 1}}), std::nullopt);
  EXPECT_EQ(ClosestPointPair({{0, 0}}, {{1e9, 0}}), std::nullopt);
}

/// The component by scanning the rest of the network for each triangle taken.
TinCollection PlainComponent(TinCollection rest, const PointCoords& p, const PointCoords& q) {
  TinCollection component;
  const auto move = [&](const auto& wanted) {
    for (std::size_t k = 0; k < rest.size();) {
      if (wanted(rest[k])) {
        component.push_back(rest[k]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
  };
  move([&](const TriangleCoords& t) { return EdgeNameInTriangle(p, q, t).has_value(); });
  // The component grows as it is walked.
  for (std::size_t next = 0; next < component.size(); ++next) {  // NOLINT(modernize-loop-convert)
    const TriangleCoords c = component[next];
    move([&](const TriangleCoords& t) { return SharedEdgeName(c, t).has_value(); });
  }
  return component;
}

TEST(NetworkComponentAtEdge, AgreesWithTheScanForEachTriangle) {
  for (const PointCoords& origin : test::kOrigins) {
    TinCollection network = TriangulatePoints(test::RandomPoints(200, 100, 10, origin));
    // A channel across the site parts the network in two.
    std::erase_if(network, [&](const TriangleCoords& t) {
      return std::abs(Centroid(t).x - origin.x - 50) < 6;
    });
    const TriangleCoords& seed = network[network.size() / 2];
    const TinCollection plain = PlainComponent(network, seed[1], seed[2]);
    NetworkComponentAtEdge(network, seed[2], seed[1]);
    EXPECT_EQ(network, plain);
    EXPECT_LT(network.size(), 200u);
  }
}

TEST(IndexedKernel, MatchesCornersWithinTheToleranceAsTheScansDo) {
  TinCollection network = Reread(Scrambled(200, 6, test::kSurveyOrigin));
  ASSERT_NE(network, Scrambled(200, 6, test::kSurveyOrigin));
  EXPECT_EQ(TraceNetworkBoundary(network), PlainTrace(network));
  const TriangleCoords& seed = network[0];
  TinCollection plain = PlainComponent(network, seed[0], seed[1]);
  TinCollection component = network;
  NetworkComponentAtEdge(component, seed[0], seed[1]);
  EXPECT_EQ(component, plain);
  EXPECT_EQ(component.size(), network.size());
  plain = network;
  PlainLegalizeAllEdges(plain);
  LegalizeAllEdges(network);
  EXPECT_EQ(network, plain);
}

}  // namespace
}  // namespace geoplanix
