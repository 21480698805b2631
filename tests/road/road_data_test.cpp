/*
 * Checks how a road file's text becomes RoadData. ReadRoadData takes items in a fixed order from
 * an ItemReader, and the two counts in the file decide how many points, curves and vertical points
 * follow. Bad content raises an Error that starts with the file name and line.
 */
#include "road/road_data.h"

#include <gmock/gmock.h>

#include "road/roads.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

RoadData Read(const std::string& text) {
  ItemReader file("road.dat", text);
  return ReadRoadData(file);
}

TEST(RoadDataFile, ReadsTheExampleItemByItem) {
  const RoadData road = Read(test::kExampleRoadFile);
  EXPECT_EQ(road.section.pavement_width, 7.5);
  EXPECT_EQ(road.section.cross_slope, 0.02);
  EXPECT_FALSE(road.section.about_inner_edge);
  EXPECT_EQ(road.section.shoulder_slope, 0.03);
  ASSERT_EQ(road.points.size(), 3);
  EXPECT_EQ(road.points[2].position.y, 500);
  EXPECT_EQ(road.points[1].curve.radius, 200);
  EXPECT_EQ(road.points[1].curve.deflection, 90);
  ASSERT_EQ(road.profile.size(), 3);
  EXPECT_EQ(road.profile[1].radius, 900);
  EXPECT_EQ(road.profile[2].elevation, 102);

  // Items spread over the lines otherwise read the same; blanks and exponents are fine.
  const RoadData spread = Read(
      "7.5, 2E-2\n0,.75,0.03\n3,100,100,500,100,500,500,0,30,200,0.04,0.5,90,3,0,100\n350,"
      "103.5,900,700,102");
  EXPECT_EQ(spread.section.shoulder_width, 0.75);
  EXPECT_EQ(spread.points[1].curve.widening, 0.5);
  EXPECT_EQ(spread.profile[2].chainage, 700);
}

TEST(RoadDataFile, ZerosThatWouldDivideBecomeTinyAndTheRotationIsAnyNonZero) {
  // The slopes of 0 become 1e-7, the spiral length 1e-6 and the vertical radius 1e-5. A
  // superelevation of 0 is kept, since it stands for a curve without any, and the rotation mode 2
  // counts as true.
  const RoadData road = Read(
      "7,0,2,1,0,3\n0,0\n100,0\n100,100\n0\n0,50,0,0,90\n3,0,10\n"
      "50,11,0\n100,10\n");
  EXPECT_EQ(road.section.cross_slope, 0.0000001);
  EXPECT_EQ(road.section.shoulder_slope, 0.0000001);
  EXPECT_TRUE(road.section.about_inner_edge);
  EXPECT_EQ(road.points[1].curve.transition_length, 0.000001);
  EXPECT_EQ(road.points[1].curve.superelevation, 0);
  EXPECT_EQ(road.profile[1].radius, 0.00001);
}

TEST(RoadDataFile, TwoPointsAndTwoVerticalPointsHaveNoCurveLines) {
  // With two points there is no inner one, so the item after them is the start chainage, 5. The
  // profile's first line is its count, chainage and height.
  const RoadData road = Read("7,0.02,0,1,0.03,2\n0,0\n100,0\n5\n2,5,10\n105,12\n");
  EXPECT_EQ(road.points.size(), 2);
  EXPECT_EQ(road.start_chainage, 5);
  ASSERT_EQ(road.profile.size(), 2);
  EXPECT_EQ(road.profile[1].chainage, 105);
}

TEST(RoadDataFile, DamagedFileFailsWithItsLineAndReason) {
  const std::string head = "7.5,0.02,0,0.75,0.03,";
  const std::string curve = "3\n100,100\n500,100\n500,500\n0\n";
  const struct {
    std::string text;
    std::string where;
    std::string reason;
  } cases[] = {
      {head + "3\n100,100\n500,100\n", "road.dat:3: ", "文件已结束"},
      {head + "3\n100,100\n500,x\n", "road.dat:3: ", "交点Y坐标不是数值"},
      {head + "3\n100,100\n5e9,100\n", "road.dat:3: ", "交点X坐标超出可以计算的范围"},
      {head + "2\n100,100\n500,100\n0\n2,0,1e300\n", "road.dat:5: ", "立面起点高程超出"},
      {head + "1\n100,100\n0\n2,0,100\n700,102\n", "road.dat:1: ", "平交点总数应为不小于2的整数"},
      {head + "2.5\n100,100\n500,100\n", "road.dat:1: ", "平交点总数应为不小于2的整数"},
      {head + "2000000000\n100,100\n", "road.dat:1: ", "平交点总数多于文件中的数据"},
      {head + curve + "30,0,0.04,0.5,90\n", "road.dat:6: ", "曲线圆半径应大于0"},
      {head + curve + "30,-5,0.04,0.5,90\n", "road.dat:6: ", "曲线圆半径应大于0"},
      {head + "2\n100,100\n500,100\n0\n1,0,100\n",
       "road.dat:5: ", "竖曲线交点总数应为不小于2的整数"},
      {head + "2\n100,100\n500,100\n0\n3,0,100\n5,1,-9\n9,2\n",
       "road.dat:6: ", "竖曲线半径不能为负"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.text);
      // Reached only if the damaged text was read without an error, which must fail the case.
      ADD_FAILURE() << c.text;
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), testing::StartsWith(c.where)) << c.text;
      EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.text;
    }
  }
}

}  // namespace
}  // namespace geoplanix
