/*
 * Drives the form for typing in a road through scripts of box entries and button clicks, and
 * checks the messages, which boxes are open and the file written. The count of points comes first,
 * then the points one by one, each accepted with its button, and the profile likewise. Once the
 * file is written, the command goes on with that road.
 */
#include <gmock/gmock.h>

#include "road/roads.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::Not;

// The example road as a surveyor types it, up to the button that writes it.
const std::string kSection =
    "Jiaodiansu=3\nLuMIanKuanb=7.5\nhenPoi=2\nlujiankuan=0.75\nlujianpo=3\nStartLi=0\n";
// The middle point alone has curve values, as the first and last have no curve. TextJDb is in
// percent, so 4 becomes 0.04 in the file; the deflection of 90 is not typed but worked out from
// the three points.
const std::string kPoints =
    "TextJDX=100\nTextJDY=100\nclick CmdZuobiaoOk\n"
    "TextJDX=500\nTextJDY=100\nTextLh=30\nTextJDb=4\nTextJDr=200\nTextJDjk=0.5\n"
    "click CmdZuobiaoOk\nTextJDX=500\nTextJDY=500\nclick CmdZuobiaoOk\n";
// The count comes first, then the start, one inner point with its radius and the end without one.
const std::string kProfile =
    "TextBoxM=3\nTextBoxSqilicheng=0\nTextBoxSqiH=100\nclick CmdSuOK\n"
    "TextBoxSuLicheng=350\nTextBoxSuGaoCheng=103.5\nTextBoxSuR=900\nclick CmdSuOK\n"
    "TextBoxSuLicheng=700\nTextBoxSuGaoCheng=102\nclick CmdSuOK\n";
// Writes the road to typed.dat and stakes out chainage 0 from it.
const std::string kWrite = "click CmdDataToFile\ntyped.dat\n0\n0\nn\n";

class RoadForm : public testing::Test {
 protected:
  test::Job job;
};

TEST_F(RoadForm, RoadTypedInGivesItsFileByteForByte) {
  const std::string output = job.Run("ZhenSuan\n1\n" + kSection + kPoints + kProfile + kWrite);
  EXPECT_EQ(job.Read("typed.dat"), test::kExampleRoadFile);
  EXPECT_THAT(output, HasSubstr("X坐标=100; Y坐标=100; H设计高程=100\n"));
  // The form's messages start with a bracketed title, so no bracket means that every entry was
  // accepted.
  EXPECT_THAT(output, Not(HasSubstr("[")));

  job.Run("ZhenSuan\n1\n" + kSection + "click Optxuanzuanmode1\n" + kPoints + kProfile + kWrite);
  EXPECT_THAT(job.Read("typed.dat"), testing::StartsWith("7.5,0.02,1,0.75,0.03,3\r\n"));
}

TEST_F(RoadForm, CountOfPointsMustBeAWholeNumberOfAtLeastTwo) {
  // Zero and a fraction are refused as not being whole numbers, whereas 1 and -4 are whole but too
  // small, so the two groups get different messages.
  const std::pair<std::string, std::string> cases[] = {
      {"1", "[值错误] 平交点总数至少需要2个!"},
      {"-4", "[值错误] 平交点总数至少需要2个!"},
      {"2.5", "[类型错误] 平交点总数需要整数值!"},
      {"0", "[类型错误] 平交点总数需要整数值!"},
      {"x", "[类型错误] 平交点总数需要数值!"},
      // A table that long would take gigabytes before anything is typed into it.
      {"50000000", "[值错误] 平交点总数不能多于10000000个!"},
  };
  for (const auto& [typed, message] : cases) {
    const std::string output = job.Run("ZhenSuan\n1\nJiaodiansu=" + typed + "\nStartLi=0\nclose\n");
    EXPECT_THAT(output, HasSubstr(message)) << typed;
    EXPECT_THAT(output, HasSubstr("命令：没有可用的公路数据")) << typed;
  }
}

TEST_F(RoadForm, CurveBoxesAreOpenOnlyForInnerPoints) {
  const std::string start = "ZhenSuan\n1\nJiaodiansu=4\n";
  const std::string ok = "TextJDX=1\nTextJDY=1\nclick CmdZuobiaoOk\n";
  // The form after that many points were accepted.
  std::vector<std::string> after{start};
  // Entry k holds the script with k points accepted, built by adding one point to the entry
  // before. With four points, the form then stands at point k + 1.
  for (int k = 1; k <= 4; ++k) after.push_back(after.back() + ok);
  // These are the states at the first point, at the last point and after all four. Typing into a
  // closed box ends the script with status 2.
  for (const std::string& at : {after[0], after[3], after[4]}) {
    const test::Outcome outcome = job.Try(at + "TextLh=30\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.errors, HasSubstr("控件 TextLh 现在不可用"));
  }
  // The message about the radius shows that the box took the text, and that the value itself was
  // then checked.
  for (const std::string& at : {after[1], after[2]}) {
    EXPECT_THAT(job.Try(at + "TextLh=30\nTextJDr=x\nclose\n").output,
                HasSubstr("[类型错误] 曲线圆半径需要数值!\n"));
  }
}

TEST_F(RoadForm, ModifyingOnePointChangesThatPointAndMovesOn) {
  // Choosing 4 is out of range for three points and only gives a message; 2 then opens the middle
  // point. Its other values must be kept, so the file differs in the radius alone. Accepting the
  // point brings up the third one.
  const std::string output = job.Run(
      "ZhenSuan\n1\n" + kSection + kPoints + "click CmdModifOK\nComboBox1=4\nComboBox1=2\n" +
      "TextJDr=250\nclick CmdZuobiaoOk\nTextJDY=500\n" + kProfile + kWrite);
  EXPECT_THAT(output, HasSubstr("[类型错误] 修改点的序号需要整数值!\n并介于 1 和3之间\n"));
  EXPECT_THAT(job.Read("typed.dat"), HasSubstr("\r\n30,250,0.04,0.5,90\r\n"));
  EXPECT_THAT(job.Read("typed.dat"), HasSubstr("\r\n500,500\r\n0\r\n"));

  // Accepting the point also ends the choice, so the list is closed until modifying is asked for
  // again.
  const test::Outcome outcome = job.Try("ZhenSuan\n1\n" + kSection + kPoints +
                                        "click CmdModifOK\nclick CmdZuobiaoOk\n" + "ComboBox1=2\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.errors, HasSubstr("控件 ComboBox1 现在不可用"));
}

TEST_F(RoadForm, PointPickedOnScreenFillsItsBoxesAndACancelledPickKeepsThem) {
  // A picked position is given as east, north, while X is north in the road. So 250.12345,120.5
  // fills X with 120.5 and Y with 250.123, rounded to three places. The rest of the points follow
  // from the second one on.
  job.Run("ZhenSuan\n1\n" + kSection + "click CmdScreenOK\n250.12345,120.5\nclick CmdScreenOK\n" +
          "esc\nclick CmdZuobiaoOk\n" + kPoints.substr(kPoints.find("TextJDX=500")) + kProfile +
          kWrite);
  EXPECT_THAT(job.Read("typed.dat"), HasSubstr("\r\n120.5,250.123\r\n500,100\r\n"));
}

TEST_F(RoadForm, ProfileNeedsItsCountFirstAndAtLeastTwoPoints) {
  const std::string output =
      job.Run("ZhenSuan\n1\nTextBoxSqilicheng=5\nTextBoxM=-3\nStartLi=0\nclose\n");
  EXPECT_THAT(output, HasSubstr("[类型错误] 先要确定竖曲线交点总数!\n"));
  EXPECT_THAT(output, HasSubstr("[值错误] 竖曲线交点总数至少需要2个!\n"));
  EXPECT_THAT(job.Run("ZhenSuan\n1\nTextBoxM=50000000\nclose\n"),
              HasSubstr("[值错误] 竖曲线交点总数不能多于10000000个!\n"));
  // A refused count leaves the profile boxes closed, so typing into one of them fails the script.
  const test::Outcome refused =
      job.Try("ZhenSuan\n1\nTextBoxM=-3\nStartLi=0\nTextBoxSuLicheng=3\n");
  EXPECT_THAT(refused.errors, HasSubstr("现在不可用"));
}

TEST_F(RoadForm, WritingChecksEveryCountAndNumberFirst) {
  // The count is set but no section, so the check stops at the pavement width. The form stays
  // open, as the close that follows shows.
  const std::string output = job.Run("ZhenSuan\n1\nJiaodiansu=2\nclick CmdDataToFile\nclose\n");
  EXPECT_THAT(output, HasSubstr("[类型错误] 路面总宽度需要数值!\n"));
  EXPECT_THAT(output, HasSubstr("命令：没有可用的公路数据"));
}

TEST_F(RoadForm, CancelAsksFirstAndACancelledDialogWritesNothing) {
  // The first answer returns to the form, which is why the button can be clicked again; the second
  // one leaves it without a road.
  const std::string output =
      job.Run("ZhenSuan\n1\nJiaodiansu=3\nclick CmdCancel\ncancel\nclick CmdCancel\nok\n");
  EXPECT_THAT(output, HasSubstr("[类型错误] 您真的需要退出吗？\n退出单击 确定\n返回单击 取消"));
  EXPECT_THAT(output, HasSubstr("命令：没有可用的公路数据"));
  job.Run("ZhenSuan\n1\n" + kSection + kPoints + kProfile + "click CmdDataToFile\n\n");
  EXPECT_FALSE(std::filesystem::exists(job.Path("typed.dat")));
}

}  // namespace
}  // namespace geoplanix
