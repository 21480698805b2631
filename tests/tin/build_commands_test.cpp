/*
 * Runs the two commands that build a network, one from a data file and one from points picked in
 * the drawing, by feeding them scripted answers. Good input must draw exactly what the
 * triangulation gives for the same points. Bad input must be reported and leave no triangles
 * behind.
 */
#include <gmock/gmock.h>

#include "support/ground.h"
#include "support/job.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

TEST(ExtendTriangleByFile, DrawsTheGrownNetworkInOrderWhetherShownOrNot) {
  for (const PointCoords& origin : test::kOrigins) {
    const PointList points = test::RandomPoints(400, 300, 11, origin);
    // The last answer must not change the triangles or the report; the empty one is a bare Enter.
    for (const std::string answer : {"2", "1", ""}) {
      test::Job job;
      job.WritePoints("survey.dat", points);
      const std::string output = job.Run("ExtendTriangleByFile\nsurvey.dat\n" + answer + "\n");
      const TinCollection expected = TriangulatePoints(points);
      EXPECT_EQ(job.Triangles(), expected);
      // The expected text stops before the last digit of the seconds, so a run of up to nine
      // seconds still matches.
      EXPECT_THAT(output, HasSubstr("\n命令：计算中.......,请等待。\n用点400个，共生成" +
                                    std::to_string(expected.size()) + "个三角形；耗时:00:00:0"));
    }
  }
}

TEST(ExtendTriangleByFile, StopsAtTwoBlanksNotAtZeroOrEmptyNamesAndNeedsThreePoints) {
  test::Job job;
  // The blank line is skipped, but the name of two blanks ends the list. Point 3 behind it is not
  // read, which leaves two points.
  job.Write("few.dat", "1,,0,0,5\r\n\r\n2,,10,0,6\r\n\"  \",,20,20,0\r\n3,,0,10,7\r\n");
  EXPECT_THAT(job.Run("ExtendTriangleByFile\nfew.dat\n"),
              HasSubstr("[错误] 少于三点不能生成三角形"));
  EXPECT_THAT(job.Triangles(), IsEmpty());

  // The names 0 and nothing are still points, and the missing elevation of the third is read as 0.
  // The record at (20, 20) ends the list and adds no corner.
  job.Write("three.dat", "0,,0,0,5\r\n,,10,0,6\r\n3,,0,10,\r\n\"  \",,20,20,0\r\n");
  job.Run("ExtendTriangleByFile\nthree.dat\n2\n");
  EXPECT_EQ(job.Triangles(), (TinCollection{{{{0, 0, 5}, {10, 0, 6}, {0, 10, 0}}}}));
}

TEST(ExtendTriangleByFile, ABadRecordFailsWithItsLineBeforeAnythingIsDrawn) {
  // The first case has a letter O in 1O. In the coordinate cases 1.2e154 squared still fits a
  // double, but the distance of 2.4e154 between two such points does not when squared.
  const struct {
    const char* bytes;
    const char* error;
  } cases[] = {
      {"1,,0,0,5\r\n2,,10,0,6\r\n3,,0,1O,7\r\n4,,9,9,9\r\n", "bad.dat:3: Y坐标不是数值"},
      {"1,,0,0,abc\r\n2,,10,0,6\r\n3,,0,10,7\r\n", "bad.dat:1: 高程不是数值"},
      {"1,,0,0\r\n2,,10,0,6\r\n3,,0,10,7\r\n4,,5,5,5\r\n", "bad.dat:1: 每个点应有五项"},
      {"1,,0,0,1\r\n2,,10,0,6\r\n3,,0,10", "bad.dat:3: 数据不完整"},
      // Beyond what the kernel computes exactly, where the grid of points once overflowed.
      {"1,,1.2e154,0,1\r\n2,,-1.2e154,0,2\r\n3,,0,1.2e154,3\r\n4,,10,10,4\r\n",
       "bad.dat:1: X坐标超出可以计算的范围"},
      {"1,,0,0,1\r\n2,,10,0,6\r\n3,,0,1e308,7\r\n", "bad.dat:3: Y坐标超出可以计算的范围"},
  };
  for (const auto& [bytes, error] : cases) {
    // A new job for each case, so that no triangles from an earlier one can be found.
    test::Job job;
    job.Write("bad.dat", bytes);
    const test::Outcome outcome = job.Try("ExtendTriangleByFile\nbad.dat\n2\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, HasSubstr(error));
    EXPECT_THAT(job.Triangles(), IsEmpty());
  }
  test::Job job;
  // An empty file name cancels the command, which is no error.
  EXPECT_EQ(job.Try("ExtendTriangleByFile\n\n").status, 0);
}

TEST(ExtendTriangleOnScreen, TakesTheFramedPointsOfTheChosenKind) {
  test::Job job;
  const PointList points = test::RandomPoints(50, 100, 3);
  for (const PointCoords& p : points) job.Drawing().ModelSpace().AddPoint(p);
  // Lies outside the window from -1 to 101, so the network equals that of the 50 points only if
  // this one is left out.
  job.Drawing().ModelSpace().AddPoint({500, 500, 1});
  const std::string pick = "ExtendTriangleOnScreen\nclick OptionButton2\nclick CommandButton1\n";
  job.Run(pick + "window -1,-1 101,101\n\n2\n");
  EXPECT_EQ(job.Triangles(), TriangulatePoints(points));

  // A drawing may hold points that no data file could bring: they are refused as a whole.
  for (const double far : {1e9, 2e154}) {
    test::Job wide;
    const PointList corners = {{far, far, 1}, {-far, far, 2}, {0, -far, 3}, {10, 10, 4}};
    for (const PointCoords& p : corners) wide.Drawing().ModelSpace().AddPoint(p);
    const std::string output = wide.Run(pick + "all\n\n2\n");
    if (far <= 1e9) {
      EXPECT_EQ(wide.Triangles(), TriangulatePoints(corners));
      // The fourth point lies inside the triangle of the other three and splits it into three.
      EXPECT_EQ(wide.Triangles().size(), 3);
    } else {
      EXPECT_THAT(output, HasSubstr("[错误] 点的坐标超出可以计算的范围"));
      EXPECT_THAT(wide.Triangles(), IsEmpty());
    }
  }

  test::Job few;
  few.Drawing().ModelSpace().AddPoint({1, 1, 1});
  // One point is too few: the command gives its general message and draws nothing.
  EXPECT_THAT(few.Run(pick + "all\n\n"),
              HasSubstr("[Geoplanix] 程序不能继续执行,可能有以下原因："));
  EXPECT_THAT(few.Triangles(), IsEmpty());
}

}  // namespace
}  // namespace geoplanix
