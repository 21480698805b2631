// Redrawing a network in the window.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "acad/document.h"
#include "measure.h"
#include "support/ground.h"
#include "workbench/window/canvas.h"
#include "workbench/window/colors.h"
#include "workbench/window/scene.h"

namespace geoplanix::bench {
namespace {

constexpr std::size_t kTriangles = 200'000;
constexpr double kSide = 3000;

/// Triangles that tile a square of hills at survey coordinates, as a network does.
void DrawNetwork(workbench::Drawing& drawing) {
  const int per_side = static_cast<int>(std::sqrt(kTriangles / 2.0)) + 1;
  const double spacing = kSide / per_side;
  const PointList grid = test::GridPoints(per_side + 1, spacing, test::kSurveyOrigin);
  const auto at = [&](int row, int column) { return grid[row * (per_side + 1) + column]; };
  std::size_t drawn = 0;
  for (int row = 0; row < per_side && drawn < kTriangles; ++row) {
    for (int column = 0; column < per_side && drawn < kTriangles; ++column, drawn += 2) {
      drawing.ModelSpace().Add3DPoly(
          std::array{at(row, column), at(row, column + 1), at(row + 1, column + 1)}, true);
      drawing.ModelSpace().Add3DPoly(
          std::array{at(row, column), at(row + 1, column + 1), at(row + 1, column)}, true);
    }
  }
}

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's own globals may be gone by the end of the process.
  static auto* const application = new QApplication(argc, argv);
  return *application;
}

void Redraw(benchmark::State& state, double share_in_view, double target,
            const PointCoords& towards_eye = {0, 0, 1}) {
  Application();
  workbench::Drawing drawing;
  DrawNetwork(drawing);
  workbench::Viewport view;
  view.SetSize({1600, 1000});
  view.SetDirection(towards_eye);
  const Box extent = drawing.Extent();
  const PointCoords middle = extent.Centre();
  const double half = kSide * std::sqrt(share_in_view) / 2;
  const auto corners =
      Box{middle.x - half, middle.y - half, middle.x + half, middle.y + half}.Corners();
  view.Fit(corners);
  QImage image(view.Size(), QImage::Format_ARGB32_Premultiplied);
  // The drawing packs its index on the first search, which any command may have made.
  drawing.Search([](const Box&) { return false; });
  // The window finds them once for each change of the drawing.
  const workbench::Elevations elevations = workbench::ElevationsOf(drawing);
  Measure(state, {target}, [&] {
    image.fill(workbench::kGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    workbench::Paint(painter, workbench::MakeScene(drawing, view, {}, elevations));
  });
}

// The cursor moves over a drawing that is on show, as the mouse does while a point is asked for.
void CursorMoves(benchmark::State& state) {
  constexpr int kMoves = 100;
  Application();
  workbench::Drawing drawing;
  DrawNetwork(drawing);
  workbench::Canvas canvas([&]() -> const workbench::Drawing& { return drawing; }, nullptr);
  canvas.resize(1600, 1000);
  canvas.Expect(workbench::Question::Kind::kPoint, acad::kSnapEndpoint);
  canvas.RepaintNow();
  canvas.grab();
  Measure(state, {0.05}, [&] {
    for (int i = 0; i < kMoves; ++i) {
      const QPointF at(400 + 5 * i, 300 + 3 * i);
      QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, {}, {});
      QApplication::sendEvent(&canvas, &move);
      benchmark::DoNotOptimize(canvas.grab());
    }
  });
}

void FullRedraw(benchmark::State& state) { Redraw(state, 1, 0.5); }
void RedrawOfAHundredth(benchmark::State& state) { Redraw(state, 0.01, 0.05); }
void RedrawOfAHundredthIn3d(benchmark::State& state) { Redraw(state, 0.01, 0.05, {-1, -1, 1}); }

}  // namespace

GEOPLANIX_BENCHMARK(FullRedraw, "window: full redraw of 200,000 triangles");
GEOPLANIX_BENCHMARK(RedrawOfAHundredth, "window: redraw of 200,000 triangles, 1/100 in view");
GEOPLANIX_BENCHMARK(RedrawOfAHundredthIn3d,
                    "window: redraw in 3D of 200,000 triangles, 1/100 in view");
GEOPLANIX_BENCHMARK(CursorMoves, "window: 100 cursor moves with snap over 200,000 triangles");

}  // namespace geoplanix::bench
