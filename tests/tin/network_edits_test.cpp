#include "tin/network_edits.h"

#include <gmock/gmock.h>

#include <random>

#include "geometry/network.h"
#include "support/ground.h"
#include "support/network_check.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::IsEmpty;

/// After each edit of a seeded sequence the network is still one: no overlap, no hole, and the
/// same area in plan.
TEST(NetworkEdits, SequencesOfInsertionsAndSwapsKeepTheNetworkWhole) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const bool grid : {false, true}) {
      TinCollection network = grid ? TriangulatePoints(test::GridPoints(12, 10, origin))
                                   : TriangulatePoints(test::RandomPoints(150, 110, 8, origin));
      const double area = test::Inspect(network).area;
      std::mt19937 random(grid ? 3 : 4);
      std::uniform_real_distribution<double> offset(0, 110);
      for (int edit = 0; edit < 40; ++edit) {
        if (edit % 2 == 0) {
          const PointCoords p{origin.x + offset(random), origin.y + offset(random), 1};
          if (const auto found = ContainingTriangle(network, p)) InsertVertex(network, *found, p);
        } else {
          // A swap between neighbours, wherever their quadrilateral is convex.
          std::uniform_int_distribution<std::size_t> pick(0, network.size() - 1);
          const std::size_t a = pick(random);
          for (std::size_t b = 0; b < network.size(); ++b) {
            if (b != a && SwapDiagonal(network[a], network[b])) break;
          }
        }
        const test::NetworkShape shape = test::Inspect(network);
        ASSERT_THAT(shape.faults, IsEmpty()) << "edit " << edit;
        ASSERT_EQ(shape.outlines, 1) << "edit " << edit;
        ASSERT_NEAR(shape.area, area, area * 1e-9) << "edit " << edit;
      }
    }
  }
}

TEST(NetworkEdits, AnInsertedVertexIsSharedByAtLeastThreeTriangles) {
  TinCollection network = TriangulatePoints(test::RandomPoints(60, 50, 2));
  const PointCoords p{25.5, 24.5, 7};
  const std::size_t before = network.size();
  InsertVertex(network, *ContainingTriangle(network, p), p);
  EXPECT_EQ(network.size(), before + 2);
  EXPECT_GE(
      std::ranges::count_if(
          network, [&](const TriangleCoords& t) { return std::ranges::find(t, p) != t.end(); }),
      3);
  // On an edge the point lies in no triangle.
  const TinCollection pair{{{{0, 0}, {10, 0}, {0, 10}}}, {{{10, 0}, {10, 10}, {0, 10}}}};
  EXPECT_FALSE(ContainingTriangle(pair, {5, 5}));
  EXPECT_FALSE(ContainingTriangle(pair, {10, 0}));
  EXPECT_EQ(ContainingTriangle(pair, {9, 9}), 1u);
}

}  // namespace
}  // namespace geoplanix
