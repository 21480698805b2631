/*
 * Tests operations on a network kept as a plain list of triangles, where neighbours are found by
 * comparing corner coordinates within a small tolerance. The cases go from a single pair of
 * triangles (swapping a diagonal, naming a shared edge) to whole networks: legalizing, tracing the
 * outline, forcing an edge, clipping and picking a connected part. Many expectations fix the order
 * of corners and triangles as well as the shape, so a change that only reorders results fails here
 * too.
 */
#include "geometry/network.h"

#include "geometry/edge_forcing.h"
#include "geometry/network_clipping.h"

#include <gmock/gmock.h>

namespace geoplanix {
namespace {

using testing::ElementsAre;

// Each result starts with the new diagonal, running from the first triangle's own corner to the
// second's, and elevations travel with their corners. A second swap therefore brings back the old
// edge but not the old order of corners, so the expected values differ from the start.
TEST(SwapDiagonal, TakesTheOtherDiagonalOfAConvexPairAndBack) {
  TriangleCoords first{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}};
  TriangleCoords second{{{10, 0, 2}, {10, 10, 4}, {0, 10, 3}}};
  ASSERT_TRUE(SwapDiagonal(first, second));
  EXPECT_EQ(first, (TriangleCoords{{{0, 0, 1}, {10, 10, 4}, {10, 0, 2}}}));
  EXPECT_EQ(second, (TriangleCoords{{{0, 0, 1}, {10, 10, 4}, {0, 10, 3}}}));
  ASSERT_TRUE(SwapDiagonal(first, second));
  EXPECT_EQ(first, (TriangleCoords{{{10, 0, 2}, {0, 10, 3}, {10, 10, 4}}}));
  EXPECT_EQ(second, (TriangleCoords{{{10, 0, 2}, {0, 10, 3}, {0, 0, 1}}}));
}

TEST(SwapDiagonal, LeavesPairsThatAreNoConvexQuadrilateral) {
  const TriangleCoords first{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}};
  for (const TriangleCoords& second : {
           TriangleCoords{{{10, 0, 2}, {20, -10, 4}, {0, 10, 3}}},  // reflex at (10, 0)
           TriangleCoords{{{10, 0, 2}, {20, 0, 4}, {0, 10, 3}}},    // three corners in line
           TriangleCoords{{{10, 0, 2}, {20, 0, 4}, {20, 5, 3}}},    // a vertex in common
           first,
           // Sharing A-B within the tolerance only: taking the last vertex that is not exactly
           // shared as the opposite one would make a convex ring of the wrong four corners.
           TriangleCoords{{{0.000001, 0, 2}, {5, -10, 4}, {9.999999, -0.000003, 3}}},
           // Convex, but (10, 0) lies 0.000005 from the new diagonal: a triangle of no area.
           TriangleCoords{{{10, 0, 2}, {20, 0.00001, 4}, {0, 10, 3}}},
       }) {
    // Copies, because the function works in place; a refusal must leave both arguments as they
    // were.
    TriangleCoords a = first;
    TriangleCoords b = second;
    EXPECT_FALSE(SwapDiagonal(a, b));
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
  }
}

TEST(LegalizeEdges, FlipsAnEdgeWhoseCircleHoldsTheOppositeVertexOnly) {
  // The circle through the upper triangle has its centre at (5, -12) and radius 13. The opposite
  // corner (5, -1) is 11 from the centre, so it is inside and the edge must flip.
  TinCollection network{{{{0, 0, 1}, {10, 0, 2}, {5, 1, 3}}},
                        {{{0, 0, 1}, {10, 0, 2}, {5, -1, 4}}}};
  LegalizeEdges(network, {10, 0}, {0, 0});
  EXPECT_THAT(network, ElementsAre(TriangleCoords{{{5, 1, 3}, {5, -1, 4}, {0, 0, 1}}},
                                   TriangleCoords{{{5, 1, 3}, {5, -1, 4}, {10, 0, 2}}}));

  // All four corners of a square lie on one circle. A corner on the circle does not count as
  // inside, otherwise the diagonal could be flipped back and forth for ever.
  const TinCollection square{{{{0, 0}, {10, 0}, {10, 10}}}, {{{0, 0}, {10, 10}, {0, 10}}}};
  TinCollection same = square;
  LegalizeEdges(same, {0, 0}, {10, 10});
  EXPECT_EQ(same, square);
}

// The ring is closed by repeating its first point, and the diagonal inside the square does not
// appear in it. Of the two corners at x = 0 the walk starts at the lower one.
TEST(TraceNetworkBoundary, WalksTheOutlineFromTheWesternmostVertex) {
  EXPECT_THAT(TraceNetworkBoundary({{{{0, 0, 1}, {10, 0, 2}, {5, 8, 3}}}}),
              ElementsAre(PointCoords{0, 0, 1}, PointCoords{10, 0, 2}, PointCoords{5, 8, 3},
                          PointCoords{0, 0, 1}));
  EXPECT_THAT(TraceNetworkBoundary({{{{0, 0}, {10, 0}, {10, 10}}}, {{{0, 0}, {10, 10}, {0, 10}}}}),
              ElementsAre(PointCoords{0, 0}, PointCoords{10, 0}, PointCoords{10, 10},
                          PointCoords{0, 10}, PointCoords{0, 0}));
}

TEST(NetworkTopology, NamesEdgesVerticesAndEndsWithinTheSquareWindow) {
  const TriangleCoords t{{{0, 0}, {10, 0}, {5, 8}}};
  EXPECT_EQ(EdgeNameInTriangle({10, 0}, {0, 0}, t), EdgeName::kAB);
  EXPECT_EQ(EdgeNameInTriangle({5, 8}, {0, 0}, t), EdgeName::kAC);
  // The tolerance applies to x and y separately: 0.000009 off in both still matches, though the
  // distance is about 0.0000127. The limit itself is outside, as the case with 0.00001 shows.
  EXPECT_EQ(EdgeNameInTriangle({10.000009, 0.000009}, {5, 8}, t), EdgeName::kBC);
  EXPECT_EQ(EdgeNameInTriangle({0, 0}, {3, 3}, t), std::nullopt);
  EXPECT_EQ(EdgeNameInTriangle({0.00001, 0}, {10, 0}, t), std::nullopt);

  // BC of the first is AC of the second; a triangle shares AB with itself.
  const TriangleCoords beyond{{{10, 0}, {12, 9}, {5, 8}}};
  // The name is the edge's place in the first argument, so exchanging the triangles can change it.
  EXPECT_EQ(SharedEdgeName(t, beyond), EdgeName::kBC);
  EXPECT_EQ(SharedEdgeName(beyond, t), EdgeName::kAC);
  EXPECT_EQ(SharedEdgeName(t, t), EdgeName::kAB);
  // These two have only the corner (10, 0) in common.
  EXPECT_EQ(SharedEdgeName(t, {{{10, 0}, {20, 0}, {20, 5}}}), std::nullopt);

  EXPECT_EQ(VertexNumber({5, 8, -3}, t), 2);
  EXPECT_EQ(VertexNumber({0, 0.000011}, t), std::nullopt);
  const TriangleCoords tiny{{{0, 0}, {1, 0.000003}, {1, 0.000006}}};
  // Both (1, 0.000003) and (1, 0.000006) are within the tolerance of this point.
  EXPECT_EQ(VertexNumber({1, 0.000005}, tiny), 2);  // the last that matches

  EXPECT_EQ(EdgeEndNumber({10, 0}, {0, 0}, {10, 0}), 1);
  EXPECT_EQ(EdgeEndNumber({0, 0}, {0, 0}, {10, 0}), 0);
  EXPECT_EQ(EdgeEndNumber({1, 1}, {1, 1}, {1, 1}), 1);  // the second end wins
  EXPECT_EQ(EdgeEndNumber({5, 0}, {0, 0}, {10, 0}), std::nullopt);
}

TEST(TrianglesOfEdge, FindsTheFirstTwoThatHaveTheEdgeInEitherDirection) {
  const TinCollection network{{{{20, 20}, {30, 20}, {25, 30}}},
                              {{{0, 0}, {10, 0}, {10, 10}}},
                              {{{0, 0}, {10, 10}, {0, 10}}}};
  // The numbers are places in the collection; the triangle at 0 lies apart and is passed over.
  EXPECT_EQ(TrianglesOfEdge(network, {10, 10}, {0, 0}), (std::array<std::size_t, 2>{1, 2}));
  EXPECT_EQ(TrianglesOfEdge(network, {0, 0}, {10, 0}), std::nullopt);  // an outline edge
  // Both points are corners in the network, but no triangle has the two together.
  EXPECT_EQ(TrianglesOfEdge(network, {0, 0}, {30, 20}), std::nullopt);
}

// Running along an edge or meeting a corner leaves the inside of every triangle untouched, so
// neither counts. The other diagonal cuts through both triangles.
TEST(SegmentCrossesNetwork, CountsOnlyPassingThroughATriangle) {
  const TinCollection square{{{{0, 0}, {10, 0}, {10, 10}}}, {{{0, 0}, {10, 10}, {0, 10}}}};
  EXPECT_FALSE(SegmentCrossesNetwork({0, 0}, {10, 10}, square));  // along the diagonal
  EXPECT_FALSE(SegmentCrossesNetwork({0, 0}, {-5, 3}, square));   // touching a vertex
  EXPECT_TRUE(SegmentCrossesNetwork({10, 0}, {0, 10}, square));
}

TEST(ForceEdgeBySwaps, SwapsInPlaceAndLeavesAnEdgeAlone) {
  const TinCollection square{{{{0, 0}, {10, 0}, {0, 10}}}, {{{10, 0}, {10, 10}, {0, 10}}}};
  TinCollection network = square;
  // The result lists the triangles that were changed. One swap is enough here, as the segment
  // crosses a single edge.
  EXPECT_EQ(ForceEdgeBySwaps({0, 0}, {10, 10}, network), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(network[0], (TriangleCoords{{{0, 0}, {10, 10}, {10, 0}}}));
  EXPECT_EQ(network[1], (TriangleCoords{{{0, 0}, {10, 10}, {0, 10}}}));
  const TinCollection forced = network;
  // The edge is already there, within the tolerance and in the other direction. An empty list
  // means nothing had to be done, which callers must tell apart from nullopt, the answer when the
  // edge cannot be made.
  EXPECT_EQ(ForceEdgeBySwaps({10, 10}, {0.000004, 0}, network), std::vector<std::size_t>{});
  EXPECT_EQ(network, forced);
}

TEST(ForceEdgeBySwaps, RefusesAndChangesNothingWhereNoEdgeCanBe) {
  // An L of three squares: the segment from its foot to its arm leaves the network.
  const TinCollection l_shape{{{{0, 0}, {10, 0}, {10, 10}}},   {{{0, 0}, {10, 10}, {0, 10}}},
                              {{{10, 0}, {20, 0}, {20, 10}}},  {{{10, 0}, {20, 10}, {10, 10}}},
                              {{{0, 10}, {10, 10}, {10, 20}}}, {{{0, 10}, {10, 20}, {0, 20}}}};
  // The first two segments leave the network beside its inner corner (10, 10). The third ends
  // halfway along a diagonal and the fourth outside the network, so neither has a corner at its
  // second end.
  for (const auto& [p, q] : {std::pair(PointCoords{20, 10}, PointCoords{10, 20}),
                             std::pair(PointCoords{20, 10}, PointCoords{0, 20}),
                             std::pair(PointCoords{0, 0}, PointCoords{5, 5}),
                             std::pair(PointCoords{0, 0}, PointCoords{30, 30})}) {
    TinCollection network = l_shape;
    EXPECT_EQ(ForceEdgeBySwaps(p, q, network), std::nullopt);
    EXPECT_EQ(network, l_shape);
  }
}

TEST(ClippingByPolygon, JudgesEachTriangleByItsCentroid) {
  const TinCollection square{{{{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}},
                             {{{0, 0, 1}, {10, 10, 3}, {0, 10, 4}}}};
  // The polygon's slanted side runs along the shared diagonal, so corners alone would not separate
  // the triangles. The centroids do: about (6.7, 3.3) is inside and (3.3, 6.7) outside. Keeping
  // and removing with the same polygon split the network without overlap.
  const PointList lower{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
  TinCollection kept = square;
  KeepTrianglesInPolygon(kept, lower);
  EXPECT_THAT(kept, ElementsAre(square[0]));
  TinCollection rest = square;
  RemoveTrianglesInPolygon(rest, lower);
  EXPECT_THAT(rest, ElementsAre(square[1]));
}

TEST(NetworkComponentAtEdge, KeepsWhatIsJoinedToTheEdgeSeedsFirst) {
  const TinCollection two_squares{{{{20, 0}, {30, 0}, {30, 10}}},
                                  {{{0, 0}, {10, 0}, {10, 10}}},
                                  {{{20, 0}, {30, 10}, {20, 10}}},
                                  {{{0, 0}, {10, 10}, {0, 10}}}};
  TinCollection network = two_squares;
  NetworkComponentAtEdge(network, {10, 10}, {0, 10});
  // Only the triangle at 3 has the edge, so it comes first; its neighbour at 1 is reached across
  // the diagonal. The other square touches neither and is dropped.
  EXPECT_THAT(network, ElementsAre(two_squares[3], two_squares[1]));
  network = two_squares;
  NetworkComponentAtEdge(network, {20, 0}, {30, 10});  // two seeds, in network order
  EXPECT_THAT(network, ElementsAre(two_squares[0], two_squares[2]));
  network = two_squares;
  NetworkComponentAtEdge(network, {10, 0}, {0, 10});  // no edge: what the segment crosses
  EXPECT_THAT(network, ElementsAre(two_squares[1], two_squares[3]));
  network = two_squares;
  // With no edge and nothing crossed there is no seed, and the network is emptied.
  NetworkComponentAtEdge(network, {40, 0}, {50, 0});
  EXPECT_TRUE(network.empty());
}

}  // namespace
}  // namespace geoplanix
