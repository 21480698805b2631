#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <cmath>
#include <numbers>

#include "support/block_chain.h"
#include "support/ground.h"
#include "window_job.h"
#include "workbench/drawing/shapes.h"
#include "workbench/window/colors.h"
#include "workbench/window/scene.h"

namespace geoplanix::test {
namespace {

using workbench::IndexColor;
using workbench::MakeScene;
using workbench::Shape;

int CountColour(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      count += std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                   std::abs(pixel.blue() - color.blue()) <
               40;
    }
  }
  return count;
}

TEST(Colors, IndexColoursAreThoseOfTheTable) {
  EXPECT_EQ(IndexColor(1), QColor(255, 0, 0));
  EXPECT_EQ(IndexColor(5), QColor(0, 0, 255));
  EXPECT_EQ(IndexColor(7), QColor(255, 255, 255));
  EXPECT_EQ(IndexColor(10), QColor(255, 0, 0));
  EXPECT_EQ(IndexColor(250), QColor(51, 51, 51));
  EXPECT_EQ(IndexColor(300), IndexColor(7));
}

TEST(Scene, LeavesOutLayersThatAreOffOrFrozenAndKeepsColours) {
  WindowJob job;
  workbench::Drawing& drawing = job.Drawing();
  for (const auto& [name, color] : {std::pair{"红", 1}, {"绿", 3}, {"蓝", 5}}) {
    drawing.AddLayer(name).SetColor(color);
    job.Type(std::string("layer ") + name);
    job.Type("pline 0," + std::to_string(color) + " 100," + std::to_string(color));
  }
  job.Type("layer 0");
  job.ZoomExtents();
  EXPECT_GT(CountColour(job.Picture(), IndexColor(3)), 100);
  drawing.AddLayer("绿").SetOn(false);
  drawing.AddLayer("蓝").SetFrozen(true);
  job.ZoomExtents();
  const QImage picture = job.Picture();
  EXPECT_GT(CountColour(picture, IndexColor(1)), 100);
  EXPECT_EQ(CountColour(picture, IndexColor(3)), 0);
  EXPECT_EQ(CountColour(picture, IndexColor(5)), 0);
}

// The nearer of two faces hides the farther, from above as from below.
TEST(Scene, FillsFacesInDepthOrderFromTheViewingDirection) {
  WindowJob job;
  acad::Block& space = job.Drawing().ModelSpace();
  const auto face = [&](double z, int color) {
    space.Add3DFace({{{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}}}, {.color = color});
  };
  face(10, 1);  // above, red, drawn first
  face(0, 5);   // below, blue
  job.ZoomExtents();
  const auto middle = [&] { return job.Picture().pixelColor(job.ScreenPoint({5, 5, 5})); };
  EXPECT_GT(middle().red(), 200);
  EXPECT_LT(middle().blue(), 60);
  job.Type("vpoint 0,0,-1");
  job.Canvas().RepaintNow();
  EXPECT_GT(middle().blue(), 200);
  EXPECT_LT(middle().red(), 60);
}

// Only what is in view is drawn: the scene agrees with a look at every entity.
TEST(Scene, TakesJustWhatIsInView) {
  WindowJob job;
  acad::Block& space = job.Drawing().ModelSpace();
  for (const PointCoords& origin : kOrigins) {
    for (const PointCoords& p : GridPoints(40, 10, origin)) {
      space.Add3DPoly(std::array{p, PointCoords{p.x + 7, p.y + 3, p.z}}, false);
    }
  }
  for (const PointCoords& origin : kOrigins) {
    job.Window().CurrentSession().ZoomWindow({origin.x + 100, origin.y + 120},
                                             {origin.x + 180, origin.y + 170});
    job.Canvas().RepaintNow();
    const workbench::Viewport& view = job.Canvas().View();
    const Box visible = view.VisibleBox().Grown(24 / view.Scale());
    std::size_t wanted = 0;
    job.Drawing().ModelSpace().ForEach([&](acad::ObjectId, const workbench::Entity& entity) {
      wanted += workbench::ExtentOf(entity).Meets(visible);
    });
    EXPECT_GT(wanted, 30U);
    EXPECT_EQ(MakeScene(job.Drawing(), view).shapes.size(), wanted);
  }
  // From the side, what lies beyond any edge of the screen, at whatever elevation, is left out.
  job.Type("vpoint 1,-1,1");
  job.Window().CurrentSession().ZoomWindow({100, 120}, {180, 170});
  job.Canvas().RepaintNow();
  const workbench::Viewport& view = job.Canvas().View();
  const workbench::Elevations elevations = workbench::ElevationsOf(job.Drawing());
  std::size_t wanted = 0;
  std::size_t in_columns = 0;
  job.Drawing().ModelSpace().ForEach([&](acad::ObjectId, const workbench::Entity& entity) {
    const QRectF seen =
        view.ScreenBounds(workbench::ExtentOf(entity), elevations.low, elevations.high);
    const bool across = seen.right() >= -24 && seen.left() <= view.Size().width() + 24;
    in_columns += across;
    wanted += across && seen.bottom() >= -24 && seen.top() <= view.Size().height() + 24;
  });
  EXPECT_GT(wanted, 30U);
  EXPECT_LT(wanted, in_columns / 2);
  EXPECT_EQ(MakeScene(job.Drawing(), view).shapes.size(), wanted);
}

// What blocks place counts in the elevations by which a view out of plan leaves entities out, also
// through a block within a block.
TEST(Scene, ElevationsReachIntoBlocks) {
  WindowJob job;
  workbench::Drawing& drawing = job.Drawing();
  acad::Block& pole = drawing.AddBlock("杆");
  pole.Add3DPoly(std::array{PointCoords{0, 0, 0}, PointCoords{0, 0, 60}}, false);
  acad::Block& group = drawing.AddBlock("组");
  group.InsertBlock(pole, {1, 1, 20});
  drawing.ModelSpace().InsertBlock(group, {50, 50, 80});
  drawing.ModelSpace().AddPoint({0, 0, -3});
  const workbench::Elevations found = workbench::ElevationsOf(drawing);
  EXPECT_EQ(found.low, -3);
  EXPECT_EQ(found.high, 160);
}

// The window shows blocks as deep as a drawing that opens nests them, and a drawing that nests
// them deeper does not open: the window goes on with the one it had.
TEST(Scene, ShowsBlocksAsDeepAsADrawingThatOpensNestsThem) {
  WindowJob job;
  for (const PointCoords& origin : kOrigins) {
    job.Write("chain.dxf", BlockChainFile(32, origin));
    job.Write("deep.dxf", BlockChainFile(20000, origin));
    job.Type("open " + job.Path("chain.dxf").string());
    ASSERT_TRUE(job.Go());
    job.ZoomExtents();
    const workbench::Scene scene = MakeScene(job.Drawing(), job.Canvas().View());
    ASSERT_EQ(scene.shapes.size(), 1U);
    EXPECT_EQ(scene.shapes[0].kind, Shape::Kind::kLines);
    job.Type("open " + job.Path("deep.dxf").string());
    ASSERT_TRUE(job.Go());
    EXPECT_THAT(job.Window().Commands().Text().toStdString(),
                testing::HasSubstr("块的嵌套超过 32 层"));
    job.ZoomExtents();
    EXPECT_EQ(MakeScene(job.Drawing(), job.Canvas().View()).shapes.size(), 1U);
  }
}

// What a block holds on layer "0" takes the colour of the reference's layer; what it holds on a
// layer of its own keeps that layer's colour, and goes with that layer when it is off.
TEST(Scene, BlocksShowTheirEntitiesAsTheirLayersSay) {
  WindowJob job;
  workbench::Drawing& drawing = job.Drawing();
  drawing.AddLayer("测点").SetColor(1);
  drawing.AddLayer("标注").SetColor(4);
  acad::Block& marker = drawing.AddBlock("标记");
  marker.AddPoint({0, 0});
  marker.AddLine({-1, 0}, {1, 0}, {.layer = &drawing.AddLayer("标注")});
  marker.AddCircle({0, 0}, 1, {.color = acad::kByBlock});
  drawing.ModelSpace().InsertBlock(marker, {10, 10},
                                   {.layer = &drawing.AddLayer("测点"), .color = 3});
  job.Type("pline 0,0 20,20");
  job.ZoomExtents();
  const auto colours = [&] {
    std::vector<QColor> found;
    const workbench::Scene scene = MakeScene(drawing, job.Canvas().View());
    for (const Shape& shape : scene.shapes) found.push_back(scene.styles[shape.style].color);
    return found;
  };
  EXPECT_THAT(colours(),
              testing::ElementsAre(IndexColor(1), IndexColor(4), IndexColor(3), IndexColor(7)));
  drawing.AddLayer("标注").SetOn(false);
  EXPECT_THAT(colours(), testing::ElementsAre(IndexColor(1), IndexColor(3), IndexColor(7)));
}

TEST(Scene, PointMarkersFollowPdmodeAndPdsize) {
  WindowJob job;
  job.Drawing().ModelSpace().AddPoint({50, 50});
  job.Type("pline 0,0 100,100");
  job.ZoomExtents();
  const workbench::Viewport& view = job.Canvas().View();
  const auto shapes = [&] { return MakeScene(job.Drawing(), view).shapes; };
  EXPECT_EQ(shapes()[0].kind, Shape::Kind::kDisc);
  job.Drawing().SetVariable("pdmode", 3 + 32);  // a cross in a circle
  job.Drawing().SetVariable("pdsize", 4);
  const workbench::Scene scene = MakeScene(job.Drawing(), view);
  ASSERT_EQ(scene.shapes.size(), 4U);
  EXPECT_EQ(scene.shapes[2].kind, Shape::Kind::kCircle);
  EXPECT_NEAR(scene.shapes[2].size, 2 * view.Scale(), 1e-6);
  const QPointF centre = view.ToScreen({50, 50});
  const QPointF corner = scene.points[scene.shapes[0].first];
  EXPECT_NEAR(std::abs(corner.x() - centre.x()), 2 * view.Scale(), 1e-6);
  job.Drawing().SetVariable("pdmode", 1);
  EXPECT_EQ(shapes().size(), 1U);  // only the line
}

TEST(Scene, TextKeepsItsRotationAndHeight) {
  WindowJob job;
  job.Drawing().ModelSpace().AddText("高程 101.5", {10, 10}, 2, std::numbers::pi / 2);
  job.Type("pline 0,0 40,40");
  job.ZoomExtents();
  const workbench::Viewport& view = job.Canvas().View();
  const workbench::Scene scene = MakeScene(job.Drawing(), view);
  const Shape& text = scene.shapes[0];
  ASSERT_EQ(text.kind, Shape::Kind::kText);
  EXPECT_EQ(*text.text, "高程 101.5");
  EXPECT_NEAR(text.angle, -90, 1e-9);  // upwards on the screen
  EXPECT_NEAR(text.size, 2 * view.Scale(), 1e-6);
}

/// Counts the paintings of a widget.
class PaintCounter final : public QObject {
 public:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    count += event->type() == QEvent::Paint;
    return false;
  }
  int count = 0;
};

// A command that shows a network as it grows is repainted at a steady rate, not for each triangle.
TEST(Scene, GrowthIsRepaintedAtASteadyRate) {
  WindowJob job;
  PaintCounter paints;
  job.Canvas().installEventFilter(&paints);
  QElapsedTimer clock;
  clock.start();
  constexpr int kTriangles = 3000;
  for (int i = 0; i < kTriangles; ++i) {
    const double x = i % 60;
    const int row = i / 60;
    const double y = row;
    job.Drawing().ModelSpace().Add3DPoly(
        std::array{PointCoords{x, y}, PointCoords{x + 1, y}, PointCoords{x, y + 1}}, true);
    job.Window().Redraw();
  }
  const double seconds = clock.elapsed() / 1000.0;
  EXPECT_GE(paints.count, 1);
  EXPECT_LE(paints.count, 2 + seconds * 25 * 1.5);
}

}  // namespace
}  // namespace geoplanix::test
