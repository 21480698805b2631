// What the window draws of a drawing: the entities in view, reduced to screen shapes.
#pragma once

#include <QColor>
#include <QPainter>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "workbench/drawing/drawing.h"
#include "workbench/window/viewport.h"

namespace geoplanix::workbench {

struct Style {
  QColor color;
  double width = 0;  ///< Pixels; 0 for a hairline.

  friend bool operator==(const Style&, const Style&) = default;
};

/// One shape on the screen. Its points are a run of `Scene::points`.
struct Shape {
  enum class Kind : std::uint8_t {
    kLines,       ///< An open line through the points.
    kRing,        ///< A closed line.
    kFace,        ///< A closed area, filled and shaded.
    kDisc,        ///< A filled circle about the one point, of `size` pixels radius.
    kShadedDisc,  ///< The same, filled with a gradient.
    kCircle,      ///< The same, only its line.
    kText,        ///< `text` on its baseline from the one point, `size` pixels high, at `angle`.
  };

  Kind kind = Kind::kLines;
  std::uint16_t style = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  double depth = 0;
  double size = 0;
  double angle = 0;  ///< Degrees, clockwise on the screen.
  const std::string* text = nullptr;
};

struct Scene {
  std::vector<Style> styles;
  std::vector<QPointF> points;
  std::vector<Shape> shapes;  ///< In the order in which they are to be painted.
};

/// The lowest and highest elevation of what is on view; empty (low above high) for nothing.
struct Elevations {
  double low = INFINITY;
  double high = -INFINITY;
};
Elevations ElevationsOf(const Drawing& drawing);

/// The entities of `drawing` that are on view and within the screen, oldest first, or farthest
/// first where faces are to be seen. `only`, when not empty, takes just those entities. Out of
/// plan, an entity is taken where its plan extent, at any of `elevations`, meets the screen.
Scene MakeScene(const Drawing& drawing, const Viewport& view, std::span<const ObjectId> only,
                const Elevations& elevations);
/// The same, finding the elevations first.
Scene MakeScene(const Drawing& drawing, const Viewport& view, std::span<const ObjectId> only = {});

/// Paints the scene; `highlight` paints every shape in that colour, dashed.
void Paint(QPainter& painter, const Scene& scene, const QColor* highlight = nullptr);

}  // namespace geoplanix::workbench
