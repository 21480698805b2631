// Pictures of what a surveyor looks at, to be seen when GEOPLANIX_SCREENSHOTS names a folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "support/ground.h"
#include "support/job.h"
#include "surface/networks.h"
#include "window_job.h"

namespace geoplanix::test {
namespace {

using testing::Not;

constexpr int kSide = 24;
constexpr double kSpacing = 10;

/// Calls `visit` with the four corners of each cell of the grid, counter-clockwise.
template <class Visit>
void ForEachCell(const PointList& grid, const Visit& visit) {
  const auto at = [&](int row, int column) { return grid[row * kSide + column]; };
  for (int row = 0; row + 1 < kSide; ++row) {
    for (int column = 0; column + 1 < kSide; ++column) {
      visit(at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column));
    }
  }
}

/// A network of triangles over the hills, on layer "三角网", with rings of smoothed contours and
/// elevation labels.
void DrawTerrain(WindowJob& job, const PointCoords& origin) {
  workbench::Drawing& drawing = job.Drawing();
  acad::Block& space = drawing.ModelSpace();
  const PointList grid = GridPoints(kSide, kSpacing, origin);
  drawing.AddLayer("三角网").SetColor(8);
  drawing.SetActiveLayer(drawing.AddLayer("三角网"));
  ForEachCell(grid, [&](const auto& a, const auto& b, const auto& c, const auto& d) {
    space.Add3DPoly(std::array{a, b, c}, true);
    space.Add3DPoly(std::array{a, c, d}, true);
  });
  drawing.AddLayer("等高线").SetColor(2);
  drawing.SetActiveLayer(drawing.AddLayer("等高线"));
  const PointCoords centre{origin.x + 115, origin.y + 115};
  for (int ring = 1; ring <= 5; ++ring) {
    PointList line;
    for (int i = 0; i < 12; ++i) {
      const double angle = i * std::numbers::pi / 6;
      const double radius = ring * 18 * (1 + 0.15 * std::sin(3 * angle));
      line.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle),
                      120.0 - ring * 4});
    }
    const acad::ObjectId contour =
        space.Add3DPoly(line, true, {.lineweight = ring % 5 == 0 ? 50 : 18});
    drawing.FitQuadraticSpline(contour);
    space.AddText(std::to_string(120 - ring * 4), {centre.x + ring * 18, centre.y}, 2.5,
                  std::numbers::pi / 2);
  }
  space.AddText("某某工地 地形图", {origin.x + 10, origin.y + 235}, 6);
  drawing.SetVariable("pdmode", 35);
  drawing.SetVariable("pdsize", 1.5);
  for (int i = 0; i < kSide * kSide; i += 37) space.AddPoint(grid[i]);
}

TEST(Pictures, TerrainWithContours) {
  WindowJob job;
  DrawTerrain(job, kSurveyOrigin);
  job.ZoomExtents();
  WindowJob::Keep(job.Window(), "terrain-contours");
  EXPECT_FALSE(job.Picture().isNull());
}

TEST(Pictures, FacesSeenFromTheSouthWest) {
  WindowJob job;
  workbench::Drawing& drawing = job.Drawing();
  const PointList grid = GridPoints(kSide, kSpacing, kSurveyOrigin);
  drawing.AddLayer("三维表面").SetColor(3);
  drawing.SetActiveLayer(drawing.AddLayer("三维表面"));
  ForEachCell(grid, [&](const auto& a, const auto& b, const auto& c, const auto& d) {
    drawing.ModelSpace().Add3DFace({a, b, c, d});
  });
  job.Type("vpoint -1,-1,0.6");
  job.Canvas().RepaintNow();
  WindowJob::Keep(job.Window(), "faces-3d");
  EXPECT_FALSE(job.Picture().isNull());
}

/// Answers the questions of a command that the window asks, one line each.
void Answer(WindowJob& job, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) {
    job.When([&job] { return job.Window().IsAsking(); }, [&job, line] { job.Type(line); });
  }
}

// The ground as surveyed, a sloping platform built on it, and the pieces of cut and fill between
// them, with the two surveys turned off after the command.
TEST(Pictures, CutAndFill) {
  WindowJob job;
  workbench::Drawing& drawing = job.Drawing();
  job.Type("layer 原地面");
  for (const TriangleCoords& t : GridNetwork(12, 10, kSurveyOrigin, HillElevation, 4)) {
    drawing.ModelSpace().Add3DPoly(t, true);
  }
  job.Type("layer 设计面");
  const auto platform = [](double east, double north) { return 106 + 0.04 * east - 0.02 * north; };
  for (const TriangleCoords& t : GridNetwork(6, 20, kSurveyOrigin, platform, 5)) {
    drawing.ModelSpace().Add3DPoly(t, true);
  }
  job.ZoomExtents();
  job.Then([&] { job.Type("GC_DTM_TiJi"); });
  Answer(job, {"1", "layer 原地面", "", "", "layer 设计面", ""});
  ASSERT_TRUE(job.Go());
  const std::string said = job.Window().Commands().Text().toStdString();
  EXPECT_THAT(said, testing::HasSubstr("挖方量"));
  EXPECT_THAT(said, Not(testing::HasSubstr("填方量：0\n")));
  drawing.AddLayer("原地面").SetOn(false);
  drawing.AddLayer("设计面").SetOn(false);
  job.ZoomExtents();
  job.Canvas().RepaintNow();
  WindowJob::Keep(job.Window(), "cut-and-fill");
}

// The solid of the ground above its base, as the command leaves it, seen from the south-west.
TEST(Pictures, SolidOfTheGround) {
  WindowJob job;
  job.Type("layer 三角网");
  for (const TriangleCoords& t : GridNetwork(12, 10, kSurveyOrigin, HillElevation, 13)) {
    job.Drawing().ModelSpace().Add3DPoly(t, true);
  }
  job.ZoomExtents();
  job.Then([&] { job.Type("ExtruedTriToSolid"); });
  Answer(job, {"all", ""});
  ASSERT_TRUE(job.Go());
  job.Type("vpoint -1,-1,0.8");
  job.Canvas().RepaintNow();
  WindowJob::Keep(job.Window(), "solid");
  EXPECT_FALSE(job.Picture().isNull());
}

// The README's picture: the drawing of the example job, as `scripts/run` leaves it in out/, opened
// in the window as a surveyor opens it. The README tells how to make it again.
TEST(Pictures, TheExampleSite) {
  const std::filesystem::path examples = GEOPLANIX_SOURCE_DIR "/examples/site";
  Job console;
  for (const auto& file : std::filesystem::directory_iterator(examples)) {
    if (file.path().extension() == ".dat") std::filesystem::copy(file.path(), console.Path(""));
  }
  std::ostringstream job;
  job << std::ifstream(examples / "job.txt").rdbuf();
  console.Run(job.str());
  const std::size_t drawn = console.Drawing().ModelSpace().Items().size();

  WindowJob window;
  std::filesystem::create_directory(window.Path("out"));
  std::filesystem::copy(console.Path("site.dxf"), window.Path("out/site.dxf"));
  window.Window().resize(1600, 900);
  window.Type("open out/site.dxf");
  ASSERT_TRUE(window.Go());
  EXPECT_EQ(window.Drawing().ModelSpace().Items().size(), drawn);
  // Every entity of the job is one that the window shows.
  EXPECT_THAT(window.Window().Commands().Text().toStdString(), Not(testing::HasSubstr("不能显示")));
  window.Canvas().RepaintNow();
  WindowJob::Keep(window.Window(), "example-site");
  EXPECT_FALSE(window.Picture().isNull());
}

}  // namespace
}  // namespace geoplanix::test
