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
    for (const std::string answer : {"2", "1", ""}) {
      test::Job job;
      job.WritePoints("survey.dat", points);
      const std::string output = job.Run("ExtendTriangleByFile\nsurvey.dat\n" + answer + "\n");
      const TinCollection expected = TriangulatePoints(points);
      EXPECT_EQ(job.Triangles(), expected);
      EXPECT_THAT(output, HasSubstr("\n命令：计算中.......,请等待。\n用点400个，共生成" +
                                    std::to_string(expected.size()) + "个三角形；耗时:00:00:0"));
    }
  }
}

TEST(ExtendTriangleByFile, StopsAtTwoBlanksNotAtZeroOrEmptyNamesAndNeedsThreePoints) {
  test::Job job;
  job.Write("few.dat", "1,,0,0,5\r\n\r\n2,,10,0,6\r\n\"  \",,20,20,0\r\n3,,0,10,7\r\n");
  EXPECT_THAT(job.Run("ExtendTriangleByFile\nfew.dat\n"),
              HasSubstr("[错误] 少于三点不能生成三角形"));
  EXPECT_THAT(job.Triangles(), IsEmpty());

  job.Write("three.dat", "0,,0,0,5\r\n,,10,0,6\r\n3,,0,10,\r\n\"  \",,20,20,0\r\n");
  job.Run("ExtendTriangleByFile\nthree.dat\n2\n");
  EXPECT_EQ(job.Triangles(), (TinCollection{{{{0, 0, 5}, {10, 0, 6}, {0, 10, 0}}}}));
}

TEST(ExtendTriangleByFile, ABadRecordFailsWithItsLineBeforeAnythingIsDrawn) {
  const struct {
    const char* bytes;
    const char* error;
  } cases[] = {
      {"1,,0,0,5\r\n2,,10,0,6\r\n3,,0,1O,7\r\n4,,9,9,9\r\n", "bad.dat:3: Y坐标不是数值"},
      {"1,,0,0,abc\r\n2,,10,0,6\r\n3,,0,10,7\r\n", "bad.dat:1: 高程不是数值"},
      {"1,,0,0\r\n2,,10,0,6\r\n3,,0,10,7\r\n4,,5,5,5\r\n", "bad.dat:1: 每个点应有五项"},
      {"1,,0,0,1\r\n2,,10,0,6\r\n3,,0,10", "bad.dat:3: 数据不完整"},
  };
  for (const auto& [bytes, error] : cases) {
    test::Job job;
    job.Write("bad.dat", bytes);
    const test::Outcome outcome = job.Try("ExtendTriangleByFile\nbad.dat\n2\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, HasSubstr(error));
    EXPECT_THAT(job.Triangles(), IsEmpty());
  }
  test::Job job;
  EXPECT_EQ(job.Try("ExtendTriangleByFile\n\n").status, 0);
}

TEST(ExtendTriangleOnScreen, TakesTheFramedPointsOfTheChosenKind) {
  test::Job job;
  const PointList points = test::RandomPoints(50, 100, 3);
  for (const PointCoords& p : points) job.Drawing().ModelSpace().AddPoint(p);
  job.Drawing().ModelSpace().AddPoint({500, 500, 1});
  const std::string pick = "ExtendTriangleOnScreen\nclick OptionButton2\nclick CommandButton1\n";
  job.Run(pick + "window -1,-1 101,101\n\n2\n");
  EXPECT_EQ(job.Triangles(), TriangulatePoints(points));

  test::Job few;
  few.Drawing().ModelSpace().AddPoint({1, 1, 1});
  EXPECT_THAT(few.Run(pick + "all\n\n"),
              HasSubstr("[Geoplanix] 程序不能继续执行,可能有以下原因："));
  EXPECT_THAT(few.Triangles(), IsEmpty());
}

}  // namespace
}  // namespace geoplanix
