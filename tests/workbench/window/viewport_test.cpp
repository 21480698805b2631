/*
 * Checks the mapping between drawing and screen, first on a bare Viewport and then through mouse
 * events on the canvas of a live window. The pattern is mostly the same: note which drawing point
 * lies under a pixel, zoom or pan, and expect that point where the movement should have put it.
 * The tests of the bare Viewport set its size first, since fitting depends on it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "support/ground.h"
#include "window_job.h"
#include "workbench/window/viewport.h"

namespace geoplanix::test {
namespace {

using workbench::Viewport;

// Compares x and y only; z is left out.
void ExpectNear(const PointCoords& a, const PointCoords& b, double tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

// The screen and the drawing map onto each other to the millimetre, also at survey coordinates.
TEST(Viewport, MapsBothWaysAndZoomsAboutAPoint) {
  for (const PointCoords& origin : kOrigins) {
    Viewport view;
    view.SetSize({800, 600});
    const std::array<PointCoords, 2> corners{PointCoords{origin.x, origin.y},
                                             PointCoords{origin.x + 400, origin.y + 300}};
    view.Fit(corners);
    EXPECT_TRUE(view.VisibleBox().Contains(Box::Around(corners[0], corners[1])));
    const PointCoords site{origin.x + 123.456, origin.y + 78.9};
    ExpectNear(view.ToDrawing(view.ToScreen(site)), site, 1e-6);
    // Away from the centre of the screen at 400,300, so a zoom about the centre would not pass.
    const QPointF cursor(600, 150);
    const PointCoords under = view.ToDrawing(cursor);
    // The factors build on one another: after the third the scale is 3 * 0.2 * 10000 = 6000 times
    // the fitted one.
    for (const double factor : {3.0, 0.2, 1e4}) {
      view.ZoomAbout(cursor, factor);
      ExpectNear(view.ToDrawing(cursor), under, 1e-6);
    }
    view.Pan({40, -30});
    // The drawing moves with the pan, so the point that was under 600,150 is now under 640,120.
    ExpectNear(view.ToDrawing(cursor + QPointF(40, -30)), under, 1e-6);
  }
}

TEST(Viewport, LooksAlongTheViewingDirection) {
  Viewport view;
  view.SetSize({800, 600});
  view.SetDirection({1, 1, 1});
  EXPECT_FALSE(view.IsPlan());
  const std::array<PointCoords, 3> corners{PointCoords{0, 0, 0}, PointCoords{10, 0, 0},
                                           PointCoords{0, 10, 10}};
  view.Fit(corners);
  // Higher is further up the screen, and what is nearer the eye has more depth.
  EXPECT_LT(view.ToScreen({5, 5, 10}).y(), view.ToScreen({5, 5, 0}).y());
  EXPECT_GT(view.Depth({10, 10, 10}), view.Depth({0, 0, 0}));
  // Looking from the north-east, north is to the right of east.
  EXPECT_GT(view.ToScreen({0, 10, 0}).x(), view.ToScreen({10, 0, 0}).x());
  // Across the screen, the corners 10,0,0 and 0,10,10 lie equally far to the left and right of the
  // origin, so fitting puts the origin at half the width of 800.
  EXPECT_NEAR(view.ToScreen({0, 0, 0}).x(), 400, 1e-9);
}

TEST(Canvas, WheelZoomsAboutTheCursorAndTheMiddleButtonPans) {
  WindowJob job;
  job.Type("pline 0,0 100,0 100,100");
  job.ZoomExtents();
  const QPoint cursor = job.ScreenPoint({70, 30});
  const auto under = [&](QPoint at) { return job.Canvas().View().ToDrawing(at); };
  const PointCoords before = under(cursor);
  // An angle delta of 240 is two notches of an ordinary wheel, at 120 each.
  QWheelEvent wheel(cursor, job.Canvas().mapToGlobal(cursor), {}, {0, 240}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&job.Canvas(), &wheel);
  ExpectNear(under(cursor), before, 1e-9);
  EXPECT_GT(job.Canvas().View().Scale(), 1.4 * 5);
  QTest::mousePress(&job.Canvas(), Qt::MiddleButton, {}, cursor);
  // A move has no button of its own, so the first button argument is empty and the second says
  // that the middle one is held down.
  QMouseEvent move(QEvent::MouseMove, cursor + QPoint(50, 20), job.Canvas().mapToGlobal(cursor),
                   Qt::NoButton, Qt::MiddleButton, {});
  QApplication::sendEvent(&job.Canvas(), &move);
  QTest::mouseRelease(&job.Canvas(), Qt::MiddleButton, {}, cursor + QPoint(50, 20));
  ExpectNear(under(cursor + QPoint(50, 20)), before, 1e-9);
}

}  // namespace
}  // namespace geoplanix::test
