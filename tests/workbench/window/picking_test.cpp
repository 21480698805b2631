/*
 * Drives picking in the drawing with the mouse and keys: selecting objects, snapping to points and
 * vertices, and closing the window during a prompt or with unsaved changes. Each test draws its
 * objects first and zooms to them, so that drawing coordinates can be turned into pixels, and then
 * queues steps that Go() runs in order. A selection or point request blocks inside its own step
 * while later steps supply the clicks, and its result is checked after Go(). Clicks in the
 * snapping tests are placed a few pixels off on purpose, and exact equality then shows that the
 * point came from the object and not from the cursor.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "acad/document.h"
#include "support/ground.h"
#include "support/job.h"
#include "window_job.h"

namespace geoplanix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Whether any pixel within `reach` of `at` has about that colour.
bool ShowsNear(const QImage& image, QPoint at, QColor color, int reach = 3) {
  // Scans a square of 2 * reach + 1 pixels a side, 7 by 7 by default, as a line may be drawn a
  // pixel or so away from the computed place. The square has to lie inside the image, since
  // pixelColor() is undefined outside it.
  for (int dx = -reach; dx <= reach; ++dx) {
    for (int dy = -reach; dy <= reach; ++dy) {
      const QColor pixel = image.pixelColor(at + QPoint(dx, dy));
      // The differences of the three channels are added up and must stay below 60. Against (255,
      // 210, 60), a pixel of (245, 200, 50) differs by 30 and matches, while (235, 190, 40)
      // differs by exactly 60 and does not.
      if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
              std::abs(pixel.blue() - color.blue()) <
          60) {
        return true;
      }
    }
  }
  return false;
}

// Has to stay within that tolerance of the colour in which the canvas draws selected objects.
const QColor kHighlight(255, 210, 60);

TEST(Picking, ClickWindowAndCrossingFillASelectionThatIsHighlighted) {
  WindowJob job;
  // The lines get the ids 1 to 4 in this order, and the check at the end relies on it. The first
  // three lie along y = 0 with gaps between them; the fourth is never picked.
  for (const char* line :
       {"pline 0,0 10,0", "pline 20,0 30,0", "pline 40,0 50,0", "pline 0,30 50,30"}) {
    job.Type(line);
  }
  job.ZoomExtents();
  std::vector<acad::ObjectId> picked;
  bool finished = false;
  job.Then([&] {
    auto set = job.Drawing().AddSelectionSet("picks");
    // Waits here while the following steps pick, and returns true once the right click ends the
    // selection. The items are copied out because the set is local to this step.
    finished = set->SelectOnScreen({});
    picked.assign(set->Items().begin(), set->Items().end());
  });
  job.Then([&] { job.Drag({-2, -2}, {12, 2}); });  // a window round the first
  // Dragged from right to left and smaller than the line, which runs from x = 20 to 30. It can
  // only take the line by crossing it, as a window would have to enclose it.
  job.Then([&] { job.Drag({25, 1}, {22, -1}); });  // a crossing through the second
  job.Then([&] { job.Click({45, 0}); });
  job.Then([&] {
    // Taken while the selection is still open, before the right click ends it.
    const QImage picture = job.Picture();
    EXPECT_TRUE(ShowsNear(picture, job.ScreenPoint({5, 0}), kHighlight));
    EXPECT_TRUE(ShowsNear(picture, job.ScreenPoint({45, 0}), kHighlight));
    // The unpicked fourth line is the counter-check: without it, a canvas that highlighted
    // everything would pass.
    EXPECT_FALSE(ShowsNear(picture, job.ScreenPoint({25, 30}), kHighlight));
    WindowJob::Keep(job.Window(), "selection");
  });
  job.Then([&] { job.Click({0, 0}, Qt::RightButton); });
  ASSERT_TRUE(job.Go());
  EXPECT_TRUE(finished);
  EXPECT_THAT(picked, ElementsAre(acad::ObjectId{1}, acad::ObjectId{2}, acad::ObjectId{3}));
}

TEST(Picking, EscapeGivesUpTheSelection) {
  WindowJob job;
  job.Type("pline 0,0 10,0");
  job.ZoomExtents();
  // Starts as true, so that the false expected below has to come from SelectOnScreen().
  bool finished = true;
  job.Then([&] { finished = job.Drawing().AddSelectionSet("picks")->SelectOnScreen({}); });
  // One object is already picked when Escape comes, so the selection is given up even though it is
  // not empty.
  job.Then([&] { job.Click({5, 0}); });
  // After a click in the drawing, the keys still go to the command line.
  job.Then([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
  ASSERT_TRUE(job.Go());
  EXPECT_FALSE(finished);
}

// A terrain line runs exactly from one survey point or vertex to the next.
TEST(Picking, PlineSnapsClickedPointsToVerticesAndSurveyPoints) {
  WindowJob job;
  // The odd decimals are places that a click on a whole pixel would not hit by chance, so equal
  // coordinates at the end mean that the click snapped.
  const PointCoords survey{kSurveyOrigin.x + 12.3456, kSurveyOrigin.y + 7.8912, 101.25};
  const PointCoords corner{kSurveyOrigin.x + 40.0001, kSurveyOrigin.y + 30.0002, 0};
  job.Drawing().ModelSpace().AddPoint(survey);
  // Both ways of snapping are covered: `survey` is a point entity, while `corner` is a vertex of
  // this line.
  job.Type("pline " + Typed(kSurveyOrigin) + " " + Typed(corner));
  job.ZoomExtents();
  // The line drawn by clicks goes on a layer of its own, which is how it is told from the line
  // above when the entities are searched.
  job.Type("layer 地形线");
  job.Then([&] { job.Type("pline"); });
  job.Then([&] {
    // Hovering two pixels off, without a click, is enough for the label to show the survey point's
    // elevation.
    QTest::mouseMove(&job.Canvas(), job.ScreenPoint(survey) + QPoint(2, -2));
    const auto* label = job.Window().findChild<QLabel*>("coordinates");
    EXPECT_THAT(label->text().toStdString(), HasSubstr("101.25"));
  });
  job.Then([&] { job.ClickBeside(survey, {2, -2}); });
  job.Then([&] { job.ClickBeside(corner, {-3, 1}); });
  job.Then([&] { job.Click(corner, Qt::RightButton); });
  ASSERT_TRUE(job.Go());
  // The lambda is called on the spot so that `lines` can be const. The pointers refer to the
  // drawing's own entities, so the drawing must not change while they are in use.
  const auto lines = [&] {
    std::vector<const workbench::Entity*> found;
    job.Drawing().ModelSpace().ForEach([&](acad::ObjectId, const workbench::Entity& entity) {
      if (entity.layer->Name() == "地形线") found.push_back(&entity);
    });
    return found;
  }();
  ASSERT_EQ(lines.size(), 1U);
  const PointList& vertices = lines[0]->vertices;
  ASSERT_EQ(vertices.size(), 2U);
  EXPECT_EQ(vertices[0].x, survey.x);
  EXPECT_EQ(vertices[0].y, survey.y);
  EXPECT_EQ(vertices[1].x, corner.x);
  EXPECT_EQ(vertices[1].y, corner.y);
}

TEST(Picking, PlineByPointsNeedsTwoAndClosesOnC) {
  WindowJob job;
  job.Type("pline 0,0 100,100");
  job.ZoomExtents();
  job.Type("layer 边界");
  // Typed and clicked points are mixed in one command. The empty line after the first point is
  // refused with a message and the command goes on asking.
  job.Then([&] { job.Type("pline"); });
  job.Then([&] { job.Type("10,10"); });
  job.Then([&] { job.Type(""); });  // one point is not yet a polyline
  job.Then([&] { job.Type("90,10"); });
  job.Then([&] { job.ClickBeside({100, 100}, {-3, 2}); });
  job.Then([&] { job.Type("c"); });
  ASSERT_TRUE(job.Go());
  const workbench::Entity* boundary = nullptr;
  job.Drawing().ModelSpace().ForEach([&](acad::ObjectId, const workbench::Entity& entity) {
    if (entity.layer->Name() == "边界") boundary = &entity;
  });
  ASSERT_NE(boundary, nullptr);
  EXPECT_TRUE(boundary->closed);
  // The points are (10, 10), (90, 10) and (100, 100). Closing sets the flag and does not repeat
  // the first point as a fourth vertex.
  ASSERT_EQ(boundary->vertices.size(), 3U);
  EXPECT_EQ(boundary->vertices[1].x, 90);
  EXPECT_EQ(boundary->vertices[2], (PointCoords{100, 100}));  // snapped to the line's end
  EXPECT_THAT(job.Window().Commands().Text().toStdString(), HasSubstr("多段线至少需要两个点"));
}

// With object snap on, the marker follows the cursor to the vertex, and the point comes with the
// vertex's elevation.
TEST(Picking, ObjectSnapShowsItsMarkerAndGivesTheElevation) {
  WindowJob job;
  // The other end of the line has elevation 90, so 96.375 can only have come from this vertex.
  const PointCoords vertex{kSurveyOrigin.x + 20.125, kSurveyOrigin.y + 10.5, 96.375};
  job.Drawing().ModelSpace().Add3DPoly(
      std::array{PointCoords{kSurveyOrigin.x, kSurveyOrigin.y, 90}, vertex}, false);
  job.ZoomExtents();
  job.Drawing().SetVariable("osmode", acad::kSnapEndpoint);
  PointCoords given;
  job.Then([&] { given = job.Window().CurrentSession().CommandLine().GetPoint("指定点: "); });
  job.Then([&] {
    QTest::mouseMove(&job.Canvas(), job.ScreenPoint(vertex) + QPoint(3, 2));
    // Guards the dereference on the next line. A failed ASSERT leaves only this lambda, so the
    // remaining steps still run and GetPoint() still gets its click.
    ASSERT_TRUE(job.Canvas().Snapped().has_value());
    EXPECT_EQ(*job.Canvas().Snapped(), vertex);
    // Looks 5 pixels to the right of the vertex with a reach of 1, so it is the marker's outline
    // that is tested and not the vertex itself.
    EXPECT_TRUE(ShowsNear(job.Picture(), job.ScreenPoint(vertex) + QPoint(5, 0), {255, 160, 0}, 1));
  });
  job.Then([&] { job.ClickBeside(vertex, {3, 2}); });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(given, vertex);
}

// A triangle drawn by hand between survey points takes their exact places and elevations, though
// each click lands a few pixels beside its point; a click on empty ground is refused until it
// finds a point.
TEST(Picking, AddTrianleSnapsEachCornerToASurveyPoint) {
  WindowJob job;
  const std::array<PointCoords, 3> corners{{
      {kSurveyOrigin.x + 0.0004, kSurveyOrigin.y + 0.0007, 101.125},
      {kSurveyOrigin.x + 30.0003, kSurveyOrigin.y + 2.0001, 98.375},
      {kSurveyOrigin.x + 14.9999, kSurveyOrigin.y + 25.0002, 104.0625},
  }};
  for (const PointCoords& p : corners) job.Drawing().ModelSpace().AddPoint(p);
  job.ZoomExtents();
  job.Then([&] { job.Type("AddTrianle"); });
  job.Then([&] {
    QTest::mouseMove(&job.Canvas(), job.ScreenPoint(corners[0]) + QPoint(3, -2));
    // The optional is compared directly with the point; if nothing is snapped, it is empty and
    // compares unequal, so no separate check is needed.
    EXPECT_EQ(job.Canvas().Snapped(), corners[0]);
    const auto* label = job.Window().findChild<QLabel*>("coordinates");
    EXPECT_THAT(label->text().toStdString(), HasSubstr("101.125"));
  });
  job.Then([&] { job.ClickBeside(corners[0], {3, -2}); });
  job.Then([&] { job.ClickBeside(corners[1], {-2, 3}); });
  job.Then([&] { job.ClickBeside(corners[2], {1, 4}); });
  // Ends the command at its next prompt, after one full triangle; the position does not become a
  // corner.
  job.Then([&] { job.Click(corners[0], Qt::RightButton); });
  ASSERT_TRUE(job.Go());
  const TinCollection drawn = [&] {
    TinCollection found;
    job.Drawing().ModelSpace().ForEach([&](acad::ObjectId, const workbench::Entity& entity) {
      // Keeps 3D polylines with at least three vertices, which leaves out the survey points in the
      // same space.
      if (entity.kind == acad::EntityKind::kPolyline3d && entity.vertices.size() >= 3) {
        found.push_back({{entity.vertices[0], entity.vertices[1], entity.vertices[2]}});
      }
    });
    return found;
  }();
  ASSERT_EQ(drawn.size(), 1U);
  // The order of the corners is left open, but each must equal its survey point exactly, elevation
  // included.
  EXPECT_THAT(drawn[0], testing::UnorderedElementsAreArray(corners));
  // The corners snapped during the command, yet the object snap variable reads 0 once it is over.
  EXPECT_EQ(job.Drawing().GetVariable("osmode"), 0);
}

TEST(Picking, ClosingTheWindowAtAPromptCancelsTheCommand) {
  WindowJob job;
  job.Type("pline 0,0 10,0");
  job.ZoomExtents();
  job.Then([&] { job.Type("SetLayer"); });
  // Waits for the prompt, so that the window is closed while the command is still in the middle of
  // asking.
  job.When([&] { return job.Window().IsAsking(); }, [&] { job.Window().close(); });
  // The drawing has changed since it was opened, so closing asks first.
  job.When(
      [&] { return WindowJob::Front<QMessageBox>() != nullptr; },
      [&] { WindowJob::Click(WindowJob::Front<QMessageBox>()->button(QMessageBox::Discard)); });
  ASSERT_TRUE(job.Go());
  // Gives the event loop a moment to finish the closing before the window's state is read.
  QTest::qWait(20);
  EXPECT_FALSE(job.Window().isVisible());
  EXPECT_FALSE(job.Window().IsBusy());
  // The prompt ends with nothing selected and the command runs on to its own message, so it is
  // unwound and not simply cut off.
  EXPECT_THAT(job.Window().Commands().Text().toStdString(), HasSubstr("没有选定对象"));
}

TEST(Picking, ClosingWithUnsavedChangesCanBeTakenBack) {
  WindowJob job;
  // A fresh window counts as unchanged, which shows that the line typed next is what makes closing
  // ask.
  EXPECT_FALSE(job.Window().HasUnsavedChanges());
  job.Type("pline 0,0 10,0");
  EXPECT_TRUE(job.Window().HasUnsavedChanges());
  // Closing opens the question box, so it is queued as a step and the next one answers it. Cancel
  // leaves the window open.
  job.Then([&] { job.Window().close(); });
  job.When([&] { return WindowJob::Front<QMessageBox>() != nullptr; },
           [&] { WindowJob::Click(WindowJob::Front<QMessageBox>()->button(QMessageBox::Cancel)); });
  ASSERT_TRUE(job.Go());
  EXPECT_TRUE(job.Window().isVisible());
}

}  // namespace
}  // namespace geoplanix::test
