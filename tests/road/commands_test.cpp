/*
 * Runs the road commands from typed scripts, one answer a line, and checks the printed text, the
 * station file and the drawing against figures worked out for small roads. Each test gets a fresh
 * job with road.dat in its folder. Runs within one test share that job, so a road read by one run
 * stays loaded for the next.
 */
#include <gmock/gmock.h>

#include "road/roads.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::Not;

class RoadCommands : public testing::Test {
 protected:
  RoadCommands() { job.Write("road.dat", test::kExampleRoadFile); }

  std::string Stations() { return job.Read("data/HighWayDtaa.dat"); }

  test::Job job;
};

TEST_F(RoadCommands, ZhenSuanGivesPointAndDesignElevationUntilAskedToStop) {
  // An empty line takes the default: here it chooses the file, and later asks for another station.
  // The route is 713.79 long while the profile ends at 700, so 705 lacks only a height and 714 is
  // off the route.
  const std::string output =
      job.Run("ZhenSuan\n\nroad.dat\n0\n0\n\n100\n-3.5\nY\n705\n0\ny\n714\n2\nn\n");
  EXPECT_THAT(output, HasSubstr("\n输入里程是：0 距中距离是:(左“-”；右“+”)0\n"
                                "X坐标=100; Y坐标=100; H设计高程=100\n"));
  EXPECT_THAT(output, HasSubstr("\n输入里程是：100 距中距离是:(左“-”；右“+”)-3.5\n"
                                "X坐标=200.000000002154; Y坐标=96.5; H设计高程=100.93\n"));
  EXPECT_THAT(output, HasSubstr("\n命令：该桩号在纵断面范围之外，有效范围是 0 至 700。\n"));
  EXPECT_THAT(output,
              HasSubstr("\n命令：该桩号在路线范围之外，有效范围是 0 至 713.789890317882。\n"));
}

TEST_F(RoadCommands, EscapeEndsQuietlyAndACancelledChoiceGoesOnWithTheRoadLoadedLast) {
  EXPECT_THAT(job.Run("ZhenSuan\n\n\n"), HasSubstr("命令：没有可用的公路数据，命令结束。"));
  job.Run("ZhenSuan\n0\nroad.dat\n100\nesc\n");
  // A failed read must not replace the road in memory: the loop below still gets X=200, which is
  // 100 north of the start at X=100.
  job.Write("road.dat", "damaged");
  const test::Outcome failed = job.Try("Fansuan\n0\nroad.dat\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.errors, HasSubstr("road.dat:1: "));
  for (const std::string cancel : {"esc\n", "0\n\n", "1\nclose\n"}) {
    EXPECT_THAT(job.Run("ZhenSuan\n" + cancel + "100\n0\nn\n"), HasSubstr("X坐标=200; Y坐标=100"))
        << cancel;
  }
}

TEST_F(RoadCommands, CurvesThatCannotBeBuiltAsDesignedAreNamedWhenTheRoadIsRead) {
  // A spiral of 170 on a radius of 100 turns through 170 / 200 = 0.85 rad, about 48.7 degrees, so
  // two of them need 97.4 degrees where the corner has 90.
  job.Write("tight.dat",
            "7.5,0.02,0,0.75,0.03,3\r\n100,100\r\n500,100\r\n500,500\r\n0\r\n"
            "170,100,0.04,0.5,90\r\n2,0,100\r\n700,102\r\n");
  EXPECT_THAT(job.Run("ZhenSuan\n0\ntight.dat\nesc\n"),
              HasSubstr("\n命令：JD2 缓和曲线转角大于偏角，其坐标不可靠。\n"));
}

TEST_F(RoadCommands, FansuanGivesChainageOffsetAndHeightDifference) {
  // The point 3.5 left of chainage 100, one beyond the profile and one that no square to the
  // centre line reaches.
  const std::string output =
      job.Run("Fansuan\n0\nroad.dat\n200\n96.5\n100\n\n499\n495\n1\n\n510\n530\n1\nN\n");
  EXPECT_THAT(output, HasSubstr("计算点 X坐标=200; Y坐标=96.5; H实测高程=100\n\n"
                                "该点里程是：100;  距中(左“-”；右“+”)是: -3.5; 高差：  0.93"));
  // Y=495 is 5 short of the route's end, 713.79 - 5 = 708.79, and X=499 is south of a line running
  // east, hence to its right.
  EXPECT_THAT(output, HasSubstr("该点里程是：708.79;  距中(左“-”；右“+”)是: 1\n\n"
                                "命令：该桩号在纵断面范围之外，有效范围是 0 至 700。\n"));
  EXPECT_THAT(output, HasSubstr("\n命令：该点的垂足不在路线上"));
}

TEST_F(RoadCommands, LianXuWritesEveryIntervalFromTheStartAndAppendsFurtherRuns) {
  job.Write("straight.dat",
            "7,0.02,0,1,0.03,2\r\n0,0\r\n250,0\r\n1000\r\n2,1000,10\r\n1250,15\r\n");
  job.Run("LianXu\n0\nstraight.dat\n100\n0\ny\n50\n2\nn\nn\n");
  // Y comes before X in the file. An interval of 100 on a length of 250 gives 0, 100 and 200, with
  // no extra station at the end; the second run numbers on from 4.
  EXPECT_EQ(Stations(),
            "1,,0,0,10\r\n2,,0,100,12\r\n3,,0,200,14\r\n"
            "4,,2,0,9.96\r\n5,,2,50,10.96\r\n6,,2,100,11.96\r\n7,,2,150,12.96\r\n8,,2,200,13.96\r\n"
            "9,,2,250,14.96\r\n");
  EXPECT_TRUE(job.Entities(acad::EntityKind::kPoint).empty());

  // Escape keeps the runs that were complete.
  job.Run("LianXu\n0\nstraight.dat\n125\n-1\n\n100\nesc\n");
  EXPECT_EQ(Stations(), "1,,-1,0,9.98\r\n2,,-1,125,12.48\r\n3,,-1,250,14.98\r\n");
}

TEST_F(RoadCommands, LianXuLeavesOutStationsBeyondTheProfileAndPlotsTheRest) {
  const std::string output = job.Run("LianXu\n0\nroad.dat\n10\n0\nN\nY\n");
  // Every 10 from 0 to 710 makes 72 stations, of which only 710 is beyond the profile.
  EXPECT_THAT(output, HasSubstr("\n命令：有1个桩号在纵断面范围（0 至 700）之外，未写入文件。\n"));
  EXPECT_THAT(Stations(), HasSubstr("\r\n71,,486.21,500,102\r\n"));
  EXPECT_THAT(Stations(), Not(HasSubstr("\r\n72,")));
  EXPECT_EQ(job.Entities(acad::EntityKind::kPoint).size(), 71);
  ASSERT_EQ(job.Entities(acad::EntityKind::kText).size(), 71);
  const auto lines = job.Entities(acad::EntityKind::kPolyline3d);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(job.Drawing().GetVariable("PDMODE"), 34);
  EXPECT_EQ(job.Drawing().GetVariable("PDSIZE"), 1);
}

TEST_F(RoadCommands, FailingComputationFailsTheCommandAndLeavesTheOldStations) {
  job.Write("data/HighWayDtaa.dat", "old");
  // Both vertical points stand at chainage 0, so the grade between them has no length to divide
  // by.
  job.Write("flat.dat", "7,0.02,0,1,0.03,2\r\n0,0\r\n250,0\r\n0\r\n2,0,10\r\n0,15\r\n");
  const test::Outcome outcome = job.Try("LianXu\n0\nflat.dat\n10\n0\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.errors, HasSubstr("坡度无法计算"));
  EXPECT_EQ(Stations(), "old");
  EXPECT_EQ(job.Try("LianXu\n0\nroad.dat\n0.00000001\n0\n").status, 1);
}

}  // namespace
}  // namespace geoplanix
