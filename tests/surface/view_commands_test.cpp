/*
 * Tests the commands that derive lines, areas and coloured faces from a triangle network, and the
 * function that cuts one triangle with a sweep line. Most tests draw triangles into a job, run a
 * command with its answers as script lines, and then read back the entities or the listing file.
 * An empty line in a script ends the pick, so answers such as the spacing must follow it.
 * SweepTriangleCrossing is called directly instead, with corners chosen to lie exactly on the
 * line.
 */
#include <gmock/gmock.h>

#include "networks.h"
#include "support/job.h"
#include "surface/network_views.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

// A plane, so interpolation inside any triangle gives this same value, however the inner corners
// were shifted.
double Slope(double east, double north) { return 50 + 0.5 * east + 0.25 * north; }

TEST(LineView, CutsOnlyThePickedNetworkEverySpacing) {
  test::Job job;
  job.Run("layer TIN\n");
  job.Draw(test::GridNetwork(3, 10, {100, 0}, Slope, 7));
  job.Run("layer 二期\n");
  // A second network in the same place but at elevation 0. If the pick by layer let it through,
  // the line count or the elevations below would be wrong.
  job.Draw(test::GridNetwork(
      3, 10, {100, 0}, [](double, double) { return 0.0; }, 8));
  job.Run("GCSanWei\nlayer TIN\n\n10\n");
  const auto lines = job.Entities(acad::EntityKind::kPolyline3d, "三维线条");
  ASSERT_EQ(lines.size(), 3);
  for (std::size_t i = 0; i < 3; ++i) {
    const PointList& v = lines[i]->vertices;
    EXPECT_EQ(v.front().y, 0);
    EXPECT_EQ(v.back().y, 30);
    for (std::size_t k = 0; k < v.size(); ++k) {
      // The network spans x from 100 to 130. The lines stand at 109.5, 119.5 and 129.5; a fourth,
      // at 139.5, would miss it.
      EXPECT_EQ(v[k].x, 109.5 + 10.0 * static_cast<double>(i));
      EXPECT_NEAR(v[k].z, Slope(v[k].x - 100, v[k].y), 1e-9);
      if (k > 0) {
        // Equal values are allowed, since neighbouring triangles can both give the point on their
        // common edge.
        EXPECT_LE(v[k - 1].y, v[k].y);
      }
    }
  }
  // A spacing wider than the network adds no line, so the three from the first run remain the only
  // ones.
  job.Run("GCSanWei\nlayer TIN\n\n40\n");
  EXPECT_EQ(job.Entities(acad::EntityKind::kPolyline3d, "三维线条").size(), 3);
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "三维线条");
}

TEST(LineView, RefusesWhatTheDrawingCannotHoldBeforeDrawingAnything) {
  // Nine million lines, under the cap, but each crosses four triangles: 72 million points.
  test::Job job;
  job.Run("layer TIN\n");
  for (const double y : {0.0, 20.0}) {
    // Each strip is split along its diagonal, so a line across it meets both triangles, with two
    // points in each. The count is 90 / 0.00001 = 9,000,000 lines, times 8 points.
    job.Draw({{{{0, y, 1}, {90, y, 2}, {90, y + 10, 3}}},
              {{{0, y, 1}, {90, y + 10, 3}, {0, y + 10, 4}}}});
  }
  const test::Outcome outcome = job.Try("GCSanWei\nlayer TIN\n\n0.00001\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.errors, HasSubstr("线条的顶点将超过 50000000 个，图形容纳不下"));
  EXPECT_THAT(job.Entities(acad::EntityKind::kPolyline3d, "三维线条"), testing::IsEmpty());
}

TEST(SweepTriangleCrossing, PassesThroughAnyCornerAndTheOppositeEdge) {
  const PointCoords from{5, -10};
  const PointCoords to{5, 20};
  const PointCoords corner{5, 0, 7};
  const PointCoords left{0, 10, 1};
  const PointCoords right{10, 10, 3};
  // The corner on the line takes each of the three places in turn. The result must not depend on
  // that: the crossing of the opposite edge, halfway between elevations 1 and 3, comes first and
  // the corner second.
  for (const TriangleCoords& t :
       {TriangleCoords{corner, left, right}, TriangleCoords{left, corner, right},
        TriangleCoords{left, right, corner}}) {
    const auto piece = SweepTriangleCrossing(t, from, to);
    ASSERT_TRUE(piece.has_value());
    EXPECT_EQ((*piece)[0], (PointCoords{5, 10, 2}));
    EXPECT_EQ((*piece)[1], corner);
  }
  // At x = 20 the line passes beside the triangle, which ends at x = 10.
  EXPECT_FALSE(SweepTriangleCrossing({corner, left, right}, {20, -10}, {20, 20}));
}

TEST(SurfaceArea, ListsTheSlopedAreaOfEachTriangleByItsPlaceInThePick) {
  test::Job job;
  job.Draw({{{{0, 0, 5}, {4, 0, 5}, {0, 3, 5}}}});
  // The polyline takes the second place in the pick. It is not listed, but it still counts, so the
  // next triangle is number 3.
  job.Drawing().ModelSpace().Add3DPoly(PointList{{0, 10}, {5, 10}, {5, 15}}, false);
  job.Draw({{{{0, 20, 0}, {10, 20, 0}, {0, 30, 10}}}});
  const std::string output = job.Run("GC_BiaoMianJi\nall\n\n");
  // The plan area is 50, but the triangle rises 10 over 10, which lengthens its height to 10 *
  // sqrt(2).
  const double steep = 100 * std::sqrt(2.0) / 2;
  EXPECT_EQ(job.Read("data/BiaoMianJiBiao.dat"), "\"第1个三角形\",6\r\n\"第3个三角形\"," +
                                                     PlainText(steep) + "\r\n\"总表面积:\"," +
                                                     PlainText(6 + steep) + "\r\n");
  EXPECT_THAT(output, HasSubstr("[Geoplanix] 表面积：" + PlainText(6 + steep) +
                                "平方绘图单位\n\n详  见：C:\\Geoplanix\\BiaoMianJiBiao.dat\n"));
  // A window that catches nothing still rewrites the listing, so no rows of the earlier run
  // survive.
  job.Run("GC_BiaoMianJi\nwindow 100,100 200,200\n\n");
  EXPECT_EQ(job.Read("data/BiaoMianJiBiao.dat"), "\"总表面积:\",0\r\n");
}

TEST(Faces, AreColouredByTheBandOfTheirMeanElevation) {
  test::Job job;
  const auto level = [](double x, double z) {
    return TriangleCoords{{{x, 0, z}, {x + 1, 0, z}, {x, 1, z}}};
  };
  job.Draw({level(0, 100), level(2, 104.9), level(4, 112.7), level(6, 106)});
  job.Run("TriNetTo3dFace\nall\n\n");
  const auto faces = job.Entities(acad::EntityKind::kFace, "三维表面");
  ASSERT_EQ(faces.size(), 4);
  // The colours fit bands of 2 above the lowest mean, 100, starting at 110: 104.9 gives 110 + 2,
  // 112.7 gives 110 + 6, and 106, exactly on a limit, goes to the upper band, 113.
  const int expected[] = {110, 112, 116, 113};
  for (std::size_t i = 0; i < faces.size(); ++i) {
    EXPECT_EQ(faces[i]->color, expected[i]) << i;
    // A face has four vertices; a triangle closes by repeating its first.
    EXPECT_EQ(faces[i]->vertices[3], faces[i]->vertices[0]);
  }
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "三维表面");
  EXPECT_EQ(job.Drawing().LayerTable().Find("三维表面")->Current().color, 111);
}

}  // namespace
}  // namespace geoplanix
