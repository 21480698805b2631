/*
 * Drives two commands on picked points through scripted jobs: GCSaveGaoDian writes the points to a
 * numbered data file, and QueryPoint prints their extent and their lowest and highest points. A
 * test fills the model space, runs a script of command, form clicks, selection and answers, then
 * checks the printed text or the file. The written file is also read back with ReadPointRecords,
 * so its layout must stay one that the reader accepts.
 */
#include <gmock/gmock.h>

#include "points/point_file.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

// Without the OptionButton2 click the form picks another kind of entity, and points in the drawing
// are then not counted.
constexpr const char* kPointKind = "click OptionButton2\nclick CommandButton1\n";
constexpr const char* kBlockKind = "click CommandButton1\n";

class Export : public testing::Test {
 protected:
  test::Job job;
};

TEST_F(Export, PickedPointsAreNumberedFromTheStartInComposedLines) {
  acad::Block& space = job.Drawing().ModelSpace();
  for (const PointCoords& p :
       PointList{{0.5, -0.25, 0}, {38500000.12345, 3400000.00004, 99.99996}, {-12, 7, -0.00004}}) {
    space.AddPoint(p);
  }
  space.InsertBlock(job.Drawing().AddBlock("Blpoint"), {1, 1, 1});  // Not of the kind asked for.
  EXPECT_THAT(job.Run(std::string("GCSaveGaoDian\n") + kPointKind + "all\n\nout.dat\n10\n"),
              HasSubstr("共有3个点的坐标成功写入文件中!\n"));
  // Four decimals, with no zero before the decimal point: 99.99996 carries up to 100.0000, and
  // -0.00004 becomes .0000 without a minus sign.
  EXPECT_EQ(job.Read("out.dat"),
            " 10 ,,.5000,-.2500,.0000\r\n"
            " 11 ,,38500000.1235,3400000.0000,100.0000\r\n"
            " 12 ,,-12.0000,7.0000,.0000\r\n");

  // Every reader takes the number as the name, with an empty code.
  const std::vector<PointRecord> records =
      ReadPointRecords(ItemReader(job.Path("out.dat").string()), StopAt::kTwoBlanks);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[1].name, ItemValue(11.0));
  EXPECT_EQ(records[1].code, ItemValue());
  EXPECT_EQ(records[1].point, (PointCoords{38500000.1235, 3400000, 100}));
}

TEST_F(Export, TheStartNumberIsRoundedHalfToEvenAndTheLastMustFit) {
  job.Drawing().ModelSpace().AddPoint({1, 2, 3});
  job.Drawing().ModelSpace().AddPoint({4, 5, 6});
  // 2.5 goes down to 2 and 3.5 up to 4, each to its even neighbour. The start 0 runs last, because
  // the check after the loop expects that file still in place.
  for (const auto& [start, first] : std::vector<std::pair<std::string, std::string>>{
           {"2.5", " 2 "}, {"3.5", " 4 "}, {"0", " 0 "}}) {
    job.Run(std::string("GCSaveGaoDian\n") + kPointKind + "all\n\nout.dat\n" + start + "\n");
    EXPECT_TRUE(job.Read("out.dat").starts_with(first + ",,1.0000")) << start;
  }
  // With two points the last number would be 2147483648, one more than a signed 32-bit integer
  // holds, so the command fails.
  const test::Outcome outcome =
      job.Try(std::string("GCSaveGaoDian\n") + kPointKind + "all\n\nout.dat\n2147483647\n");
  EXPECT_EQ(outcome.status, 1) << outcome;
  EXPECT_TRUE(job.Read("out.dat").starts_with(" 0 ,,")) << "the old file stays";
}

TEST_F(Export, NothingPickedOrNoFileChosenWritesNothing) {
  EXPECT_THAT(job.Run(std::string("GCSaveGaoDian\n") + kBlockKind + "all\n\n"),
              HasSubstr("[Geoplanix] 已选取 0 个点，不能生成数据文件。"));
  job.Drawing().ModelSpace().AddPoint({1, 2, 3});
  job.Run(std::string("GCSaveGaoDian\n") + kPointKind + "all\n\n\n5\n");
  for (const auto& entry : std::filesystem::directory_iterator(job.Path(""))) {
    EXPECT_TRUE(entry.is_directory()) << entry.path();
  }
  EXPECT_TRUE(job.Drawing().SelectionSets().empty());
}

TEST_F(Export, StatisticsTellTheExtentAndTheFirstLowestAndHighest) {
  struct Case {
    PointList points;
    std::string lowest;
    std::string highest;
  };
  // Ties go to the point met first: in the first case (3,4) and (5,6) share elevation 3, and (3,4)
  // is reported. A single point is both lowest and highest.
  const std::vector<Case> cases = {
      {{{1, 2, 5}, {3, 4, 3}, {5, 6, 3}},
       "X 坐标：3；Y 坐标：4；H 高程:3.",
       "X 坐标：1；Y 坐标：2；H 高程:5."},
      {{{1, 2, 3}, {3, 4, 5}, {5, 6, 3}},
       "X 坐标：1；Y 坐标：2；H 高程:3.",
       "X 坐标：3；Y 坐标：4；H 高程:5."},
      {{{-0.5, 38500000.25, -2}},
       "X 坐标：-0.5；Y 坐标：38500000.25；H 高程:-2.",
       "X 坐标：-0.5；Y 坐标：38500000.25；H 高程:-2."},
  };
  for (const Case& c : cases) {
    // A new drawing for each case, since "all" would also select the points of the cases before.
    test::Job fresh;
    for (const PointCoords& p : c.points) fresh.Drawing().ModelSpace().AddPoint(p);
    const std::string output = fresh.Run(std::string("QueryPoint\n") + kPointKind + "all\n\n");
    EXPECT_THAT(output, HasSubstr("[AutoCAD 查询结果] 所选点总数为：" +
                                  std::to_string(c.points.size()) + "\n"));
    EXPECT_THAT(output, HasSubstr("所选点中的最低点是：\n" + c.lowest +
                                  "\n\n所选点中的最高点是：\n" + c.highest + "\n"));
  }
  test::Job three;
  for (const PointCoords& p : cases[0].points) three.Drawing().ModelSpace().AddPoint(p);
  EXPECT_THAT(three.Run(std::string("QueryPoint\n") + kPointKind + "all\n\n"),
              HasSubstr("包含所选点中的左下角为：X 坐标：1；Y 坐标：2.\n"
                        "包含所选点中的右上角为：X 坐标：5；Y 坐标：6.\n\n"));
  EXPECT_THAT(three.Run(std::string("QueryPoint\n") + kBlockKind + "all\n\n"),
              HasSubstr("[AutoCAD 提醒] 程序不能继续执行,可能有以下原因：\n1、可能你在选取"));
  EXPECT_TRUE(three.Drawing().SelectionSets().empty());
}

}  // namespace
}  // namespace geoplanix
