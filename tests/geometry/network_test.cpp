#include "geometry/network.h"

#include <gmock/gmock.h>

namespace geoplanix {
namespace {

using testing::ElementsAre;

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
       }) {
    TriangleCoords a = first;
    TriangleCoords b = second;
    EXPECT_FALSE(SwapDiagonal(a, b));
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
  }
}

TEST(LegalizeEdges, FlipsAnEdgeWhoseCircleHoldsTheOppositeVertexOnly) {
  TinCollection network{{{{0, 0, 1}, {10, 0, 2}, {5, 1, 3}}},
                        {{{0, 0, 1}, {10, 0, 2}, {5, -1, 4}}}};
  LegalizeEdges(network, {10, 0}, {0, 0});
  EXPECT_THAT(network, ElementsAre(TriangleCoords{{{5, 1, 3}, {5, -1, 4}, {0, 0, 1}}},
                                   TriangleCoords{{{5, 1, 3}, {5, -1, 4}, {10, 0, 2}}}));

  const TinCollection square{{{{0, 0}, {10, 0}, {10, 10}}}, {{{0, 0}, {10, 10}, {0, 10}}}};
  TinCollection same = square;
  LegalizeEdges(same, {0, 0}, {10, 10});
  EXPECT_EQ(same, square);
}

TEST(TraceNetworkBoundary, WalksTheOutlineFromTheWesternmostVertex) {
  EXPECT_THAT(TraceNetworkBoundary({{{{0, 0, 1}, {10, 0, 2}, {5, 8, 3}}}}),
              ElementsAre(PointCoords{0, 0, 1}, PointCoords{10, 0, 2}, PointCoords{5, 8, 3},
                          PointCoords{0, 0, 1}));
  EXPECT_THAT(TraceNetworkBoundary({{{{0, 0}, {10, 0}, {10, 10}}}, {{{0, 0}, {10, 10}, {0, 10}}}}),
              ElementsAre(PointCoords{0, 0}, PointCoords{10, 0}, PointCoords{10, 10},
                          PointCoords{0, 10}, PointCoords{0, 0}));
}

}  // namespace
}  // namespace geoplanix
