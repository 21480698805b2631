/*
 * Checks how records of a data file are matched to points by their plan position, first in
 * MatchRecords alone and then through the FileCompare command. The command takes the drawn points
 * inside each picked boundary, looks up their records in a source file and copies those to an
 * output file. The tests also require that it leaves the drawing's settings alone and writes no
 * output when it is cancelled or fails.
 */
#include <gmock/gmock.h>

#include "points/matching.h"
#include "support/ground.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using acad::EntityKind;

TEST(MatchRecords, AgreesWithAScanOfEveryRecord) {
  for (const PointCoords& origin : test::kOrigins) {
    PointList places = test::RandomPoints(2000, 50, 3, origin);
    std::vector<PointRecord> records;
    for (const PointCoords& p : test::RandomPoints(3000, 50, 4, origin))
      records.push_back({{}, {}, p});
    // Records at and about some places: within, on and beyond the tolerance.
    for (std::size_t i = 0; i < places.size(); i += 7) {
      // Moves x and y by the same amount in opposite directions. At 0.0001 the rounding of the sum
      // decides on which side of the limit a record falls, so MatchRecords must agree with the
      // scan's subtraction and strict comparison.
      for (const double d : {0.0, 0.00005, -0.00009, 0.0001, 0.0002}) {
        records.push_back({{}, {}, {places[i].x + d, places[i].y - d, 1}});
      }
    }
    places.push_back(places[0]);  // A place found twice gives its records twice.
    // The scan fixes the order as well: place by place, and by rising record number within a
    // place.
    std::vector<std::size_t> expected;
    for (const PointCoords& place : places) {
      for (std::size_t r = 0; r < records.size(); ++r) {
        const PointCoords& p = records[r].point;
        if (std::abs(p.x - place.x) < 0.0001 && std::abs(p.y - place.y) < 0.0001)
          expected.push_back(r);
      }
    }
    // Every seventh of 2000 places makes 286, each with at least three records within the
    // tolerance (0, 0.00005 and -0.00009), so 858 matches are certain.
    EXPECT_GT(expected.size(), 800);
    EXPECT_EQ(MatchRecords(places, records, 0.0001), expected);
  }
}

class Compare : public testing::Test {
 protected:
  // Survey points drawn at x = 1 ... 6; the source file has records for some, with codes.
  Compare() {
    workbench::Drawing& drawing = job.Drawing();
    const acad::Block& marker = drawing.AddBlock("Blpoint");
    for (int x = 1; x <= 6; ++x) drawing.ModelSpace().InsertBlock(marker, {double(x), 5, 0});
    // P3b is 0.00009 off its marker and matches; P5 is 0.00011 off and does not. P9 has no marker.
    // The blank line ends the records, so P4 is not found although its marker lies in the second
    // box.
    job.Write("src.dat",
              "\"P2\",路边,2.00005,4.99995,12.5\r\n"
              "3,,3,5,13\r\n"
              "\"P3b\",7,3.00009,5,13.1\r\n"
              "\"P5\",,5.00011,5,15\r\n"
              "\"P6\",,6,5,16\r\n"
              "\"P9\",,9,5,19\r\n"
              "\r\n"
              "\"P4\",,4,5,14\r\n");
    // Set to known values so that the tests can tell whether the command puts them back.
    job.Drawing().SetVariable("PDMODE", 3);
    job.Drawing().SetVariable("PDSIZE", 0.2);
    // A box round x = 2 to 3, then one round x = 3 to 6.
    job.Run(test::Pline({{1.5, 4}, {3.5, 4}, {3.5, 6}, {1.5, 6}}, true) +
            test::Pline({{2.5, 3}, {6.5, 3}, {6.5, 7}, {2.5, 7}}, true) + "layer 0\n");
    // The last entity is the second box. Raised to 40 it must still serve as a boundary in plan,
    // and keep its elevation.
    job.Drawing().SetElevation(job.Drawing().ModelSpace().Items().back(), 40);
  }

  test::Job job;
};

TEST_F(Compare, CopiesTheRecordsOfThePointsInsideEachBoundaryInTurn) {
  // After the two picks and the form, the output file is asked for before the source.
  job.Run("FileCompare\n1.5,5\n6.5,5\n\nclick CommandButton1\nout.dat\nsrc.dat\n");
  // The marker at x = 3 lies in both boxes, so its two records are copied twice.
  EXPECT_EQ(job.Read("out.dat"),
            "\"P2\",\"路边\",2.00005,4.99995,12.5\r\n"
            "3,,3,5,13\r\n\"P3b\",7,3.00009,5,13.1\r\n"
            "3,,3,5,13\r\n\"P3b\",7,3.00009,5,13.1\r\n"
            "\"P6\",,6,5,16\r\n");
  EXPECT_EQ(job.Drawing().GetVariable("PDMODE"), 3);
  EXPECT_EQ(job.Drawing().GetVariable("PDSIZE"), 0.2);
  EXPECT_TRUE(job.Drawing().SelectionSets().empty());
  EXPECT_EQ(job.Entities(EntityKind::kLightweightPolyline)[1]->vertices[0].z, 40);
}

TEST_F(Compare, TheSourceMayBeTheOutputAndACancelledDialogWritesNothing) {
  // Works only if the source has been read in full before the output replaces it.
  job.Run("FileCompare\n6.5,5\n\nclick CommandButton1\nsrc.dat\nsrc.dat\n");
  EXPECT_EQ(job.Read("src.dat"), "3,,3,5,13\r\n\"P3b\",7,3.00009,5,13.1\r\n\"P6\",,6,5,16\r\n");

  // The empty answer cancels first the output dialog, then in the next run the source dialog.
  job.Run("FileCompare\n6.5,5\n\nclick CommandButton1\n\nsrc.dat\n");
  job.Run("FileCompare\n6.5,5\n\nclick CommandButton1\nnew.dat\n\n");
  EXPECT_FALSE(std::filesystem::exists(job.Path("new.dat")));
  EXPECT_EQ(job.Drawing().GetVariable("PDMODE"), 3);

  // The x is no number. The error names the file and its line, and new.dat must not exist, so the
  // source has to be parsed before the output is created.
  job.Write("bad.dat", "1,,x,5,1\r\n");
  EXPECT_THAT(job.Try("FileCompare\n6.5,5\n\nclick CommandButton1\nnew.dat\nbad.dat\n").errors,
              testing::HasSubstr("bad.dat:1: X坐标不是数值"));
  EXPECT_FALSE(std::filesystem::exists(job.Path("new.dat")));
}

}  // namespace
}  // namespace geoplanix
