/*
 * Runs the commands GC_Save3Dpoly and GC_Read3Dpoly through scripted jobs and checks the bytes,
 * messages and triangles that result. Each job has its own drawing and files, so a network passes
 * from one to another only as the bytes of a file. Run() serves where the script should succeed,
 * while Try() hands back the status, output and errors to be examined.
 */
#include <gmock/gmock.h>

#include "support/ground.h"
#include "support/job.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

TEST(TinFile, WritesPickedTrianglesAndReadsThemBackBitForBit) {
  test::Job job;
  // Survey coordinates to the millimetre, which 15 digits hold exactly.
  PointList points = test::RandomPoints(40, 50, 2, test::kSurveyOrigin);
  // Sums with the origin leave digits below the millimetre, which would not survive being written
  // with 15 digits; rounding first lets the test demand equality.
  for (PointCoords& p : points)
    p = {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000,
         std::round(p.z * 1000) / 1000};
  const TinCollection network = TriangulatePoints(points);
  job.Draw(network);
  job.Run("pline 0,0 1,1 2,0\n");  // not a triangle
  EXPECT_THAT(job.Run("GC_Save3Dpoly\nall\n\nnet.sjw\n"),
              HasSubstr("共有" + std::to_string(network.size()) + "个三角形成功写入文件中!\n"));
  const std::string bytes = job.Read("net.sjw");
  // Nine lines for each triangle, one for each coordinate of its three corners, and each ended by
  // both a carriage return and a line feed: 2 triangles make 18 lines.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 9 * network.size());
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 9 * network.size());

  // A second job starts with an empty drawing, so its triangles can come only from the file.
  test::Job reader;
  reader.Write("net.sjw", bytes);
  reader.Run("GC_Read3Dpoly\nnet.sjw\n");
  EXPECT_EQ(reader.Triangles(), network);
}

TEST(TinFile, ReadsCommaLinesAndFailsOnDamageKeepingWhatCameBefore) {
  test::Job job;
  job.Write("one.sjw", "0,0,1,10,0,2,0,10,3\r\n");
  job.Run("GC_Read3Dpoly\none.sjw\n");
  EXPECT_EQ(job.Triangles(), (TinCollection{{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}}}));

  const struct {
    const char* bytes;
    const char* error;
  } damages[] = {
      {"0\r\n0\r\n1\r\n10\r\n0\r\n2\r\n0\r\n10\r\n3\r\n5\r\n5\r\n", "bad.sjw:11: "},
      // Beyond what the kernel computes exactly.
      {"0,0,1,10,0,2,0,10,3\r\n0,0,1\r\n1e308,0,2\r\n0,10,3\r\n",
       "bad.sjw:3: 顶点的X坐标超出可以计算的范围"},
  };
  for (const auto& [bytes, error] : damages) {
    test::Job damaged;
    damaged.Write("bad.sjw", bytes);
    const test::Outcome outcome = damaged.Try("GC_Read3Dpoly\nbad.sjw\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, HasSubstr(error));
    // The triangle read before the damage stays in the drawing although the command fails.
    EXPECT_EQ(damaged.Triangles().size(), 1u);
  }
  // An empty file name ends the command without counting as an error.
  EXPECT_EQ(job.Try("GC_Read3Dpoly\n\n").status, 0);
}

TEST(TinFile, AnEmptySelectionWritesNoFile) {
  test::Job job;
  job.Run("pline 0,0 1,1 2,0\n");  // Not a triangle.
  // The name meant for a save dialog is left over for the command prompt.
  const test::Outcome outcome = job.Try("GC_Save3Dpoly\nall\n\nnet.sjw\n");
  EXPECT_THAT(outcome.output, HasSubstr("[Geoplanix] 已选取 0 个三角形，没有数据能写入文件。"));
  EXPECT_THAT(outcome.errors, HasSubstr("script:4: 未知命令“net.sjw”")) << outcome;
  EXPECT_FALSE(std::filesystem::exists(job.Path("net.sjw")));
}

}  // namespace
}  // namespace geoplanix
