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

/// One edit of each kind, in memory as the commands make them.
class Editor {
 public:
  Editor(TinCollection network, unsigned seed) : network_(std::move(network)), random_(seed) {}

  const TinCollection& Network() const { return network_; }

  void Insert(const PointCoords& p) {
    if (const auto found = ContainingTriangle(network_, p)) InsertVertex(network_, *found, p);
  }

  void Swap() {
    std::uniform_int_distribution<std::size_t> pick(0, network_.size() - 1);
    const std::size_t a = pick(random_);
    for (std::size_t b = 0; b < network_.size(); ++b) {
      if (b != a && SwapDiagonal(network_[a], network_[b])) return;
    }
  }

  /// Takes out a vertex that is not on the outline, and fills its hole.
  void Delete() {
    const PointCoords v = network_[Pick()][0];
    TinCollection fan;
    std::erase_if(network_, [&](const TriangleCoords& t) {
      const bool has = std::ranges::find(t, v) != t.end();
      if (has) fan.push_back(t);
      return has;
    });
    const PointList outline = TraceNetworkBoundary(fan);
    const bool inner = std::ranges::find(outline, v) == outline.end();
    const TinCollection filled = inner ? FillHole(outline) : fan;
    network_.insert(network_.end(), filled.begin(), filled.end());
    deleted += inner;
  }

  /// Makes the segment between two vertices an edge, where it runs inside the network.
  void Force() {
    const PointCoords p = network_[Pick()][0];
    const PointCoords q = network_[Pick()][1];
    if (!InsertBreakline(network_, p, q)) return;
    ++forced;
  }

  int deleted = 0;
  int forced = 0;

 private:
  std::size_t Pick() {
    return std::uniform_int_distribution<std::size_t>(0, network_.size() - 1)(random_);
  }

  TinCollection network_;
  std::mt19937 random_;
};

/// After each edit of a seeded sequence the network is still one: no overlap, no hole, and the
/// same area in plan.
TEST(NetworkEdits, SequencesOfEditsKeepTheNetworkWhole) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const bool grid : {false, true}) {
      Editor editor(grid ? TriangulatePoints(test::GridPoints(12, 10, origin))
                         : TriangulatePoints(test::RandomPoints(150, 110, 8, origin)),
                    grid ? 3 : 4);
      const double area = test::Inspect(editor.Network()).area;
      std::mt19937 random(grid ? 5 : 6);
      std::uniform_real_distribution<double> offset(0, 110);
      for (int edit = 0; edit < 60; ++edit) {
        switch (edit % 4) {
          case 0: editor.Insert({origin.x + offset(random), origin.y + offset(random), 1}); break;
          case 1: editor.Swap(); break;
          case 2: editor.Delete(); break;
          default: editor.Force(); break;
        }
        const test::NetworkShape shape = test::Inspect(editor.Network());
        ASSERT_THAT(shape.faults, IsEmpty()) << "edit " << edit;
        ASSERT_EQ(shape.outlines, 1) << "edit " << edit;
        ASSERT_NEAR(shape.area, area, area * 1e-9) << "edit " << edit;
      }
      EXPECT_GT(editor.deleted, 3);
      EXPECT_GT(editor.forced, 3);
    }
  }
}

TEST(InsertBreakline, MovesTheTrianglesThatItCrossesToTheEnd) {
  const TriangleCoords lower{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}};
  const TriangleCoords upper{{{10, 0, 2}, {10, 10, 4}, {0, 10, 3}}};
  const TriangleCoords far{{{20, 0, 1}, {30, 0, 1}, {20, 10, 1}}};
  TriangleCoords swapped_lower = lower;
  TriangleCoords swapped_upper = upper;
  ASSERT_TRUE(SwapDiagonal(swapped_lower, swapped_upper));
  const struct {
    PointCoords p, q;
    bool forced;
    TinCollection after;
  } cases[] = {
      {{0, 0}, {10, 10}, true, {far, swapped_lower, swapped_upper}},
      // Already an edge: nothing is crossed.
      {{10, 0}, {0, 10}, false, {lower, upper, far}},
      // An end that is no vertex: the one triangle crossed moves, unchanged.
      {{20, 0}, {28, 8}, false, {lower, upper, far}},
      {{0, 0}, {4, 8}, false, {upper, far, lower}},
  };
  for (const auto& [p, q, forced, after] : cases) {
    TinCollection network{lower, upper, far};
    EXPECT_EQ(InsertBreakline(network, p, q), forced);
    EXPECT_EQ(network, after) << p.x << "," << p.y << " " << q.x << "," << q.y;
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
