/*
 * Runs the GC_DTM_TiJi command from its prompts to its listing. Each of the two surfaces comes
 * either from a network file (answer 2) or from a pick in the drawing (answer 1), and the first
 * one given counts as the earlier survey. The tests read the listing back, since it holds more
 * digits than the message, and also check the outlines drawn on the cut and fill layers. The
 * expected totals come from a pair worked out by hand or from test::ClippedVolumes.
 */
#include <gmock/gmock.h>

#include "clipping.h"
#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

// Writes nine lines for a triangle, x, y and z of each corner in turn, with no count or header. An
// empty network gives an empty text.
std::string TinFileText(const TinCollection& network) {
  std::string text;
  for (const TriangleCoords& t : network) {
    for (const PointCoords& p : t) {
      for (const double number : {p.x, p.y, p.z}) text += ExactText(number) + "\r\n";
    }
  }
  return text;
}

TriangleCoords Corners(double za, double zb, double zc) {
  return {{{0, 0, za}, {10, 0, zb}, {0, 10, zc}}};
}

TEST(VolumeCommand, ListsEveryPieceAndNamesTheListingAfterTheLastNetworkFile) {
  test::Job job;
  job.Write("one.sjw", TinFileText({Corners(10, 12, 10)}));
  job.Write("two.sjw", TinFileText({Corners(11, 11, 11)}));
  // The empty first answer leads to a file name here, as 2 does for the second surface.
  const std::string output = job.Run("GC_DTM_TiJi\n\none.sjw\n2\ntwo.sjw\n");
  // The totals are 25/6 and 125/6, rounded to two decimals. The elapsed time is part of the
  // expected text, so the run must report zero seconds.
  EXPECT_THAT(output, HasSubstr("挖方量：4.17;填方量：20.83\n工程量清单详见文件：" +
                                job.Path("two.sjw").string() + "_FLW.dat; 耗时00:00:00"));
  // One block for each piece: its number, three corners as number, x, y, first and second
  // elevation, then its volumes. The side without volume is written as 0.00 inside the quotes.
  // Piece 1 has height differences 0, 1 and 0 over an area of 12.5, hence 4.1667.
  EXPECT_EQ(job.Read("two.sjw_FLW.dat"),
            "\"三角形编号:\",1\r\n1,5,5,11,11\r\n2,10,0,12,11\r\n3,5,0,11,11\r\n"
            "\"挖方：\",4.16666666666667,\"填方:  0.00\"\r\n"
            "\"三角形编号:\",2\r\n1,5,5,11,11\r\n2,5,0,11,11\r\n3,0,0,10,11\r\n"
            "\"挖方：0.00\",\"填方:\",4.16666666666667\r\n"
            "\"三角形编号:\",3\r\n1,5,5,11,11\r\n2,0,0,10,11\r\n3,0,10,10,11\r\n"
            "\"挖方：0.00\",\"填方:\",16.6666666666667\r\n"
            "\"*********************工程量汇总*************************\"\r\n"
            "\"挖方总量:\",4.16666666666667,\"填方总量:\",20.8333333333333\r\n");
  const auto cut = job.Entities(acad::EntityKind::kPolyline3d, "挖方");
  const auto fill = job.Entities(acad::EntityKind::kPolyline3d, "填方");
  ASSERT_EQ(cut.size(), 1);
  ASSERT_EQ(fill.size(), 2);
  EXPECT_TRUE(cut[0]->closed);
  // The outlines are drawn flat at 0, so elevations can be had from the listing but not from these
  // polylines.
  EXPECT_THAT(cut[0]->vertices, testing::Each(testing::Field(&PointCoords::z, 0)));
  EXPECT_EQ(job.Drawing().LayerTable().Find("挖方")->Current().color, 190);
  EXPECT_EQ(job.Drawing().LayerTable().Find("填方")->Current().color, 8);
}

/// The totals that the command reports, as it lists them.
test::CutAndFill ListedTotals(const std::string& listing) {
  // The listing must contain this label, which stands in its summary; the blocks of the pieces use
  // a shorter one.
  const auto at = listing.find("\"挖方总量:\",");
  std::istringstream line(listing.substr(at + std::string("\"挖方总量:\",").size()));
  test::CutAndFill totals;
  std::string fill_label;
  char comma = 0;
  // The rest of the line reads like 4.17,"填方总量:",20.83. The number stops at the comma, getline
  // drops the quoted label with its comma, and the second number follows.
  line >> totals.cut >> comma;
  std::getline(line, fill_label, ',');
  line >> totals.fill;
  return totals;
}

TEST(VolumeCommand, SwappingTheSurveysSwapsCutAndFillAtSurveyCoordinates) {
  test::Job job;
  const PointCoords origin = test::kSurveyOrigin;
  const TinCollection before = test::GridNetwork(8, 10, origin, test::HillElevation, 4);
  // Six cells of 80 / 6 cover the same square as eight cells of 10, so no part of either survey
  // lies outside the other.
  const TinCollection after = test::GridNetwork(
      6, 80.0 / 6, origin, [](double e, double) { return 95 + 0.2 * e; }, 5);
  job.Write("before.sjw", TinFileText(before));
  job.Run("layer 二期\n");
  job.Draw(after);
  job.Run("GC_DTM_TiJi\n2\nbefore.sjw\n1\nlayer 二期\n\n");
  const test::CutAndFill forward = ListedTotals(job.Read("before.sjw_FLW.dat"));

  job.Write("after.sjw", TinFileText(after));
  // The later survey is still in the drawing, so the earlier one goes on a layer of its own for
  // the pick to tell them apart.
  job.Run("layer 一期\n");
  job.Draw(before);
  job.Run("GC_DTM_TiJi\n2\nafter.sjw\n1\nlayer 一期\n\n");
  const test::CutAndFill backward = ListedTotals(job.Read("after.sjw_FLW.dat"));

  test::CutAndFill clipped;
  for (const TriangleCoords& t1 : before) {
    for (const TriangleCoords& t2 : after) {
      const test::CutAndFill pair = test::ClippedVolumes(t1, t2);
      clipped.cut += pair.cut, clipped.fill += pair.fill;
    }
  }
  const double allowed = 1e-6 * (clipped.cut + clipped.fill);
  // Both volumes must be well above zero, or exchanging them would prove nothing.
  ASSERT_GT(std::min(clipped.cut, clipped.fill), 10);
  EXPECT_NEAR(forward.cut, clipped.cut, allowed);
  EXPECT_NEAR(forward.fill, clipped.fill, allowed);
  // The backward run gives the later survey first, so its cut must equal the exact fill.
  EXPECT_NEAR(backward.cut, clipped.fill, allowed);
  EXPECT_NEAR(backward.fill, clipped.cut, allowed);
}

// With both surfaces picked on screen there is no network file to name the listing after, and it
// goes under a fixed name in the data folder.
TEST(VolumeCommand, PicksOnScreenIntoTheDataFolderAndRefusesAnEmptyFile) {
  test::Job job;
  job.Draw({Corners(10, 12, 11)});
  EXPECT_THAT(
      job.Run("GC_DTM_TiJi\n1\nall\n\n\nall\n\n"),
      HasSubstr("挖方量：0;填方量：0\n工程量清单详见文件：c:\\Geoplanix\\FangLiangBiao.dat"));
  EXPECT_EQ(job.Read("data/FangLiangBiao.dat"),
            "\"*********************工程量汇总*************************\"\r\n"
            "\"挖方总量:\",0,\"填方总量:\",0\r\n");

  job.Write("empty.sjw", "");
  // The script stops after the first file, because the empty network is refused as soon as it is
  // named.
  const test::Outcome outcome = job.Try("GC_DTM_TiJi\n2\nempty.sjw\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.errors, HasSubstr("empty.sjw"));
  // Cancelling at the first prompt is a normal end with status 0, unlike the refused file above.
  const test::Outcome escaped = job.Try("GC_DTM_TiJi\nesc\n");
  EXPECT_EQ(escaped.status, 0);
  EXPECT_THAT(escaped.output, testing::EndsWith("esc\n*取消*\n"));
}

}  // namespace
}  // namespace geoplanix
