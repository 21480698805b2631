/*
 * Checks which points lie inside a boundary, first on the bare PointSet and then through the
 * commands that write such points to a file or delete them. The command tests share a row of
 * markers with known x values and two overlapping boxes, so the x values that are written or left
 * show which points were taken. Answers are typed in the order the commands ask: boundaries, an
 * empty line, the form for the kind of point, then a file name if one is needed.
 */
#include <gmock/gmock.h>

#include "geometry/polygon.h"
#include "points/boundaries.h"
#include "support/ground.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using acad::EntityKind;

// Accepts the form as it opens, which chooses the block Blpoint.
constexpr const char* kBlockKind = "click CommandButton1\n";

TEST(PointSet, AgreesWithTheWindingTestAndClosesAnOpenBoundary) {
  for (const PointCoords& origin : test::kOrigins) {
    const PointList points = test::RandomPoints(4000, 100, 7, origin);
    // A star of 100 vertices, not convex, given open: its chord closes it.
    PointList star;
    for (int i = 0; i < 100; ++i) {
      const double angle = i * 2 * 3.14159265358979 / 100;
      // Radii of 45 and 20 in turn give 50 spikes around the centre (50, 50), with deep notches
      // that a test by convex hull or bounding box would get wrong.
      const double radius = i % 2 == 0 ? 45 : 20;
      star.push_back(
          {origin.x + 50 + radius * std::cos(angle), origin.y + 50 + radius * std::sin(angle)});
    }
    PointList closed = star;
    closed.push_back(star.front());
    std::vector<std::uint32_t> expected;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Indices are collected in rising order, and Inside must return them in that order too, as
      // the lists are compared element by element.
      if (PointInPolygon(points[i], closed)) expected.push_back(i);
    }
    // Makes sure that the comparison is not between two nearly empty lists.
    EXPECT_GT(expected.size(), 500);
    const PointSet set(points);
    EXPECT_EQ(set.Inside(star), expected);
    EXPECT_EQ(set.Inside(closed), expected);
    EXPECT_TRUE(set.Inside({}).empty());
  }
}

class Boundaries : public testing::Test {
 protected:
  // Markers in a row at x = 1 ... 9, and a point entity, a text and another block inside too.
  Boundaries() {
    workbench::Drawing& drawing = job.Drawing();
    const acad::Block& marker = drawing.AddBlock("Blpoint");
    // The height is 1.5 times x, so each marker can be recognised in the written file: 3 at x = 2,
    // 4.5 at x = 3.
    for (int x = 1; x <= 9; ++x) drawing.ModelSpace().InsertBlock(marker, {double(x), 5, x * 1.5});
    drawing.ModelSpace().AddPoint({2, 5.5, 0});
    drawing.ModelSpace().AddText("2", {2, 5.2, 0}, 1);
    drawing.ModelSpace().InsertBlock(drawing.AddBlock("other"), {2, 5.1, 0});
    // Two overlapping boxes round x = 1 to 4 and x = 3 to 6, the second given open.
    job.Run(test::Pline({{0.5, 4}, {4.5, 4}, {4.5, 6}, {0.5, 6}}, true) +
            test::Pline({{2.5, 3}, {6.5, 3}, {6.5, 7}, {2.5, 7}}));
  }

  // Keeps the order of the drawing and leaves out references to other blocks.
  std::vector<double> MarkerXs() {
    std::vector<double> xs;
    for (const auto* e : job.Entities(EntityKind::kBlockReference)) {
      if (e->As<workbench::Reference>()->block->Name() == "Blpoint") xs.push_back(e->vertices[0].x);
    }
    return xs;
  }

  // Picks the first box on its left edge and the second on its right edge; the empty line ends the
  // picking.
  static constexpr const char* kBothBoundaries = "0.5,5\n6.5,5\n\n";
  test::Job job;
};

TEST_F(Boundaries, SecltPointWritesAPointOncePerBoundaryThatHoldsIt) {
  job.Run(std::string("GC_SecltPoint\n") + kBothBoundaries + kBlockKind + "in.dat\n");
  EXPECT_EQ(job.Read("in.dat"),
            "1,,1,5,1.5\r\n2,,2,5,3\r\n3,,3,5,4.5\r\n4,,4,5,6\r\n"
            "5,,3,5,4.5\r\n6,,4,5,6\r\n7,,5,5,7.5\r\n8,,6,5,9\r\n");
  EXPECT_EQ(MarkerXs().size(), 9);
}

TEST_F(Boundaries, DelPointDeletesOnlyAccessibleSurveyPointsOfTheKindInAnyLetterCase) {
  workbench::Drawing& drawing = job.Drawing();
  for (const auto& [name, change] : std::vector<std::pair<const char*, void (*)(acad::Layer&)>>{
           {"off", [](acad::Layer& l) { l.SetOn(false); }},
           {"frozen", [](acad::Layer& l) { l.SetFrozen(true); }},
           {"locked", [](acad::Layer& l) { l.SetLocked(true); }}}) {
    // The markers at x = 3.25 lie inside both boxes, so only the state of their layer can save
    // them.
    change(drawing.AddLayer(name));
    drawing.ModelSpace().InsertBlock(*drawing.BlockTable().Find("Blpoint"), {3.25, 5, 0},
                                     {.layer = drawing.LayerTable().Find(name)});
  }
  // The chooser offers "BLpoint" when its block option is chosen again.
  job.Run(std::string("GC_DelPoint\n") + kBothBoundaries +
          "click OptionButton2\nclick OptionButton1\nclick CommandButton1\n");
  // The markers at 1 to 6 are gone, including 3 and 4, which both boxes hold. The seven references
  // left are these six and the one to "other".
  EXPECT_THAT(MarkerXs(), testing::ElementsAre(7, 8, 9, 3.25, 3.25, 3.25));
  EXPECT_EQ(job.Entities(EntityKind::kPoint).size(), 1);
  EXPECT_EQ(job.Entities(EntityKind::kText).size(), 1);
  EXPECT_EQ(job.Entities(EntityKind::kBlockReference).size(), 7);

  job.Run(std::string("GC_DelPoint\n") + kBothBoundaries +
          "click OptionButton2\nclick CommandButton1\n");
  EXPECT_TRUE(job.Entities(EntityKind::kPoint).empty());
}

TEST_F(Boundaries, NoBoundaryDoesNothingAndACancelledFileWritesNothing) {
  job.Run(std::string("GC_DelPoint\n\n") + kBlockKind);
  EXPECT_EQ(MarkerXs().size(), 9);
  // The empty answer in place of a file name cancels the dialog.
  job.Run(std::string("GC_SecltPoint\n") + kBothBoundaries + kBlockKind + "\n");
  EXPECT_FALSE(std::filesystem::exists(job.Path("in.dat")));
  job.Run(std::string("GC_SecltPoint\n\n") + kBlockKind + "none.dat\n");
  EXPECT_EQ(job.Read("none.dat"), "");
}

}  // namespace
}  // namespace geoplanix
