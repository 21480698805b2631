#include "tin/network_edits.h"

#include <gmock/gmock.h>

#include <random>

#include "geometry/network.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "support/ground.h"
#include "support/network_check.h"
#include "tin/division.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::IsEmpty;

constexpr double kPi = 3.141592653589793;

/// True when `p` lies inside the edge a-b, not at an end.
bool InsideEdge(const PointCoords& p, const PointCoords& a, const PointCoords& b) {
  return !EqualInPlan(p, a) && !EqualInPlan(p, b) && Orientation(a, b, p) == 0 &&
         SegmentsMeet(a, b, p, p);
}

/// True when the triangles about `p` cover all round it: it is no point of the outline.
bool Surrounded(const TinCollection& network, const PointCoords& p) {
  double angle = 0;
  for (const TriangleCoords& t : network) {
    for (int k = 0; k < 3; ++k) {
      if (EqualInPlan(t[k], p)) angle += AngleAtVertex(t[(k + 1) % 3], t[(k + 2) % 3], p);
      if (InsideEdge(p, t[k], t[(k + 1) % 3])) angle += kPi;
    }
  }
  return std::abs(angle - 2 * kPi) < 1e-9;
}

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

  PointCoords AnyVertex() { return network_[Pick()][Pick() % 3]; }

  /// Deletes the vertex at `p` as the command does, from the triangles that a pick there finds.
  void Delete(const PointCoords& p) {
    TinCollection around;
    std::vector<std::size_t> positions;
    for (std::size_t k = 0; k < network_.size(); ++k) {
      const TriangleCoords& t = network_[k];
      if (DistanceToSegment(p, t[0], t[1]) <= kPick || DistanceToSegment(p, t[1], t[2]) <= kPick ||
          DistanceToSegment(p, t[0], t[2]) <= kPick) {
        around.push_back(t);
        positions.push_back(k);
      }
    }
    const NetworkChange change = VertexDeletion(around, p);
    for (std::size_t n = change.removed.size(); n-- > 0;) {
      network_.erase(network_.begin() + static_cast<std::ptrdiff_t>(positions[change.removed[n]]));
    }
    network_.insert(network_.end(), change.added.begin(), change.added.end());
    ++deleted;
  }

  /// Makes the segment between two vertices an edge, where it runs inside the network.
  void Force() {
    const PointCoords p = AnyVertex();
    const PointCoords q = AnyVertex();
    if (!InsertBreakline(network_, p, q)) return;
    ++forced;
  }

  /// Cuts the network along the boundary, as the command does.
  void Split(const PointList& boundary) {
    std::vector<Piece> given;
    for (std::size_t k = 0; k < network_.size(); ++k) given.push_back({network_[k], 0, k});
    const Division division = DivideAlong(given, boundary);
    network_.clear();
    for (const Piece& piece : division.pieces) network_.push_back(piece.triangle);
    ++split;
  }

  /// Joins a network that does not touch this one, with the gap between them.
  void Merge(const TinCollection& other) {
    const TinCollection gap =
        GapBetween(TraceNetworkBoundary(network_), TraceNetworkBoundary(other));
    network_.insert(network_.end(), other.begin(), other.end());
    network_.insert(network_.end(), gap.begin(), gap.end());
    merged += !gap.empty();
  }

  int deleted = 0;
  int forced = 0;
  int split = 0;
  int merged = 0;

 private:
  static constexpr double kPick = 0.001;

  std::size_t Pick() {
    return std::uniform_int_distribution<std::size_t>(0, network_.size() - 1)(random_);
  }

  TinCollection network_;
  std::mt19937 random_;
};

/// How often each kind of edit came in a sequence.
struct Counts {
  int deleted = 0;
  int outline_deletions = 0;
  int forced = 0;
  int split = 0;
  int merged = 0;
};

/// From outside through a vertex and a point inside, to the middle of a grid edge (a T-junction)
/// or to a vertex.
PointList CutBoundary(Editor& editor, const PointCoords& origin, bool grid, int edit,
                      std::mt19937& random) {
  std::uniform_real_distribution<double> offset(0, 110);
  const auto at = [&](double east, double north) {
    return PointCoords{origin.x + east, origin.y + north};
  };
  const PointCoords through = editor.AnyVertex();
  const PointCoords end =
      grid ? at(10 * (1 + edit % 9) + 5, 10 * (1 + edit % 7)) : editor.AnyVertex();
  return {at(-10, offset(random)), through, at(offset(random), offset(random)), end};
}

/// Deletes `p`, which is then no corner any more, and keeps `area` up to date: it changes only
/// where `p` lay on the outline, and never grows. True when `p` lay inside.
bool ExpectDeleted(Editor& editor, const PointCoords& p, double& area) {
  const bool inner = Surrounded(editor.Network(), p);
  editor.Delete(p);
  EXPECT_FALSE(std::ranges::any_of(editor.Network(), [&](const TriangleCoords& t) {
    return std::ranges::any_of(t, [&](const PointCoords& v) { return SamePoint(v, p); });
  }));
  const double now = test::Inspect(editor.Network()).area;
  if (inner) {
    EXPECT_NEAR(now, area, area * 1e-9);
  }
  EXPECT_LE(now, area * (1 + 1e-9));
  area = now;
  return inner;
}

/// Runs 72 edits, their kinds in turn from `kinds`: i inserts, s swaps, d deletes any vertex, o
/// one of the outline, f forces an edge, c cuts along a boundary, b and e delete the vertex that
/// the last cut passed through and the one at which it ended, m merges a second network. After each
/// edit the network is still one: no overlap, no near copy of a corner, and the same area in plan,
/// but where a vertex of the outline was deleted; a deleted vertex is no corner any more.
Counts RunEdits(const PointCoords& origin, bool grid, std::string_view kinds) {
  Editor editor(grid ? TriangulatePoints(test::GridPoints(12, 10, origin))
                     : TriangulatePoints(test::RandomPoints(150, 110, 8, origin)),
                grid ? 3 : 4);
  double area = test::Inspect(editor.Network()).area;
  std::mt19937 random(grid ? 5 : 6);
  std::uniform_real_distribution<double> offset(0, 110);
  const auto at = [&](double east, double north) {
    return PointCoords{origin.x + east, origin.y + north};
  };
  PointList boundary;
  Counts counts;
  for (int edit = 0; edit < 72; ++edit) {
    SCOPED_TRACE(testing::Message()
                 << "edit " << edit << " at " << origin.x << (grid ? ", grid" : ""));
    std::optional<PointCoords> deleted;
    switch (kinds[static_cast<std::size_t>(edit) % kinds.size()]) {
      case 'i':
        editor.Insert({at(offset(random), offset(random)).x, at(0, offset(random)).y, 1});
        break;
      case 's': editor.Swap(); break;
      case 'd': deleted = editor.AnyVertex(); break;
      case 'o': {
        const PointList outline = TraceNetworkBoundary(editor.Network());
        deleted =
            outline[std::uniform_int_distribution<std::size_t>(0, outline.size() - 2)(random)];
        break;
      }
      case 'f': editor.Force(); break;
      case 'c':
        boundary = CutBoundary(editor, origin, grid, edit, random);
        editor.Split(boundary);
        ++counts.split;
        break;
      case 'b': deleted = boundary[1]; break;
      case 'e': deleted = boundary[3]; break;
      default: {
        if (counts.merged > 0) break;
        editor.Merge(TriangulatePoints(test::GridPoints(4, 10, at(130, 20))));
        area = test::Inspect(editor.Network()).area;
        EXPECT_EQ(test::Inspect(editor.Network()).outlines, 1);
        ++counts.merged;
      }
    }
    if (deleted) counts.outline_deletions += !ExpectDeleted(editor, *deleted, area);
    const test::NetworkShape shape = test::Inspect(editor.Network());
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_NEAR(shape.area, area, area * 1e-9);
    if (!shape.faults.empty()) break;
  }
  counts.deleted = editor.deleted;
  counts.forced = editor.forced;
  return counts;
}

TEST(NetworkEdits, SequencesOfEditsKeepTheNetworkWhole) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const bool grid : {false, true}) {
      const Counts counts = RunEdits(origin, grid, "isdfo");
      EXPECT_GT(counts.deleted, 20);
      EXPECT_GT(counts.outline_deletions, 10);
      EXPECT_GT(counts.forced, 3);
    }
  }
}

/// Cuts and a merge, with deletions where a cut passed and where it ended: at a T-junction on the
/// grid, which the deletion mends. (Cutting across the triangles of all but no area that swaps
/// and forcing can make of the rounded crossings along an earlier cut is left out: a crossing's
/// rounding can then put it beyond a third edge.)
TEST(NetworkEdits, SequencesOfCutsAndMergesKeepTheNetworkWhole) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const bool grid : {false, true}) {
      const Counts counts = RunEdits(origin, grid, "icbeoceim");
      EXPECT_EQ(counts.split, 16);
      EXPECT_EQ(counts.merged, 1);
      EXPECT_GT(counts.outline_deletions, 0);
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
