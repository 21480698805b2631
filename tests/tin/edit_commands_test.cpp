/*
 * Drives the drawing commands from typed scripts and judges them by what they leave in the
 * drawing. A test fills a fresh job with triangles, passes a script to Run in which an answer
 * takes one line and an empty line stands for Enter, and then reads the triangles back. Where a
 * whole network is at stake, test::Inspect checks it for faults, the number of outlines and the
 * area in plan, so a hole or an overlap shows without fixing the exact triangles. Tests that loop
 * over test::kOrigins repeat the same shape elsewhere, since results must not depend on how large
 * the coordinates are.
 */
#include <gmock/gmock.h>

#include "geometry/intersections.h"
#include "geometry/network.h"
#include "support/ground.h"
#include "support/job.h"
#include "support/network_check.h"
#include "tin/drawn_triangles.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// The diagonal runs from (10, 0) to (0, 10) and the area is 100. The four corners have four
// different elevations, so a mixed-up corner shows in a comparison.
const TinCollection kSquare{{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}},
                            {{{10, 0, 2}, {10, 10, 4}, {0, 10, 3}}}};

TEST(ChangeDiagonal, SwapsPickedPairsUntilSomethingElseIsPicked) {
  test::Job job;
  job.Draw(kSquare);
  job.Draw({{{{20, 0}, {30, 0}, {20, 10}}}});
  // Three rounds. (5, 5) lies on the shared diagonal, so picking it twice takes both halves of the
  // square, which are swapped. After that (10, 0) is a corner of one triangle only; with the one
  // at (20, 0) it makes a pair without a common edge, hence the first message. The last round
  // picks a single triangle at (5, 0), which ends the command with the second message.
  const std::string output = job.Run("ChangeDiagonal\n5,5\n5,5\n\n20,0\n10,0\n\n5,0\n\n");
  // The square now has the diagonal from (0, 0) to (10, 10), drawn in colour 200.
  const auto has = [](const TriangleCoords& t, const PointCoords& p) {
    return std::ranges::find(t, p) != t.end();
  };
  EXPECT_EQ(std::ranges::count_if(job.Triangles(),
                                  [&](const TriangleCoords& t) {
                                    // The elevations are part of the match: swapping must carry 1
                                    // and 4 along with the ends of the new diagonal.
                                    return has(t, {0, 0, 1}) && has(t, {10, 10, 4});
                                  }),
            2);
  EXPECT_THAT(output, HasSubstr("[Geoplanix] 所选的两个三角形不能构成全凸的四边形"));
  EXPECT_THAT(output, HasSubstr("\n命令：你选取的不是两个三角形，无法交换对角线重构三角形!\n"));
  // Swapping replaces two triangles by two, and the refused rounds must neither erase nor add one.
  EXPECT_EQ(job.Triangles().size(), 3u);
}

TEST(InsPointExtend, SplitsTheContainingTriangleAndLeavesOtherNetworksAlone) {
  test::Job job;
  const TinCollection network =
      TriangulatePoints(test::RandomPoints(80, 60, 5, test::kSurveyOrigin));
  job.Run("layer 地形\n");
  // Half of them edited by hand before.
  for (std::size_t k = 0; k < network.size(); ++k) {
    // Colour 256 is by-layer and 200 is a colour of the triangle's own, so the two alternate and
    // the check of the colours below has something to find.
    job.Drawing().ModelSpace().Add3DPoly(network[k], true, {.color = k % 2 == 0 ? 200 : 256});
  }
  job.Run("layer 其他\n");
  const TinCollection far{{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}}};
  job.Drawing().ModelSpace().Add3DPoly(far[0], true, {.color = 200});
  const PointCoords p{test::kSurveyOrigin.x + 30.25, test::kSurveyOrigin.y + 29.75, 0};
  // The active layer is still 其他 here, yet the result has to land on 地形, where the containing
  // triangle lies. The elevation is typed at a prompt of its own: the point goes in with 0 and
  // must come out as a vertex at 104.5.
  job.Run("InsPointExtend\n1\n" + test::Typed(p) + "\n104.5\n");
  const TinCollection after = job.Triangles("地形");
  // One triangle gives way to three, hence two more.
  EXPECT_EQ(after.size(), network.size() + 2);
  EXPECT_THAT(test::Inspect(after).faults, IsEmpty());
  EXPECT_NEAR(test::Inspect(after).area, test::Inspect(network).area, 1e-6);
  EXPECT_THAT(test::MissingVertices(after, {{p.x, p.y, 104.5}}), IsEmpty());
  EXPECT_EQ(job.Triangles("其他"), far);
  // Its own layer is drawn again with colour by layer; the other keeps its colour.
  for (const workbench::Entity* entity : job.Entities(acad::EntityKind::kPolyline3d, "地形")) {
    EXPECT_EQ(entity->color, acad::kByLayer);
  }
  EXPECT_EQ(job.Entities(acad::EntityKind::kPolyline3d, "其他")[0]->color, 200);
  EXPECT_EQ(job.Entities(acad::EntityKind::kBlockReference).size(), 1u);

  // An empty selection must be reported, not treated as a point.
  EXPECT_THAT(job.Run("InsPointExtend\n2\n\n"), HasSubstr("命令: 你没有选择点! "));
}

TEST(TriNetBoundary, DrawsTheOutlineOnItsLayer) {
  test::Job job;
  job.Draw(kSquare);
  // The plain polyline is caught by "all" as well; it must not disturb the outline of the
  // triangles.
  job.Run("pline 0,0 3,3\nTriNetBoundary\nall\n\n");
  const auto outlines = job.Entities(acad::EntityKind::kPolyline3d, "边界");
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "边界");
  // Three vertices, but not closed: such a polyline must not pass for a triangle.
  const PointList open{{0, 0, 0}, {3, 3, 0}, {1, 0, 0}};
  job.Drawing().ModelSpace().Add3DPoly(open, false);
  // A window takes only what lies wholly inside it. The triangles of the square and its outline
  // reach to 10, so just the two open lines are selected.
  EXPECT_THAT(job.Try("TriNetBoundary\nwindow -1,-1 4,4\n\n").errors, HasSubstr("没有三角形"));
}

TEST(TriNetBoundary, WalksOnWhereANetworkReadFromAFileMeetsOneStillDrawn) {
  const TinCollection network =
      TriangulatePoints(test::RandomPoints(150, 100, 21, test::kSurveyOrigin));
  const double middle = test::kSurveyOrigin.x + 50;
  TinCollection west;
  TinCollection east;
  // Sorting by centroid keeps triangles whole, so the seam is a zigzag of edges, not a straight
  // cut at the middle.
  for (const TriangleCoords& t : network) (Centroid(t).x < middle ? west : east).push_back(t);
  test::Job writer;
  writer.Draw(east);
  writer.Run("GC_Save3Dpoly\nall\n\neast.sjw\n");
  test::Job job;
  job.Draw(west);
  job.Write("east.sjw", writer.Read("east.sjw"));
  job.Run("GC_Read3Dpoly\neast.sjw\n");
  // The file keeps 15 digits: the corners along the seam are near copies.
  const TinCollection read = job.Triangles();
  ASSERT_EQ(read.size(), network.size());
  // Guards the premise: if the file gave back the very same numbers, the seam would match exactly
  // and the test would show nothing about near copies.
  ASSERT_NE(TinCollection(read.begin() + static_cast<std::ptrdiff_t>(west.size()), read.end()),
            east);
  job.Run("TriNetBoundary\nall\n\n");
  const auto outlines = job.Entities(acad::EntityKind::kPolyline3d, "边界");
  // Seam corners that were not matched within the tolerance would leave the seam open, and the
  // walk could turn along it instead of going round both halves.
  ASSERT_EQ(outlines.size(), 1u);
  PointList expected = TraceNetworkBoundary(network);
  // The trace repeats its start as its last point, while the drawn outline holds that vertex once.
  expected.pop_back();
  const PointList& outline = outlines[0]->vertices;
  ASSERT_EQ(outline.size(), expected.size());
  for (std::size_t k = 0; k < outline.size(); ++k) EXPECT_TRUE(SamePoint(outline[k], expected[k]));
}

TEST(AddTrianle, DrawsTrianglesUntilEnterAndPutsSnappingBack) {
  test::Job job;
  // The fourth point, (7, 7), begins a second triangle that Enter abandons, so only the first may
  // be drawn.
  job.Run("AddTrianle\n0,0,1\n10,0,2\n5,5,3\n7,7\n\n");
  EXPECT_EQ(job.Triangles(), (TinCollection{{{{0, 0, 1}, {10, 0, 2}, {5, 5, 3}}}}));
  // OSMODE holds the running object snaps as bits; 0 means that none is on after the command.
  EXPECT_EQ(job.Drawing().GetVariable("OSMODE"), 0);
}

}  // namespace
}  // namespace geoplanix

namespace geoplanix {
namespace {

TEST(DelPointInTrangleNet, TakesAnInnerVertexOutAndTilesTheHole) {
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    const TinCollection network = TriangulatePoints(test::GridPoints(6, 10, origin));
    job.Draw(network);
    const PointCoords p{origin.x + 20, origin.y + 30};
    job.Run("DelPointInTrangleNet\n2\n" + test::Typed(p) + "\n");
    const TinCollection after = job.Triangles();
    // A vertex inside with n triangles about it leaves a hole of n corners, which n - 2 triangles
    // fill: two fewer whatever n is.
    EXPECT_EQ(after.size(), network.size() - 2);
    const test::NetworkShape shape = test::Inspect(after);
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_EQ(shape.outlines, 1);
    // Six points a side at a spacing of 10 span 50 x 50.
    EXPECT_NEAR(shape.area, 2500, 1e-6);
    // Being listed as missing is the wanted outcome here: the deleted vertex must be gone.
    EXPECT_EQ(test::MissingVertices(after, {p}).size(), 1u);
  }
}

// Compares in plan only, so a corner is found whatever its elevation.
bool HasCorner(const TinCollection& network, const PointCoords& p) {
  return std::ranges::any_of(network, [&](const TriangleCoords& t) {
    return std::ranges::any_of(t, [&](const PointCoords& v) { return EqualInPlan(v, p); });
  });
}

/// A grid of 2 x 2 squares with a centre point in the south-west one.
constexpr std::string_view kGrid =
    "1,,0,0,10\n2,,10,0,11\n3,,20,0,12\n4,,0,10,13\n5,,10,10,14\n6,,20,10,15\n"
    "7,,0,20,16\n8,,10,20,17\n9,,20,20,18\n10,,5,5,12.5\n";

TEST(DelPointInTrangleNet, TakesOutAVertexThatEndsASplitOnAnotherTrianglesEdge) {
  test::Job job;
  job.Write("grid.dat", std::string(kGrid));
  job.Run("ExtendTriangleByFile\ngrid.dat\n2\n");
  // The split ends on the edge (5, 5)-(10, 10): a T-junction, as its own rules leave it.
  job.Run("pline -2,7 7.5,7.5\nDivisionTriangleNet\nlast\n\n");
  // A T-junction does not count as a fault, so the start is sound and any fault found later comes
  // from the deletion.
  EXPECT_THAT(test::Inspect(job.Triangles()).faults, IsEmpty());
  job.Run("DelPointInTrangleNet\n2\n7.5,7.5\n");
  const TinCollection after = job.Triangles();
  const test::NetworkShape shape = test::Inspect(after);
  EXPECT_THAT(shape.faults, IsEmpty());
  EXPECT_EQ(shape.outlines, 1);
  // The full 20 x 20 again: the triangles on both sides of the split edge must be filled without a
  // gap.
  EXPECT_NEAR(shape.area, 400, 1e-9);
  EXPECT_FALSE(HasCorner(after, {7.5, 7.5}));
}

TEST(DelPointInTrangleNet, TakesOutAVertexOnTheOutlineWithAllItsFans) {
  // Two triangles that touch only at (5, 5): two fans of two corners each, which go.
  test::Job touching;
  touching.Run("AddTrianle\n0,0,1\n10,0,1\n5,5,1\n5,5,1\n0,10,1\n10,10,1\n\n");
  touching.Run("DelPointInTrangleNet\n2\n5,5\n");
  EXPECT_THAT(touching.Triangles(), IsEmpty());

  // On a 3 x 3 grid: a corner takes its cap with it, a vertex on a straight side none.
  const struct {
    PointCoords p;
    // The full grid has an area of 400. Without the corner (0, 0), the rest of its square is the
    // triangle (10, 0), (10, 10), (0, 10), so 50 is lost whichever way the diagonal ran. The
    // neighbours of (10, 0) are (0, 0) and (20, 0), in line with it, so the outline stays as it
    // was and nothing is lost.
    double area;
  } cases[] = {{{0, 0}, 350}, {{20, 20}, 350}, {{10, 0}, 400}, {{20, 10}, 400}};
  for (const PointCoords& origin : test::kOrigins) {
    for (const auto& [p, area] : cases) {
      test::Job job;
      job.Draw(TriangulatePoints(test::GridPoints(3, 10, origin)));
      const PointCoords at{origin.x + p.x, origin.y + p.y};
      job.Run("DelPointInTrangleNet\n2\n" + test::Typed(at) + "\n");
      const TinCollection after = job.Triangles();
      const test::NetworkShape shape = test::Inspect(after);
      SCOPED_TRACE(test::Typed(at));
      EXPECT_THAT(shape.faults, IsEmpty());
      EXPECT_EQ(shape.outlines, 1);
      EXPECT_NEAR(shape.area, area, 1e-6);
      EXPECT_FALSE(HasCorner(after, at));
    }
  }
}

TEST(DelPointInTrangleNet, RebuildsTheTwoTrianglesOfAnEdgeFromTheirFourCorners) {
  test::Job job;
  job.Draw(kSquare);
  // (5, 5) is no vertex but lies on the diagonal, so the pick finds both triangles. Their four
  // corners are triangulated anew; which diagonal results is left open.
  job.Run("DelPointInTrangleNet\n2\n5,5\n");
  const TinCollection after = job.Triangles();
  EXPECT_EQ(after.size(), 2u);
  EXPECT_THAT(test::Inspect(after).faults, IsEmpty());
  EXPECT_NEAR(test::Inspect(after).area, 100, 1e-9);
}

TEST(DelPointInTrangleNet, MakesItsSelectionSetOnlyOnceTheWayIsChosen) {
  test::Job job;
  job.Draw(TriangulatePoints(test::GridPoints(3, 10, {})));
  // Named selection sets stay in the drawing until deleted, and adding one under a name in use
  // fails. Cancelling at the first prompt must therefore leave none behind.
  job.Run("DelPointInTrangleNet\nesc\n");
  EXPECT_THAT(job.Drawing().SelectionSets(), IsEmpty());
}

TEST(DelPointInTrangleNet, FillsANonConvexHoleExactly) {
  // A star about the origin: its inner corners make the hole non-convex.
  PointList ring;
  for (int k = 0; k < 10; ++k) {
    // Even k gives a tip at radius 10, odd k a notch at radius 3, in steps of 36 degrees.
    const double r = k % 2 == 0 ? 10 : 3;
    const double a = k * 3.141592653589793 / 5;
    ring.push_back({r * std::cos(a), r * std::sin(a), 5});
  }
  TinCollection fan;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    // The modulo closes the fan: the tenth triangle joins ring[9] to ring[0].
    fan.push_back({{{0, 0, 9}, ring[k], ring[(k + 1) % ring.size()]}});
  }
  test::Job job;
  job.Draw(fan);
  job.Drawing().ModelSpace().AddPoint({0, 0, 9});
  // Answer 1 leads to a form, whose clicks are scripted, and then to picking point objects; that
  // is why a point is drawn at the centre first.
  job.Run("DelPointInTrangleNet\n1\nclick OptionButton2\nclick CommandButton1\n0,0\n\n");
  const TinCollection after = job.Triangles();
  // Ten corners remain about the hole, which takes 10 - 2 triangles.
  EXPECT_EQ(after.size(), 8u);
  EXPECT_THAT(test::Inspect(after).faults, IsEmpty());
  // The star covers about 88.2, while the pentagon round its tips covers about 237.8, so filling
  // across the notches would fail here.
  EXPECT_NEAR(test::Inspect(after).area, test::Inspect(fan).area, 1e-9);
  // The picked point object has to go together with the vertex.
  EXPECT_THAT(job.Entities(acad::EntityKind::kPoint), IsEmpty());
}

}  // namespace
}  // namespace geoplanix

namespace geoplanix {
namespace {

// True when two corners of one triangle match the ends, in plan and in either order. With p equal
// to q only one corner can match, so the answer is false.
bool HasEdge(const TinCollection& network, const PointCoords& p, const PointCoords& q) {
  return std::ranges::any_of(network, [&](const TriangleCoords& t) {
    return std::ranges::count_if(t, [&](const PointCoords& v) {
             return EqualInPlan(v, p) || EqualInPlan(v, q);
           }) == 2;
  });
}

/// The network of random points that a job has drawn.
struct DrawnSite {
  // Draws the network into the job as a side effect, so the tests need only unpack the two
  // members.
  DrawnSite(test::Job& job, std::size_t count, unsigned seed, const PointCoords& origin)
      : points(test::RandomPoints(count, 100, seed, origin)), network(TriangulatePoints(points)) {
    job.Draw(network);
  }
  // Must stay declared before the network: members are initialised in the order of declaration,
  // and the network is built from these points.
  PointList points;
  TinCollection network;
};

TEST(YuSuTriangle, MakesTerrainLinesEdgesAndKeepsThoseThatCannotBe) {
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    const auto [points, network] = DrawnSite(job, 200, 12, origin);
    // Across the site from one far vertex to another, and back to a third.
    const PointList line{points[3], points[17], points[40]};
    const std::string output = job.Run(test::Pline(line) + "YuSuTriangle\nlast\n\n");
    const TinCollection after = job.Triangles();
    const test::NetworkShape shape = test::Inspect(after);
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_EQ(shape.outlines, 1);
    EXPECT_NEAR(shape.area, test::Inspect(network).area, 1e-6);
    // Edges are forced by swapping diagonals, which replaces two triangles by two, so the count
    // cannot change.
    EXPECT_EQ(after.size(), network.size());
    EXPECT_TRUE(HasEdge(after, line[0], line[1]) && HasEdge(after, line[1], line[2]));
    // A line whose segments have all become edges is erased; the output is printed if it is still
    // there.
    EXPECT_TRUE(job.Entities(acad::EntityKind::kLightweightPolyline).empty()) << output;

    // An end inside a triangle is no vertex: the line stays, and says so.
    const PointCoords inside = Centroid(after[5]);
    const std::string kept = job.Run(test::Pline({points[3], inside}) + "YuSuTriangle\nlast\n\n");
    EXPECT_THAT(kept, HasSubstr("未能全部成为三角网的边"));
    // Only the second line is left, the first having been erased above.
    EXPECT_EQ(job.Entities(acad::EntityKind::kLightweightPolyline).size(), 1u);
    // The network must be whole even after a line that failed.
    EXPECT_THAT(test::Inspect(job.Triangles()).faults, IsEmpty());
  }
}

TEST(YuSuTriangle, DrawsEveryCrossedTriangleAgainFromTheLastToTheFirst) {
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    const auto [points, network] = DrawnSite(job, 120, 13, origin);
    const PointCoords& p = points[2];
    const PointCoords& q = points[9];
    // Counted on the network before the command, which leaves no triangle crossed by the segment.
    const auto crossed = std::ranges::count_if(network, [&](const TriangleCoords& t) {
      return SegmentTriangleCrossings(p, q, t).size() == 2;
    });
    // With too few crossed triangles the order of the two sides would say little.
    ASSERT_GT(crossed, 3);
    job.Run(test::Pline({p, q}) + "YuSuTriangle\nlast\n\n");
    // The list is the right side and then the left, so the left is drawn first.
    std::vector<double> sides;
    for (const workbench::Entity* entity : job.Entities(acad::EntityKind::kPolyline3d)) {
      // Triangles drawn again carry the edited colour; the others were not touched by the line.
      if (entity->color != kEditedColor) continue;
      const PointCoords c =
          Centroid({entity->vertices[0], entity->vertices[1], entity->vertices[2]});
      // Positive to the left of the way from p to q, negative to the right. For p (0, 0), q (10,
      // 0) and a centroid at (5, 2) it is 2 * 10 - 0 * 5 = 20: left.
      sides.push_back((c.y - p.y) * (q.x - p.x) - (q.y - p.y) * (c.x - p.x));
    }
    EXPECT_EQ(std::ssize(sides), crossed);
    const auto right = std::ranges::find_if(sides, [](double side) { return side < 0; });
    // The first triangle on the right may not open the list, so at least one on the left precedes
    // it; the checks below ask that one exists and that only right ones follow.
    EXPECT_NE(right, sides.begin());
    EXPECT_NE(right, sides.end());
    EXPECT_TRUE(std::all_of(right, sides.end(), [](double side) { return side < 0; }));
    EXPECT_TRUE(HasEdge(job.Triangles(), p, q));
  }
}

}  // namespace
}  // namespace geoplanix

namespace geoplanix {
namespace {

TEST(CoalitionTriangleNet, FillsTheGapBetweenTwoNetworksWithTheirOutlinePointsOnly) {
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    const PointList west = test::GridPoints(5, 10, origin);
    const PointList east = test::GridPoints(5, 10, {origin.x + 60, origin.y});
    job.Run("layer 甲\n");
    job.Draw(TriangulatePoints(west));
    job.Run("layer 乙\n");
    job.Draw(TriangulatePoints(east));
    // Layer 0 is made active so that a result drawn on the active layer would be noticed.
    job.Run("layer 0\nCoalitionTriangleNet\nall\n\n");
    const TinCollection merged = job.Triangles("乙");
    // Nothing may remain on 甲 or be left on layer 0: both networks and the gap are on 乙.
    EXPECT_EQ(job.Triangles().size(), merged.size());
    const test::NetworkShape shape = test::Inspect(merged);
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_EQ(shape.outlines, 1);
    // The networks span 0 to 40 and 60 to 100 in x, so with the gap of 20 the whole is 100 wide
    // and 40 high.
    EXPECT_NEAR(shape.area, 100.0 * 40, 1e-6);
    PointList all = west;
    all.insert(all.end(), east.begin(), east.end());
    // Every corner is a vertex of one of the two networks, with its elevation.
    for (const TriangleCoords& t : merged) {
      for (const PointCoords& v : t) {
        // The whole point is compared, elevation included, so an interpolated or added point in
        // the gap would fail.
        EXPECT_NE(std::ranges::find(all, v), all.end());
      }
    }
  }
  // One network, half of it edited by hand on a layer of its own, comes back on one layer.
  test::Job one;
  const TinCollection grid = TriangulatePoints(test::GridPoints(3, 10));
  one.Run("layer 甲\n");
  for (std::size_t k = 0; k < 4; ++k)
    one.Drawing().ModelSpace().Add3DPoly(grid[k], true, {.color = 200});
  one.Run("layer 乙\n");
  one.Draw(TinCollection(grid.begin() + 4, grid.end()));
  // There is no second network to join, which is reported, but the triangles are still gathered on
  // 乙 and lose their own colour. A grid of 2 x 2 squares has 8 of them, 4 drawn on either layer.
  EXPECT_THAT(one.Run("CoalitionTriangleNet\nall\n\n"), HasSubstr("无法进行合并"));
  EXPECT_EQ(one.Triangles("乙").size(), 8u);
  for (const workbench::Entity* entity : one.Entities(acad::EntityKind::kPolyline3d)) {
    EXPECT_EQ(entity->color, acad::kByLayer);
  }
}

}  // namespace
}  // namespace geoplanix
