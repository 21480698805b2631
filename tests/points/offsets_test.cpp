/*
 * Checks the signed offset of points from a structure line, first on StructureLine itself and then
 * through the GC_PianCa command that reports it. StructureLine is held against a plain scan of the
 * segments on long random lines, and against small cases worked by hand. The command tests read a
 * point file, let the script pick a line or none, and then compare the written report with the
 * markers, labels and drawing variables left behind.
 */
#include <gmock/gmock.h>

#include <random>

#include "geometry/plane.h"
#include "points/offsets.h"
#include "support/ground.h"
#include "support/job.h"
#include "text/encoding.h"

namespace geoplanix {
namespace {

using acad::EntityKind;
using testing::ElementsAre;

/// Every segment in turn, as a surveyor would check by hand.
double ScannedOffset(const PointList& vertices, bool closed, const PointCoords& p) {
  PointList line = vertices;
  if (closed) line.push_back(vertices.front());
  // kNoOffset is also the limit of the search: a segment must come strictly nearer than it to
  // count, and it is returned when none does.
  double best = kNoOffset;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const LinePosition position = ToLineFrame(line[i], line[i + 1], p);
    // A segment counts only when the foot of the perpendicular falls on it, both ends included.
    // Beyond a convex corner a point may therefore have no offset from either side.
    if (position.along < 0 || position.along > PlanDistance(line[i], line[i + 1])) continue;
    if (std::abs(position.offset) < std::abs(best)) best = position.offset;
  }
  return best;
}

TEST(StructureLine, FindsWhatAScanOfEverySegmentFinds) {
  std::mt19937_64 random(11);
  for (const PointCoords& origin : test::kOrigins) {
    for (const auto& [closed, count] : {std::pair(false, 100), std::pair(true, 100),
                                        std::pair(false, 1000), std::pair(true, 1000)}) {
      // A winding line, with points near it and far from it.
      std::uniform_real_distribution<double> step(-30, 30);
      // Each step moves x by -10 to 50 and y by -30 to 30, so the line sometimes doubles back and
      // a point may lie beside several segments.
      PointList vertices{origin};
      for (int i = 1; i < count; ++i) {
        vertices.push_back(
            {vertices.back().x + 20 + step(random), vertices.back().y + step(random)});
      }
      PointList points = test::RandomPoints(3000, 2500, 5, {origin.x - 100, origin.y - 1200});
      std::uniform_int_distribution<std::size_t> vertex(0, vertices.size() - 1);
      for (int i = 0; i < 3000; ++i) {
        const PointCoords& v = vertices[vertex(random)];
        points.push_back({v.x + step(random), v.y + step(random)});
      }
      const StructureLine line(vertices, closed);
      for (const PointCoords& p : points) {
        // Exact equality is meant: a faster search may skip segments, but it must pick the same
        // one and compute its offset in the same way as the scan.
        ASSERT_EQ(line.OffsetOf(p), ScannedOffset(vertices, closed, p)) << p.x << "," << p.y;
      }
    }
  }
}

TEST(StructureLine, SignsEndsTiesAndTheClosingSide) {
  const PointList square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // Counter-clockwise.
  struct Case {
    PointList vertices;
    bool closed;
    PointCoords p;
    double offset;
  };
  // Left of the drawing direction is positive, so the inside of a counter-clockwise square is
  // positive. For (-1,5) the closing side runs down x = 0 and gives -1; with the square open, the
  // nearest side with a foot is x = 10, and its left side gives 11.
  const std::vector<Case> cases = {
      {{{0, 0}, {10, 0}}, false, {5, 2}, 2},
      {{{0, 0}, {10, 0}}, false, {5, -2}, -2},
      {{{0, 0}, {10, 0}}, false, {10, 3}, 3},  // The foot on the end qualifies.
      {{{0, 0}, {10, 0}}, false, {10.001, 3}, kNoOffset},
      {{{0, 0}, {10, 0}}, false, {5, 10000}, kNoOffset},
      {{{0, 0}, {10, 0}}, false, {5, -9999.5}, -9999.5},
      {{{0, 0}, {10, 0}, {0, 0}}, false, {5, 2}, 2},  // Of equal sizes the first stands.
      {square, true, {1, 5}, 1},                      // Inside, beside the closing side.
      {square, true, {-1, 5}, -1},
      {square, false, {-1, 5}, 11},  // Without it, across the square.
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(StructureLine(c.vertices, c.closed).OffsetOf(c.p), c.offset, 1e-8)
        << c.p.x << "," << c.p.y;
  }
}

class OffsetReport : public testing::Test {
 protected:
  // The square is drawn last, so it is the last item of the model space when its elevation is set.
  // The blank line before the record named 0 must not end the reading.
  OffsetReport() {
    // Records inside and outside the square, two of them 0.0005 apart, a Chinese name and 0.
    job.Write("b.dat",
              "\"A1\",,5,12,1\r\n12,K,5,8,2\r\n\"北角\",,12,5,3\r\n4,,5.0005,8.0005,4\r\n"
              "\r\n0,,1,5,5\r\n");
    job.Run(test::Pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    job.Drawing().SetElevation(job.Drawing().ModelSpace().Items().back(), 7.5);
  }

  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const auto* e : job.Entities(EntityKind::kText))
      labels.push_back(e->As<workbench::Text>()->text);
    return labels;
  }

  test::Job job;
};

TEST_F(OffsetReport, ReportsEachRecordWithItsOwnItemsTheInsideFirst) {
  const workbench::Block& marker = job.Drawing().AddBlock("Blpoint");
  job.Drawing().ModelSpace().InsertBlock(marker, {5, 8.0002, 0});  // The user's own marker.
  // The answers are the file, the label height 0.5, and a pick at 0,5, which lies on the closing
  // side of the square.
  job.Run("GC_PianCa\nb.dat\n0.5\n0,5\n\n");
  // Positive offsets come first and negative ones after, each group in file order, while the
  // labels below keep the order of the file.
  EXPECT_EQ(job.Read("b.dat_pian"),
            "12,\"K\",5,8,2,1.99999999794897\r\n"
            "4,,5.0005,8.0005,4,1.99949999794917\r\n"
            "0,,1,5,5,0.999999996923449\r\n"
            "\"A1\",,5,12,1,-2.00000000205103\r\n"
            "\"北角\",,12,5,3,-2.00000000102552\r\n");

  // One marker and one label for each record, and the user's marker as it was.
  const auto markers = job.Entities(EntityKind::kBlockReference);
  // The five records plus the user's marker. That marker lies within a millimetre of two records,
  // so matching by position could confuse them.
  ASSERT_EQ(markers.size(), 6);
  EXPECT_EQ(markers[0]->vertices[0], (PointCoords{5, 8.0002, 0}));
  EXPECT_THAT(Labels(), ElementsAre("A1", " 12", "北角", " 4", " 0"));
  EXPECT_EQ(job.Drawing().GetVariable("PDMODE"), 0);
  EXPECT_EQ(job.Drawing().GetVariable("PDSIZE"), 0.5);
  // The structure line keeps its elevation, and the marker block gained a point.
  EXPECT_EQ(job.Entities(EntityKind::kLightweightPolyline)[0]->vertices[2].z, 7.5);
  EXPECT_EQ(marker.Items().size(), 1);
}

TEST_F(OffsetReport, WithoutALineOrAHeightEveryPointIsStillReported) {
  job.Drawing().SetVariable("PDSIZE", 3);
  // "abc" is no height, so no labels are drawn and PDSIZE keeps its 3; the empty answer picks no
  // line, so the offsets are 10000.
  job.Run("GC_PianCa\nb.dat\nabc\n\n");
  const std::string report = job.Read("b.dat_pian");
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 5);
  EXPECT_TRUE(report.starts_with("\"A1\",,5,12,1,10000\r\n"));
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(job.Entities(EntityKind::kBlockReference).size(), 5);
  EXPECT_EQ(job.Drawing().GetVariable("PDSIZE"), 3);
}

TEST_F(OffsetReport, ChineseNamesGoBackIntoAGbkReport) {
  test::Job gbk(CodePage::kGbk);
  gbk.Write("g.dat", Recode("\"界桩一\",,1,1,0\r\n", "UTF-8", "GBK"));
  gbk.Run("GC_PianCa\ng.dat\n1\n\n");
  EXPECT_EQ(gbk.Read("g.dat_pian"), Recode("\"界桩一\",,1,1,0,10000\r\n", "UTF-8", "GBK"));
  EXPECT_EQ(gbk.Entities(EntityKind::kText)[0]->As<workbench::Text>()->text, "界桩一");

  // A name that GBK cannot hold fails the command, and the old report stays.
  gbk.Write("g.dat", "\"界桩一\",,1,1,0\r\n\"A😀\",,2,2,0\r\n");
  // The first record could be written and the second cannot, so a report written in place would
  // already have lost its old content.
  const test::Outcome outcome = gbk.Try("GC_PianCa\ng.dat\n1\n\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.errors,
              testing::HasSubstr("g.dat_pian:2: 无法用GBK编码写出“😀”：\"A😀\",,2,2,0,10000"))
      << outcome;
  EXPECT_EQ(gbk.Read("g.dat_pian"), Recode("\"界桩一\",,1,1,0,10000\r\n", "UTF-8", "GBK"));
}

}  // namespace
}  // namespace geoplanix
