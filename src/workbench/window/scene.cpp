/*
 * Turns a drawing into a flat list of screen shapes and paints that list. MakeScene picks the
 * entities that can show in the viewport and hands each one to Builder, which settles its look,
 * carries it through the blocks that hold it and projects it to pixels. Paint then walks the
 * shapes in their stored order, so that order decides what covers what. Shapes refer by index to
 * shared arrays of points and styles. For views other than plan, the range of elevations is found
 * first, because the search for what is on screen needs it.
 */
#include "workbench/window/scene.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <unordered_map>

#include "workbench/drawing/nesting.h"
#include "workbench/drawing/shapes.h"
#include "workbench/window/colors.h"

namespace geoplanix::workbench {
namespace {

using Kind = Shape::Kind;

/// How far an arc on the screen may depart from the true one, in pixels.
constexpr double kArcTolerance = 0.3;
/// How far beyond the edges of the screen a marker or a line width may reach, in pixels.
constexpr double kReach = 24;
// Blocks within blocks can multiply without end. What lies beyond these is not drawn.
constexpr std::size_t kMostNestedEntities = 1'000'000;
/// A point marker of PDSIZE 0 is this share of the screen's height.
constexpr double kMarkerShare = 0.05;
constexpr double kDefaultLineweight = 25;
constexpr int kShades = 64;

/// How an entity looks once "by layer" and "by block" are settled; and so what a reference
/// passes on to its entities. Those on layer "0" take the reference's layer.
struct Inherited {
  // These defaults serve entities outside any block: one coloured "by block" there gets colour 7,
  // and a null layer means no reference encloses it.
  int color = 7;
  int lineweight = acad::kLineweightDefault;
  const Layer* layer = nullptr;
};

double Dot(const PointCoords& a, const PointCoords& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

/// The share of light that a face with these corners sends to the viewer.
double Lighting(std::span<const PointCoords> corners, const PointCoords& towards_eye) {
  // Only the first three corners give the normal, and its sign is dropped, so winding does not
  // matter. Expects `towards_eye` to have length 1. A face seen square on gets 1, one seen edge on
  // 0.35, one tilted by 60 degrees 0.35 + 0.65 * 0.5 = 0.675. Corners in one line have no normal
  // and count as fully lit.
  if (corners.size() < 3) return 1;
  const PointCoords& a = corners[0];
  const PointCoords u{corners[1].x - a.x, corners[1].y - a.y, corners[1].z - a.z};
  const PointCoords v{corners[2].x - a.x, corners[2].y - a.y, corners[2].z - a.z};
  const PointCoords normal{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const double length = std::sqrt(Dot(normal, normal));
  const double facing = length > 0 ? std::abs(Dot(normal, towards_eye)) / length : 1;
  return 0.35 + 0.65 * facing;
}

// Gathers one scene: call Add for each entity, then Take once, which moves the scene out. The
// points of a shape must lie together in the shared array, so a shape's points are all added
// before the next shape begins.
class Builder {
 public:
  Builder(const Drawing& drawing, const Viewport& view) : view_(view) {
    const double pdsize = drawing.GetVariable("pdsize");
    const double height = view.Size().height();
    // With a screen 800 pixels high, PDSIZE 0 gives 40 pixels and -10, a percentage of the height,
    // gives 80. A positive size is in drawing units and grows with the zoom: 2 at 5 pixels a unit
    // gives 10.
    marker_size_ = pdsize == 0  ? kMarkerShare * height
                   : pdsize > 0 ? pdsize * view.Scale()
                                : -pdsize / 100 * height;
    marker_mode_ = static_cast<int>(drawing.GetVariable("pdmode"));
  }

  void Add(const Entity& entity) { Add(entity, {}, 0); }

  Scene Take() {
    // Faces must cover what lies behind them, so shapes of smaller depth go first and are painted
    // over. The sort is stable, so equal depths keep the order in which they were added. Without
    // faces that order is kept for the whole scene.
    if (faces_) {
      std::ranges::stable_sort(scene_.shapes, {}, &Shape::depth);
    }
    return std::move(scene_);
  }

 private:
  void Add(const Entity& entity, const Inherited& from, int nesting) {
    // What follows reads the first vertex unchecked.
    if (entity.vertices.empty()) return;
    const Style style = StyleOf(entity, from);
    switch (entity.kind) {
      case EntityKind::kPoint: return AddMarker(Placed(entity.vertices[0]), style);
      case EntityKind::kText: return AddText(*entity.As<Text>(), entity.vertices[0], style);
      case EntityKind::kAttributeDefinition: {
        const AttributeText& attribute = *entity.As<AttributeText>();
        Text tag = attribute.value;
        tag.text = attribute.tag;
        tags_.push_back(std::move(tag));
        return AddText(tags_.back(), entity.vertices[0], style);
      }
      case EntityKind::kBlockReference: return AddReference(entity, from, nesting);
      case EntityKind::kHatch: return AddHatch(entity, style);
      default: return AddPaths(entity, style);
    }
  }

  static Inherited Resolve(const Entity& entity, const Inherited& from) {
    // An entity on layer "0" inside a block takes the layer of the reference, which may itself
    // have come from a reference further out. This must be settled before the "by layer" values
    // are read below.
    const Layer* layer =
        from.layer != nullptr && entity.layer->Name() == "0" ? from.layer : entity.layer;
    Inherited look{entity.color, entity.lineweight, layer};
    if (look.color == acad::kByLayer) look.color = std::abs(layer->Color());
    if (look.color == acad::kByBlock) look.color = from.color;
    if (look.lineweight == acad::kLineweightByLayer) look.lineweight = layer->Current().lineweight;
    if (look.lineweight == acad::kLineweightByBlock) look.lineweight = from.lineweight;
    return look;
  }

  static Style StyleOf(const Entity& entity, const Inherited& from) {
    const Inherited look = Resolve(entity, from);
    return {IndexColor(look.color),
            PenWidth(look.lineweight < 0 ? kDefaultLineweight : look.lineweight)};
  }

  std::uint16_t StyleIndex(const Style& style) {
    // So many looks do not come together; beyond them, the first stands in.
    constexpr std::size_t kMostStyles = 0xFFFF;
    // The colour fills the upper 32 bits and the width, in thousandths, the lower ones: a width of
    // 0.25 is stored as 250. Widths that agree to the thousandth share a style.
    const std::uint64_t key =
        (std::uint64_t{style.color.rgb()} << 32) | static_cast<std::uint32_t>(style.width * 1000);
    if (scene_.styles.size() == kMostStyles && !style_index_.contains(key)) return 0;
    // The new index equals the size before the push below, so map and array must grow together.
    const auto [found, added] =
        style_index_.try_emplace(key, static_cast<std::uint16_t>(scene_.styles.size()));
    if (added) scene_.styles.push_back(style);
    return found->second;
  }

  PointCoords Placed(PointCoords p) const {
    // Goes from the innermost reference outwards, since each placement yields coordinates of the
    // block that holds it. With no reference open, the point comes back unchanged.
    for (std::size_t i = places_.size(); i-- > 0;) p = places_[i](p);
    return p;
  }

  /// Starts a shape at the end of the points.
  Shape& Begin(Kind kind, const Style& style, double depth) {
    // The reference returned is good only until the next Begin, which may move the array.
    Shape& shape = scene_.shapes.emplace_back();
    shape.kind = kind;
    shape.style = StyleIndex(style);
    shape.first = static_cast<std::uint32_t>(scene_.points.size());
    shape.depth = depth;
    return shape;
  }

  void AddPoint(Shape& shape, const QPointF& p) {
    scene_.points.push_back(p);
    ++shape.count;
  }

  void AddSegment(const Style& style, double depth, const QPointF& from, const QPointF& to) {
    Shape& shape = Begin(Kind::kLines, style, depth);
    AddPoint(shape, from);
    AddPoint(shape, to);
  }

  void AddMarker(const PointCoords& at, const Style& style) {
    const QPointF centre = view_.ToScreen(at);
    const double depth = view_.Depth(at);
    const double half = marker_size_ / 2;
    const QPointF across(half, 0);
    const QPointF down(0, half);
    // The lowest three bits choose the figure, and 32 and 64 add a circle and a square around it.
    // Mode 34 is thus 2 + 32, a plus sign in a circle. Figure 1 draws nothing by itself.
    switch (marker_mode_ & 7) {
      case 0:
        Begin(Kind::kDisc, style, depth).size = 1;
        AddPoint(scene_.shapes.back(), centre);
        break;
      case 2:
        AddSegment(style, depth, centre - across, centre + across);
        AddSegment(style, depth, centre - down, centre + down);
        break;
      case 3:
        AddSegment(style, depth, centre - across - down, centre + across + down);
        AddSegment(style, depth, centre - across + down, centre + across - down);
        break;
      case 4: AddSegment(style, depth, centre, centre - down); break;
      default: break;
    }
    if ((marker_mode_ & 32) != 0) {
      Shape& circle = Begin(Kind::kCircle, style, depth);
      circle.size = half;
      AddPoint(circle, centre);
    }
    if ((marker_mode_ & 64) != 0) {
      Shape& square = Begin(Kind::kRing, style, depth);
      for (const QPointF& corner : {centre - across - down, centre + across - down,
                                    centre + across + down, centre - across + down}) {
        AddPoint(square, corner);
      }
    }
  }

  void AddText(const Text& text, const PointCoords& start, const Style& style) {
    // Written as a negation so that a height that is not a number is turned away too.
    if (text.text.empty() || !(text.height > 0)) return;
    const double c = std::cos(text.rotation);
    const double s = std::sin(text.rotation);
    const double h = text.height;
    const PointCoords at = Placed(start);
    const QPointF origin = view_.ToScreen(at);
    // One text height along the baseline and one at right angles to it are projected as points, so
    // that block scale, rotation and the view all show in the size and angle on screen.
    const QPointF along = view_.ToScreen(Placed({start.x + c * h, start.y + s * h, start.z}));
    const QPointF up = view_.ToScreen(Placed({start.x - s * h, start.y + c * h, start.z}));
    const double size = std::hypot(up.x() - origin.x(), up.y() - origin.y());
    // Text less than a pixel high is left out.
    if (!(size >= 1)) return;
    Shape& shape = Begin(Kind::kText, style, view_.Depth(at));
    shape.size = size;
    shape.angle =
        std::atan2(along.y() - origin.y(), along.x() - origin.x()) * 180 / std::numbers::pi;
    shape.text = &text.text;
    AddPoint(shape, origin);
  }

  void AddHatch(const Entity& entity, const Style& style) {
    const Hatch& hatch = *entity.As<Hatch>();
    const PointCoords centre = Placed(entity.vertices[0]);
    // A point on the rim is projected as well, so the radius in pixels follows block scale and
    // zoom. It is kept to at least one pixel so that small hatches stay visible.
    const PointCoords rim =
        Placed({entity.vertices[0].x + hatch.radius, entity.vertices[0].y, entity.vertices[0].z});
    const QPointF middle = view_.ToScreen(centre);
    const QPointF edge = view_.ToScreen(rim);
    Shape& disc =
        Begin(hatch.gradient.empty() ? Kind::kDisc : Kind::kShadedDisc, style, view_.Depth(centre));
    disc.size = std::max(1.0, std::hypot(edge.x() - middle.x(), edge.y() - middle.y()));
    AddPoint(disc, middle);
  }

  void AddReference(const Entity& entity, const Inherited& from, int nesting) {
    const Reference& reference = *entity.As<Reference>();
    const Style style = StyleOf(entity, from);
    // Attributes are drawn before this reference's placement is pushed, so their positions are
    // read in the coordinates of whatever holds the reference, not in those of the block.
    for (const Attribute& attribute : reference.attributes) {
      AddText(attribute.text.value, attribute.position, style);
    }
    // An empty block would leave nothing to see, so a dot marks where it is inserted.
    if (reference.block->Extent().IsEmpty()) {
      Shape& dot = Begin(Kind::kDisc, style, view_.Depth(Placed(entity.vertices[0])));
      dot.size = 1;
      return AddPoint(dot, view_.ToScreen(Placed(entity.vertices[0])));
    }
    // Also ends the descent if a block contains itself.
    if (nesting == kDeepestNesting) return;
    const Inherited inner = Resolve(entity, from);
    places_.emplace_back(reference, entity.vertices[0]);
    reference.block->ForEach([&](ObjectId, const Entity& part) {
      // The count runs over the whole scene, not over one reference. Past the limit the remaining
      // parts are still visited, but skipped.
      if (++nested_ > kMostNestedEntities) return;
      // Inside a block a definition is only a template; the reference's own attributes were drawn
      // above. Outside blocks, Add shows its tag.
      if (part.kind == EntityKind::kAttributeDefinition) return;
      // Uses the settled layer, so parts on layer "0" vanish together with the layer of the
      // reference.
      if (!Resolve(part, inner).layer->IsOnView()) return;
      Add(part, inner, nesting + 1);
    });
    // Must match the push above, or later entities would be placed as if inside this block.
    places_.pop_back();
  }

  void AddPaths(const Entity& entity, const Style& style) {
    const bool solid = entity.kind == EntityKind::kFace || entity.As<Faces>() != nullptr;
    // The tolerance is turned from pixels into drawing units: at 3 pixels a unit, 0.3 becomes 0.1.
    ForEachPath(entity, kArcTolerance / view_.Scale(), [&](const Path& path) {
      placed_.clear();
      double depth = 0;
      for (const PointCoords& p : path.points) {
        placed_.push_back(Placed(p));
        depth += view_.Depth(placed_.back());
      }
      depth /= static_cast<double>(placed_.size());
      const Kind kind = solid && path.closed ? Kind::kFace
                        : path.closed        ? Kind::kRing
                                             : Kind::kLines;
      Style look = style;
      if (const Curve* curve = entity.As<Curve>(); curve != nullptr && curve->width > 0) {
        // Curve widths are in drawing units. A width of 0.5 at 4 pixels a unit gives 2 pixels,
        // which replaces a thinner lineweight.
        look.width = std::max(look.width, curve->width * view_.Scale());
      }
      if (kind == Kind::kFace) {
        faces_ = true;
        // Rounding to steps of 1/64 lets faces of nearly the same slope share a style: 0.675
        // becomes 43/64. As light runs from 0.35 to 1, one colour yields at most 43 shades, which
        // spares the limited style table.
        const double light = std::round(Lighting(placed_, view_.Direction()) * kShades) / kShades;
        look.color = QColor::fromRgbF(style.color.redF() * light, style.color.greenF() * light,
                                      style.color.blueF() * light);
      }
      Shape& shape = Begin(kind, look, depth);
      for (const PointCoords& p : placed_) AddPoint(shape, view_.ToScreen(p));
    });
  }

  const Viewport& view_;
  Scene scene_;
  std::unordered_map<std::uint64_t, std::uint16_t> style_index_;
  // The references now open, outermost first.
  std::vector<Placement> places_;
  std::deque<Text> tags_;
  PointList placed_;
  double marker_size_ = 0;
  int marker_mode_ = 0;
  std::size_t nested_ = 0;
  bool faces_ = false;
};

/// Draws runs of lines of one style at once, which is much faster than one at a time.
class LineBatch {
 public:
  explicit LineBatch(QPainter& painter) : painter_(painter) {}
  // Draws the last run, so the batch must end before its painter does.
  ~LineBatch() { Flush(); }

  void Add(const QPen& pen, std::span<const QPointF> points, bool closed) {
    if (pen != pen_) {
      Flush();
      pen_ = pen;
    }
    // A single point becomes a line of no length, so that it is not lost.
    if (points.size() == 1) lines_.emplace_back(points[0], points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) lines_.emplace_back(points[i - 1], points[i]);
    // Two points are already joined; closing them would draw the same line twice.
    if (closed && points.size() > 2) lines_.emplace_back(points.back(), points.front());
  }

  void Flush() {
    if (lines_.empty()) return;
    painter_.setPen(pen_);
    painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
  }

 private:
  QPainter& painter_;
  QPen pen_;
  std::vector<QLineF> lines_;
};

QPen PenOf(const Style& style, const QColor* highlight) {
  QPen pen(highlight != nullptr ? *highlight : style.color);
  pen.setWidthF(highlight != nullptr ? std::max(2.0, style.width) : style.width);
  // Keeps the width in pixels whatever transformation the painter has.
  pen.setCosmetic(true);
  if (highlight != nullptr) pen.setStyle(Qt::DashLine);
  return pen;
}

/// A ball lit from the upper left, as a gradient hatch fills a circle.
QRadialGradient Shading(const QColor& color, const QPointF& centre, double radius) {
  QRadialGradient gradient(centre, radius, centre - QPointF(radius, radius) * 0.35);
  gradient.setColorAt(0, color.lighter(180));
  gradient.setColorAt(1, color.darker(150));
  return gradient;
}

void PaintText(QPainter& painter, const Shape& shape, const QPen& pen, const QPointF& at) {
  // Heights in a drawing are those of capitals, which are about 0.72 of a font's size.
  constexpr double kFontSize = 100;
  constexpr double kCapitalShare = 0.72;
  // One font is made once and scaled for each text. Its pixel size is 100 / 0.72, cut to 138, so
  // capitals are about 100 high before scaling.
  static const QFont font = [] {
    QFont chosen("WenQuanYi Micro Hei");
    chosen.setPixelSize(static_cast<int>(kFontSize / kCapitalShare));
    return chosen;
  }();
  painter.save();
  painter.setFont(font);
  painter.setPen(pen);
  painter.translate(at);
  // The angle was measured on screen, where y runs down, which is also how the painter turns.
  painter.rotate(shape.angle);
  painter.scale(shape.size / kFontSize, shape.size / kFontSize);
  painter.drawText(QPointF(0, 0), QString::fromStdString(*shape.text));
  painter.restore();
}

}  // namespace

namespace {

/// Takes in the elevations of `entity`, raised by `base` after scaling by `factor`, and those of
/// what it places when it is a reference.
class ElevationFinder {
 public:
  void Add(const Entity& entity, double base, double factor, int nesting) {
    for (const PointCoords& p : entity.vertices) {
      const double z = base + factor * p.z;
      found.low = std::min(found.low, z);
      found.high = std::max(found.high, z);
    }
    const auto* reference = entity.As<Reference>();
    if (reference == nullptr || nesting == kDeepestNesting || entity.vertices.empty()) return;
    // A block's point p is placed at insertion + scale * (p - base point).
    const double inner_factor = factor * reference->scale.z;
    // For insertion height 10, scale 2 and base point height 3, this gives 10 - 6 = 4. A part at
    // height 5 then lies at 4 + 2 * 5 = 14, the same as 10 + 2 * (5 - 3).
    const double inner_base =
        base + factor * entity.vertices[0].z - inner_factor * reference->block->base_point.z;
    reference->block->ForEach([&](ObjectId, const Entity& part) {
      if (++visited_ <= kMostNestedEntities) Add(part, inner_base, inner_factor, nesting + 1);
    });
  }

  Elevations found;

 private:
  std::size_t visited_ = 0;
};

}  // namespace

Elevations ElevationsOf(const Drawing& drawing) {
  ElevationFinder finder;
  drawing.ModelSpace().ForEach([&](ObjectId, const Entity& entity) {
    // Visibility is checked only for entities of model space itself. Parts of blocks count even on
    // hidden layers, so the range may be wider than what is drawn.
    if (drawing.IsOnView(entity)) finder.Add(entity, 0, 1, 0);
  });
  return finder.found;
}

Scene MakeScene(const Drawing& drawing, const Viewport& view, std::span<const ObjectId> only) {
  // Finding elevations walks the whole drawing, so it is done only when the search below will use
  // them: not in plan view, nor for a given list. An empty list means everything in view.
  const bool searched = only.empty() && !view.IsPlan();
  return MakeScene(drawing, view, only, searched ? ElevationsOf(drawing) : Elevations{});
}

Scene MakeScene(const Drawing& drawing, const Viewport& view, std::span<const ObjectId> only,
                const Elevations& elevations) {
  Builder builder(drawing, view);
  const auto add = [&](ObjectId id) {
    const Entity* entity = drawing.Find(id);
    if (entity != nullptr && drawing.IsOnView(*entity)) builder.Add(*entity);
  };
  if (!only.empty()) {
    std::ranges::for_each(only, add);
  } else if (view.IsPlan()) {
    // The margin keeps markers and wide lines whose entity lies just outside: 24 pixels at 4
    // pixels a unit is 6 units.
    const Box visible = view.VisibleBox().Grown(kReach / view.Scale());
    std::ranges::for_each(drawing.Search([&](const Box& box) { return box.Meets(visible); }), add);
  } else {
    // A low above the high means no elevation was found; the ground level 0 then stands in.
    const bool none = elevations.low > elevations.high;
    const double low = none ? 0 : elevations.low;
    const double high = none ? 0 : elevations.high;
    const auto on_screen = [&](const Box& box) {
      // Each box is tested over the whole range of elevations, so this may let in entities that
      // are off screen.
      const QRectF seen = view.ScreenBounds(box, low, high);
      return seen.right() >= -kReach && seen.left() <= view.Size().width() + kReach &&
             seen.bottom() >= -kReach && seen.top() <= view.Size().height() + kReach;
    };
    std::ranges::for_each(drawing.Search(on_screen), add);
  }
  return builder.Take();
}

void Paint(QPainter& painter, const Scene& scene, const QColor* highlight) {
  LineBatch batch(painter);
  for (const Shape& shape : scene.shapes) {
    const Style& style = scene.styles[shape.style];
    const QPen pen = PenOf(style, highlight);
    const std::span<const QPointF> points(scene.points.data() + shape.first, shape.count);
    switch (shape.kind) {
      case Kind::kLines:
      case Kind::kRing: batch.Add(pen, points, shape.kind == Kind::kRing); break;
      case Kind::kFace:
        if (highlight != nullptr) {
          batch.Add(pen, points, true);
          break;
        }
        // Lines gathered so far belong beneath this shape, so they must be drawn before it.
        batch.Flush();
        painter.setPen(QPen(style.color.darker(160), 0));
        painter.setBrush(style.color);
        painter.drawPolygon(points.data(), static_cast<int>(points.size()));
        break;
      case Kind::kDisc:
      case Kind::kShadedDisc:
      case Kind::kCircle:
        batch.Flush();
        painter.setPen(pen);
        // The painter keeps its last brush, so outlines need an empty one set, or they would be
        // filled with the colour of an earlier shape.
        painter.setBrush(highlight != nullptr || shape.kind == Kind::kCircle ? QBrush()
                         : shape.kind == Kind::kDisc
                             ? QBrush(style.color)
                             : QBrush(Shading(style.color, points[0], shape.size)));
        painter.drawEllipse(points[0], shape.size, shape.size);
        break;
      case Kind::kText:
        batch.Flush();
        PaintText(painter, shape, pen, points[0]);
        break;
    }
  }
}

}  // namespace geoplanix::workbench
