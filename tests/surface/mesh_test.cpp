/*
 * Runs Add3dMesh through a scripted job, whose lines answer the form, the pick (ended by an empty
 * line), the spacing and the vertical stretch in that order, and checks the mesh left in the
 * drawing.
 */
#include <gmock/gmock.h>

#include "support/job.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

constexpr const char* kPointEntities = "click OptionButton2\nclick CommandButton1\n";

TEST(MeshCommand, LaysAGridOneSpacingBeyondThePointsWithTheirElevations) {
  test::Job job;
  const PointList points = {{0, 0, 10}, {100, 0, 20}, {100, 50, 30}, {0, 50, 40}, {50, 25, 25}};
  for (const PointCoords& p : points) job.Drawing().ModelSpace().AddPoint(p);
  const std::string output =
      job.Run(std::string("Add3dMesh\n") + kPointEntities + "all\n\n10\n2\n");
  const auto meshes = job.Entities(acad::EntityKind::kPolygonMesh, "三维网格");
  ASSERT_EQ(meshes.size(), 1);
  const auto* grid = meshes[0]->As<workbench::Grid>();
  ASSERT_NE(grid, nullptr);
  // Spacing 10 over 100 by 50 needs 11 columns and 6 rows; the extra spacing makes them 12 and 7.
  // Vertices run row by row, so one is found at row * 12 + column.
  EXPECT_EQ(grid->rows, 7);
  EXPECT_EQ(grid->columns, 12);
  const PointList& v = meshes[0]->vertices;
  ASSERT_EQ(v.size(), 84);
  // Vertices on survey points take their elevations, stretched twice above the lowest, 10.
  EXPECT_EQ(v[0], (PointCoords{0, 0, 10}));
  EXPECT_EQ(v[10], (PointCoords{100, 0, 30}));
  EXPECT_EQ(v[5 * 12 + 10], (PointCoords{100, 50, 50}));
  EXPECT_EQ(v[11].x, 110);
  EXPECT_EQ(v[6 * 12].y, 60);
  for (const PointCoords& vertex : v) {
    // The highest point, 40, becomes 10 + (40 - 10) * 2 = 70, so no interpolated vertex may
    // overshoot the points.
    EXPECT_GE(vertex.z, 10);
    EXPECT_LE(vertex.z, 70);
  }
  EXPECT_THAT(output, HasSubstr("命令：内插点计算完成0%\n"));
  EXPECT_THAT(output, HasSubstr("命令：内插点计算完成100%\n"));
  EXPECT_THAT(output, HasSubstr("命令：三维网格已生成"));
}

// The script ends after the pick: a single point is refused before a spacing or stretch is needed.
TEST(MeshCommand, NeedsThreePoints) {
  test::Job job;
  job.Drawing().ModelSpace().AddPoint({0, 0, 1});
  EXPECT_THAT(job.Run(std::string("Add3dMesh\n") + kPointEntities + "all\n\n"),
              HasSubstr("2、你所选取的点的数量太少。"));
  EXPECT_TRUE(job.Entities(acad::EntityKind::kPolygonMesh).empty());
}

}  // namespace
}  // namespace geoplanix
