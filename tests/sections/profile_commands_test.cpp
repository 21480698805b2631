/*
 * Drives the commands that draw a profile from contours, from survey points or from a section
 * file, and the settings form they share. A script picks a line or names a file, then fills in the
 * form; the tests read the ground back as a 3D polyline and the labels as texts. Nothing is drawn
 * until the form has been accepted with usable scales. Refusals are told apart by where they show:
 * messages in the output for wrong picks, form entries and file formats, and a status of 1 with an
 * error text for data that cannot be read or drawn.
 */
#include <gmock/gmock.h>

#include "support/ground.h"
#include "support/job.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::Not;

// Ends with the click that accepts the form, so entries such as TextBox8 have to come before it in
// a script.
constexpr const char* kScales =
    "fmHuiDuanMian_HenBiLi=500\nfmHuiDuanMian_ZongBiLi=100\nclick CommandButton2\n";

/// Straight contours across x, one every 10 m, rising 1 m each.
void DrawContours(test::Job& job) {
  workbench::Drawing& drawing = job.Drawing();
  for (int k = 1; k <= 9; ++k) {
    // The contour at x = 10 k has elevation 100 + k, and each one ends at y = 50 and y = -50. A
    // line along y = 60 therefore misses them all.
    const PointList line{{10.0 * k, -50}, {10.0 * k, 50}};
    drawing.SetElevation(drawing.ModelSpace().AddLightWeightPolyline(line, false), 100 + k);
  }
}

// Keeps the order in which the drawing lists its texts; callers rely on it when they look at the
// first or the last one.
std::vector<std::string> Texts(test::Job& job) {
  std::vector<std::string> texts;
  for (const auto* e : job.Entities(acad::EntityKind::kText)) {
    texts.push_back(e->As<workbench::Text>()->text);
  }
  return texts;
}

TEST(ProfileFromContours, LeavesTheCentrelineAndDrawsNoTitle) {
  test::Job job;
  DrawContours(job);
  job.Run("layer 中线\n" + test::Pline({{0, 0}, {100, 0}, {100, 20}}, true) + "layer 0\n");
  // Has to be read before the profile is drawn, while the centreline is still the newest entity.
  const acad::ObjectId centreline = job.Drawing().ModelSpace().Items().back();
  const std::string output = job.Run("DuanMianByDengGaoXian\n5,0\n" + std::string(kScales));
  EXPECT_THAT(output, HasSubstr("正在计算,请等一会儿......"));
  EXPECT_TRUE(job.Drawing().Exists(centreline));
  EXPECT_TRUE(job.Drawing().IsClosed(centreline));
  EXPECT_EQ(job.Drawing().LayerOf(centreline).Name(), "中线");
  const auto ground = job.Entities(acad::EntityKind::kPolyline3d);
  ASSERT_EQ(ground.size(), 1);
  // The centreline is closed, but its closing side is not followed: from (100, 20) back to (0, 0)
  // it would cross all nine contours a second time.
  EXPECT_EQ(ground[0]->vertices.size(), 9 + 2);  // The crossings and the ends, not the bend.
  const auto texts = Texts(job);
  // The first text is already a chainage label, which shows that no title precedes it.
  EXPECT_EQ(texts[0], "K0+0");
  EXPECT_EQ(texts[1], "101");
  EXPECT_EQ(texts.back(), "Scale: Horizontal  1 :500 Vertical  1: 100");
}

TEST(ProfileFromContours, SaysSoWhenTheLineCrossesNoContour) {
  test::Job job;
  DrawContours(job);
  // Three attempts in one script: the first is ended at the pick, the second gives an empty
  // selection and is then cancelled, and only the third reaches the contours with a line.
  const std::string output =
      job.Run(test::Pline({{0, 60}, {100, 60}}) + "DuanMianByDengGaoXian\nesc\n" +
              "DuanMianByDengGaoXian\n\ncancel\nDuanMianByDengGaoXian\n5,60\n" + kScales);
  EXPECT_THAT(output, HasSubstr("[Geoplanix] 你没有选取到对象"));
  EXPECT_THAT(output,
              HasSubstr("1、你所选取的剖面轴线和图形中的等高线没有相交或是没有选取剖面线；"));
  EXPECT_TRUE(job.Entities(acad::EntityKind::kPolyline3d).empty());
}

TEST(SettingsForm, ReportsTheFirstBadEntryAndKeepsTheFormOpen) {
  test::Job job;
  DrawContours(job);
  const std::string output =
      job.Run(test::Pline({{0, 0}, {100, 0}}) +
              "DuanMianByDengGaoXian\n5,0\nfmHuiDuanMian_HenBiLi=\nclick CommandButton2\n"
              "fmHuiDuanMian_HenBiLi=0.0\nclick CommandButton2\n"
              "fmHuiDuanMian_HenBiLi=-500\nfmHuiDuanMian_ZongBiLi=x\nfmHuiDuanMian_HenZuoBiao=y\n"
              "click CommandButton2\nfmHuiDuanMian_ZongBiLi=100\nclick CommandButton2\n"
              "fmHuiDuanMian_HenZuoBiao=1e400\nclick CommandButton2\nfmHuiDuanMian_HenZuoBiao=20\n"
              "click CommandButton3\ncancel\nclick CommandButton2\n");
  const std::string messages[] = {
      "[类型错误] 横向比例需要输入数值!",   "[类型错误] 横向比例不能输入 “0” !",
      "[类型错误] 绘向比例需要输入数值!",   "[类型错误] 绘图横坐标需要输入数值!",
      "[类型错误] 绘图横坐标需要输入数值!", "[类型错误] 您真的需要退出吗？"};
  std::size_t at = 0;
  for (const std::string& message : messages) {
    at = output.find(message, at);
    // Must stop the test before the increment: npos + 1 is 0, and the search would start again
    // from the top.
    ASSERT_NE(at, std::string::npos) << message;
    // Steps past the start of the message just found. The abscissa message is expected twice in a
    // row, and without this step one occurrence would satisfy both.
    ++at;
  }
  EXPECT_THAT(output, Not(HasSubstr("绘图纵坐标")));
  // A scale of -500 is one of 500: the profile of 100 m is 200 units long, from x = 20.
  const PointList& ground = job.Entities(acad::EntityKind::kPolyline3d).at(0)->vertices;
  EXPECT_EQ(ground.front().x, 20);
  EXPECT_EQ(ground.back().x, 220);
  EXPECT_THAT(output, HasSubstr("TextBox8=5  (不可用)"));
}

TEST(SettingsForm, PicksTheOriginAndShowsItToFourDecimals) {
  test::Job job;
  DrawContours(job);
  const std::string output =
      job.Run(test::Pline({{0, 0}, {100, 0}}) +
              "DuanMianByDengGaoXian\n5,0\nclick fmHuiDuanMian_GetPoint\nesc\n"
              "click fmHuiDuanMian_GetPoint\n1234.56789,987.654321\nclose\n" +
              "DuanMianByDengGaoXian\n5,0\nclick fmHuiDuanMian_GetPoint\n1234.56789,987.654321\n"
              "click CommandButton2\n");
  EXPECT_THAT(output, HasSubstr("请从屏幕上指定绘断面图的起点"));
  // Closed without OK, the form stores nothing: no scale yet, so nothing is drawn.
  EXPECT_THAT(output, HasSubstr("还没有设定断面图的比例，不能绘制断面图。"));
  // Two runs but one polyline, because the first run was closed without being accepted.
  const auto ground = job.Entities(acad::EntityKind::kPolyline3d);
  ASSERT_EQ(ground.size(), 1);
  // The profile starts at the rounded value shown in the form, not at the picked 1234.56789.
  EXPECT_EQ(ground[0]->vertices[0].x, 1234.5679);
}

TEST(ProfileFromPoints, SamplesAtTheSpacingAndEndsOnEscape) {
  test::Job job;
  for (const PointCoords& p : test::GridPoints(30, 5, {-20, -20})) {
    job.Drawing().ModelSpace().AddPoint(p);
  }
  job.Run(test::Pline({{0, 10}, {100, 10}}));
  // Escape at the prompt for the spacing ends the command before its form opens.
  const std::string ended = job.Run("DuanMianByPoint\n1,10\nesc\n");
  EXPECT_THAT(ended, Not(HasSubstr("KuaCuangTi")));
  job.Run("DuanMianByPoint\n1,10\n7.5\nclick OptionButton2\nclick CommandButton1\n" +
          std::string(kScales));
  const auto ground = job.Entities(acad::EntityKind::kPolyline3d);
  ASSERT_EQ(ground.size(), 1);
  EXPECT_EQ(ground[0]->vertices.size(), 15);  // 0, 7.5, ..., 97.5 and 100.
  // The samples go into the new polyline only; the picked line keeps its two vertices.
  EXPECT_EQ(job.Entities(acad::EntityKind::kLightweightPolyline).front()->vertices.size(), 2);
}

TEST(ProfileFromFile, DrawsEachSectionInItsCellAndRefusesAnotherFormat) {
  test::Job job;
  // The keyword is matched with its capital letter, so this file is refused as another format
  // before any sample is read.
  job.Write("lower.dat", "\"begin\",100\r\n0,101\r\n");
  job.Write("bad.dat", "\"Begin\",100\r\n0,x\r\n");
  job.Write("sections.dat",
            "\"Begin\",100\r\n-15,101.3\r\n0,102.1\r\n15,103\r\n\"Begin\",120\r\n"
            "\"Begin\",140\r\n\"note\",7\r\n-10,99\r\n10,98\r\n\"Begin\",160\r\n");
  EXPECT_THAT(job.Run("DuanMianByFile\nlower.dat\n"),
              HasSubstr("[AutoCAD] 文件格式错误,请重新检查断面数据文件"));
  const test::Outcome bad = job.Try(std::string("DuanMianByFile\nbad.dat\n") + kScales);
  EXPECT_EQ(bad.status, 1);
  EXPECT_THAT(bad.errors, HasSubstr("bad.dat:2"));
  // The offset 1e300 is a valid double, so it is refused for its range and not as unreadable text;
  // the error names its line, the third.
  job.Write("far.dat", "\"Begin\",100\r\n0,101\r\n1e300,101\r\n");
  const test::Outcome far = job.Try(std::string("DuanMianByFile\nfar.dat\n") + kScales);
  EXPECT_EQ(far.status, 1);
  EXPECT_THAT(far.errors, HasSubstr("far.dat:3: 偏距超出可以计算的范围"));
  EXPECT_THAT(job.Entities(acad::EntityKind::kPolyline3d), testing::IsEmpty());

  // Few samples, but each section has nearly the most grid lines: 200 of them would take 64
  // million vertices.
  std::string tall;
  // Two samples per section suffice, since it is the height from 1 to 99990 that fills the table
  // with grid lines.
  for (int k = 0; k < 200; ++k)
    tall += "\"Begin\"," + std::to_string(k) + "\r\n0,1\r\n10,99990\r\n";
  job.Write("tall.dat", tall);
  const test::Outcome refused = job.Try(std::string("DuanMianByFile\ntall.dat\n") + kScales);
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.errors, HasSubstr("断面图的顶点将超过 50000000 个，图形容纳不下"));
  EXPECT_THAT(job.Entities(acad::EntityKind::kPolyline3d), testing::IsEmpty());
  // Four sections at two to a row: 100 and the empty 120 share the first row, 140 and the empty
  // 160 the second. Only the two with samples yield a ground line.
  job.Run(std::string("DuanMianByFile\nsections.dat\nTextBox8=2\n") + kScales);
  const auto ground = job.Entities(acad::EntityKind::kPolyline3d);
  ASSERT_EQ(ground.size(), 2);
  // The empty section keeps its cell: the third section starts a second row.
  EXPECT_EQ(ground[0]->vertices[0].x, 0);
  // Both ground lines begin at the left edge of their cell, although one starts at offset -15 and
  // the other at -10.
  EXPECT_EQ(ground[1]->vertices[0].x, 0);
  EXPECT_LT(ground[1]->vertices[0].y, -100);
  const auto texts = Texts(job);
  EXPECT_THAT(texts, testing::Contains("K0+140"));
  EXPECT_THAT(texts, Not(testing::Contains("K0+120")));
  EXPECT_THAT(texts, testing::Contains("K0-15"));
}

}  // namespace
}  // namespace geoplanix
