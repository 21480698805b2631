/*
 * Drives the contour editing commands with scripted input and reads the outcome back from the
 * drawing or the written file. Each test builds a few contours of known elevation, so the expected
 * layers, colours and heights can be worked out by hand. The tests cover sorting contours onto
 * layers, with and without locked layers, a form that stays open from one script to the next, and
 * the export of vertices.
 */
#include <gmock/gmock.h>

#include "support/job.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

class ContourEditing : public testing::Test {
 protected:
  /// A 3D contour along y = `north`, at `elevation`.
  acad::ObjectId Contour(double north, double elevation) {
    // Three vertices, so that a test can look at the middle and the last one and see that an edit
    // reaches the whole line.
    const PointList line{{0, north, elevation}, {50, north, elevation}, {100, north, elevation}};
    return job.Drawing().ModelSpace().Add3DPoly(line, false);
  }

  const workbench::Entity& At(acad::ObjectId id) { return job.Drawing().At(id); }

  test::Job job;
};

TEST_F(ContourEditing, TheCheckSortsContoursOntoTheirLayers) {
  struct Case {
    double elevation;
    const char* interval;
    const char* layer;
  };
  // An index contour is a multiple of five intervals: 102.5 / 0.5 = 205 is one, 101 / 0.5 = 202 is
  // not, and with a negative interval 110 / -2 = -55 is. A fraction of the interval does not rule
  // it out, as 100.5 at 1 shows. Elevation 0 goes to a layer of its own.
  const Case cases[] = {
      {100, "1", "计曲线"},     {105, "1", "计曲线"},   {104, "1", "等高线"},
      {100.5, "1", "计曲线"},   {101.5, "1", "等高线"}, {0, "1", "待数字化"},
      {102.5, "0.5", "计曲线"}, {101, "0.5", "等高线"}, {100.2, "0.1", "等高线"},
      {100.5, "0.1", "计曲线"}, {110, "-2", "计曲线"},
  };
  for (const Case& c : cases) {
    const acad::ObjectId contour = Contour(0, c.elevation);
    // A colour of its own makes the reset to ByLayer visible; only the contour at elevation 0
    // keeps it.
    job.Drawing().SetColor(contour, 221);
    const std::string output =
        job.Run(std::string("GC_DengGaoXianJianCha\n") + c.interval + "\nlast\n\n");
    EXPECT_EQ(At(contour).layer->Name(), c.layer) << c.elevation << " at " << c.interval;
    const bool index = std::string(c.layer) == "计曲线";
    EXPECT_EQ(At(contour).lineweight, index ? 40 : acad::kLineweightByLayer) << c.elevation;
    EXPECT_EQ(At(contour).color, c.elevation == 0 ? 221 : acad::kByLayer) << c.elevation;
    // Both sides are truth values: the notice must appear for elevation 0 and must be absent for
    // the others.
    EXPECT_EQ(
        output.find("[提醒您！] 可能未被数字化的等高线!\n共计：1  条\n已加入图层：待数字化") !=
            std::string::npos,
        c.elevation == 0);
    job.Drawing().Erase(std::array{contour});
  }
  EXPECT_EQ(job.Drawing().LayerTable().Find("计曲线")->Current().color, 210);
  EXPECT_EQ(job.Drawing().LayerTable().Find("等高线")->Current().color, 253);
  EXPECT_EQ(job.Drawing().LayerTable().Find("待数字化")->Current().color, 1);
  EXPECT_EQ(job.Try("GC_DengGaoXianJianCha\n0\n").status, 2);
}

TEST_F(ContourEditing, TheCheckRefusesOnlyALockedContourAndLeavesALockedMeshAlone) {
  acad::Layer& locked = job.Drawing().AddLayer("地形");
  const PointList grid{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 10, 4}};
  const acad::ObjectId mesh =
      job.Drawing().ModelSpace().Add3DMesh(2, 2, grid, {.layer = &locked, .color = 5});
  const acad::ObjectId free = Contour(20, 105);
  locked.SetLocked(true);
  // `all` takes in the mesh as well. It is no contour, so its locked layer neither stops the run
  // nor lets the mesh change.
  job.Run("GC_DengGaoXianJianCha\n1\nall\n\n");
  EXPECT_EQ(At(free).layer->Name(), "计曲线");
  EXPECT_EQ(At(mesh).layer->Name(), "地形");
  EXPECT_EQ(At(mesh).color, 5);

  // A contour that would move from a locked layer fails the command before anything moves.
  locked.SetLocked(false);
  const acad::ObjectId held = job.Drawing().ModelSpace().Add3DPoly(
      PointList{{0, 30, 101}, {100, 30, 101}}, false, {.layer = &locked});
  // Taken off the index layer again, where 105 would send it. Finding it still on layer 0 after
  // the failed run proves that nothing was moved before the locked contour was noticed.
  job.Drawing().SetLayer(free, job.Drawing().AddLayer("0"));
  locked.SetLocked(true);
  const test::Outcome outcome = job.Try("GC_DengGaoXianJianCha\n1\nall\n\n");
  EXPECT_THAT(outcome.errors, HasSubstr("图层“地形”已锁定")) << outcome;
  EXPECT_EQ(At(held).layer->Name(), "地形");
  EXPECT_EQ(At(free).layer->Name(), "0");
}

TEST_F(ContourEditing, TheFormWritesARunOfElevationsAndMarksEachContour) {
  const acad::ObjectId first = Contour(0, 120);
  const acad::ObjectId second = Contour(10, 125);
  job.Run("pline 0,20 100,20\n");
  // The command gives no id back, so the new polyline is taken as the last item of model space.
  const acad::ObjectId third = job.Drawing().ModelSpace().Items().back();
  job.Drawing().SetColor(second, 255);

  // Picking contours of different elevations proposes a run of them, in continuous mode.
  job.Run(
      "GC_SuZiHuaDengGaoXian\nclick OptionButton2\nclick CommandButton2\n"
      "window -1,-1 101,21\n\nclick CommandButton3\n");
  // The run climbs by 5 from 120, so the polyline drawn at 0 becomes 130, while the other two keep
  // their heights and plan positions.
  EXPECT_EQ(At(first).vertices[2].z, 120);
  EXPECT_EQ(At(second).vertices[0].z, 125);
  EXPECT_EQ(At(third).vertices[1].z, 130);
  EXPECT_EQ(At(first).vertices[1].x, 50);
  // Each writing moves the colour on: an unmarked contour gets 220, the next writing makes that
  // 221, and 255, the last colour index, turns to ByLayer.
  EXPECT_EQ(At(first).color, 220);
  EXPECT_EQ(At(second).color, acad::kByLayer);
  EXPECT_EQ(At(third).color, 220);

  // One elevation for all, written again: each mark goes one further.
  job.Run(
      "click CommandButton2\nwindow -1,-1 101,21\n\nclick OptionButton2\nTextBox1=99\n"
      "click CommandButton3\n");
  for (const acad::ObjectId contour : {first, second, third}) {
    EXPECT_EQ(At(contour).vertices[0].z, 99);
  }
  EXPECT_EQ(At(first).color, 221);

  // The form is still open, but after writing it no longer holds the contours, so another write
  // needs a new selection.
  EXPECT_THAT(job.Run("click CommandButton3\n"), HasSubstr("[提醒对话框] 没有选取等高线"));
  EXPECT_THAT(job.Run("click CommandButton2\nlast\n\nTextBox1=abc\nclick CommandButton3\n"),
              HasSubstr("[类型错误] 起高程需要输入数值!"));
  job.Run("click CommandButton1\n");
}

TEST_F(ContourEditing, TheExportWritesEveryVertexOnce) {
  Contour(0, 87.5);
  job.Run("pline 0,5 10,5 10,15 close\n");
  // A flat polyline has one elevation for all its vertices, which the export must repeat on each
  // line as z.
  job.Drawing().SetElevation(job.Drawing().ModelSpace().Items().back(), 120);
  job.Run("GC_SavePoly\nA\nvertices.dat\n");
  // Numbering runs on from one polyline to the next, and the closed one gives three lines, without
  // its first vertex again at the end.
  EXPECT_EQ(job.Read("vertices.dat"),
            "1,,0,0,87.5\r\n2,,50,0,87.5\r\n3,,100,0,87.5\r\n"
            "4,,0,5,120\r\n5,,10,5,120\r\n6,,10,15,120\r\n");
  EXPECT_THAT(job.Run("GC_SavePoly\n\nwindow 200,200 300,300\n\n"),
              HasSubstr("[结束] 你已选取 0 条等高线,不能提取数据"));
}

}  // namespace
}  // namespace geoplanix
