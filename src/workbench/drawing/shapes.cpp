/*
 * Reduces entities to paths of straight segments, which selection and extents are built on. A
 * walker picks the treatment by the entity's details and follows references into their blocks,
 * mapping each path outward one level at a time. Extents use stored vertices or block boxes where
 * these suffice and walk the paths otherwise. Lengths are computed from exact arc formulas instead
 * of from the flattened paths.
 */
#include "workbench/drawing/shapes.h"

#include <cmath>
#include <numbers>

#include "geometry/plane.h"
#include "workbench/drawing/block.h"
#include "workbench/drawing/nesting.h"

namespace geoplanix::workbench {
namespace {

constexpr int kPiecesPerSpan = acad::Entities::kFittedPerSpan;
constexpr double kMostArcPieces = 8192;

// Blocks within blocks can multiply without end. What lies beyond these has no shape.
constexpr int kMostNestedEntities = 1'000'000;

/// Appends the points of an arc after its first and before its last.
void AppendArcInside(PointList& points, const PointCoords& centre, const Arc& arc,
                     double tolerance) {
  // A chord over the angle s strays from its arc by about radius * s * s / 8; solving for s gives
  // the number of pieces. A full circle of radius 10 at a tolerance of 0.0001 wants 702.5 pieces
  // and gets 703.
  const double wanted = std::abs(arc.sweep) * std::sqrt(arc.radius / (8 * tolerance));
  // The cap is applied before the cast, so a huge radius cannot overflow the int. Zero radius with
  // zero tolerance gives NaN, which fails the comparison and falls back to 8.
  const int pieces = wanted > 8 ? static_cast<int>(std::min(wanted + 1, kMostArcPieces)) : 8;
  for (int i = 1; i < pieces; ++i) {
    const double angle = arc.start + arc.sweep * i / pieces;
    points.push_back({centre.x + arc.radius * std::cos(angle),
                      centre.y + arc.radius * std::sin(angle), centre.z});
  }
}

PointList ArcPoints(const PointCoords& centre, const Arc& arc, double tolerance) {
  const auto at = [&](double angle) {
    return PointCoords{centre.x + arc.radius * std::cos(angle),
                       centre.y + arc.radius * std::sin(angle), centre.z};
  };
  PointList points{at(arc.start)};
  AppendArcInside(points, centre, arc, tolerance);
  points.push_back(at(arc.start + arc.sweep));
  return points;
}

/// Calls `visit(from, to, bulge)` for each segment of a polyline's own vertices.
template <class Visit>
void ForEachBulge(const Entity& polyline, const Visit& visit) {
  const Curve* curve = polyline.As<Curve>();
  std::size_t i = 0;
  ForEachSegment({polyline.vertices, polyline.closed}, [&](const auto& from, const auto& to) {
    // The list of bulges may be missing or shorter than the vertices; segments without one are
    // straight.
    const double bulge = curve != nullptr && i < curve->bulges.size() ? curve->bulges[i] : 0;
    // A flatter arc has a centre too far away to compute with.
    visit(from, to, std::abs(bulge) < 1e-9 ? 0 : bulge);
    ++i;
  });
}

PointList BulgedPoints(const Entity& polyline, double tolerance) {
  PointList points;
  ForEachBulge(polyline, [&](const PointCoords& from, const PointCoords& to, double bulge) {
    if (points.empty()) points.push_back(from);
    if (bulge != 0) {
      // The centre lies off the middle of the chord by `aside` times its length. From (0,0) to
      // (2,0) with a bulge of 0.4142, `aside` is 0.5, so the centre is (1,1) and the arc sweeps 90
      // degrees from -135 to -45. A negative bulge flips both the side and the sweep, giving a
      // clockwise arc.
      const double aside = (1 / bulge - bulge) / 4;
      const PointCoords centre{(from.x + to.x) / 2 - aside * (to.y - from.y),
                               (from.y + to.y) / 2 + aside * (to.x - from.x), from.z};
      const double start = std::atan2(from.y - centre.y, from.x - centre.x);
      AppendArcInside(points, centre, {PlanDistance(centre, from), start, 4 * std::atan(bulge)},
                      tolerance);
    }
    // Pushing the vertex itself keeps rounding in the arc from opening a gap to the next segment.
    points.push_back(to);
  });
  return points;
}

/// Walks an entity and, through references, those of blocks.
class PathWalk {
 public:
  explicit PathWalk(double tolerance) : tolerance_(tolerance) {}

  using Visitor = std::function<void(const Path&)>;

  void Walk(const Entity& entity, const Visitor& visit) {
    const PointList& vertices = entity.vertices;
    if (vertices.empty()) return;
    // Splines must be caught before the details are looked at, or one with `Curve` details would
    // be drawn as its frame.
    if (entity.spline) return visit({FittedVertices(entity), entity.closed});
    if (!entity.details)
      return visit({vertices, entity.closed || entity.kind == EntityKind::kFace});
    std::visit([&](const auto& details) { this->Walk(entity, details, visit); }, *entity.details);
  }

 private:
  void Walk(const Entity& entity, const Arc& arc, const Visitor& visit) const {
    visit({ArcPoints(entity.vertices[0], arc, tolerance_)});
  }

  void Walk(const Entity& entity, const Hatch& hatch, const Visitor& visit) const {
    const Arc circle{hatch.radius, 0, 2 * std::numbers::pi};
    visit({ArcPoints(entity.vertices[0], circle, tolerance_), true, true});
  }

  static void Walk(const Entity& entity, const Text& text, const Visitor& visit) {
    visit({TextCorners(text, entity.vertices[0]), true, true});
  }

  static void Walk(const Entity& entity, const AttributeText& attribute, const Visitor& visit) {
    Walk(entity, attribute.value, visit);
  }

  void Walk(const Entity& entity, const Curve& /*curve*/, const Visitor& visit) const {
    // Not marked closed, because the points of a closed polyline already return to the first
    // vertex.
    visit({BulgedPoints(entity, tolerance_)});
  }

  static void Walk(const Entity& entity, const Grid& grid, const Visitor& visit) {
    const std::span<const PointCoords> vertices = entity.vertices;
    // Gives the lines along the rows, then those along the columns: 3 rows of 4 make three paths
    // of 4 points and four of 3. The entity must hold rows * columns vertices.
    for (int row = 0; row < grid.rows; ++row) {
      visit({vertices.subspan(row * grid.columns, grid.columns)});
    }
    PointList line(grid.rows);
    for (int column = 0; column < grid.columns; ++column) {
      for (int row = 0; row < grid.rows; ++row) line[row] = vertices[row * grid.columns + column];
      visit({line});
    }
  }

  static void Walk(const Entity& entity, const Faces& faces, const Visitor& visit) {
    const PointList& v = entity.vertices;
    for (const auto& [a, b, c, d] : faces.corners)
      visit({std::array{v[a], v[b], v[c], v[d]}, true});
  }

  static void Walk(const Entity& /*entity*/, const Foreign& /*foreign*/, const Visitor& /*visit*/) {
  }

  void Walk(const Entity& entity, const Reference& reference, const Visitor& visit) {
    // A block without extent still leaves the insertion point, so its reference can be found.
    if (reference.block->Extent().IsEmpty()) return visit({entity.vertices});
    // The depth limit also ends the walk if a block holds itself. `nested_` counts over the whole
    // walk and is checked on entering a reference, so a block already begun is finished.
    if (depth_ == kDeepestNesting || nested_ >= kMostNestedEntities) return;
    const Placement place(reference, entity.vertices[0]);
    PointList placed;
    // `visit` is the visitor of the level above, so a path from deep inside passes through one
    // placement per level. `placed` is overwritten by the next path; visitors must be done with
    // the points when they return.
    const Visitor visit_placed = [&](const Path& path) {
      placed.resize(path.points.size());
      std::ranges::transform(path.points, placed.begin(), place);
      visit({placed, path.closed, path.filled});
    };
    ++depth_;
    reference.block->ForEach([&](ObjectId, const Entity& inner) {
      ++nested_;
      // Definitions are templates for attributes, so they show on their own but not through a
      // reference.
      if (inner.kind != EntityKind::kAttributeDefinition) Walk(inner, visit_placed);
    });
    --depth_;
  }

  double tolerance_;
  int depth_ = 0;
  int nested_ = 0;
};

Box ExtentOfReference(const Reference& reference, const PointCoords& at) {
  const Box& inner = reference.block->Extent();
  if (inner.IsEmpty()) return Box::Around(at);
  const Placement place(reference, at);
  Box box;
  // Rotation can make any corner the outermost, so all are placed. The result encloses the block
  // but may be loose: a unit square turned by 45 degrees gives a box 1.41 wide.
  for (const PointCoords& corner : inner.Corners()) box.Add(place(corner));
  return box;
}

}  // namespace

Placement::Placement(const Reference& reference, const PointCoords& insertion_point)
    : base_(reference.block->base_point), scale_(reference.scale), origin_(insertion_point) {
  if (reference.rotation == 0) return;
  cosine_ = std::cos(reference.rotation);
  sine_ = std::sin(reference.rotation);
}

// Scaling must precede rotation, since the scales belong to the block's own axes. With base (1,0),
// scale 2, a quarter turn and insertion at (10,10), the point (2,0) becomes (2,0), then (0,2),
// then (10,12).
PointCoords Placement::operator()(const PointCoords& p) const {
  const double x = (p.x - base_.x) * scale_.x;
  const double y = (p.y - base_.y) * scale_.y;
  return {origin_.x + (x * cosine_ - y * sine_), origin_.y + (x * sine_ + y * cosine_),
          origin_.z + (p.z - base_.z) * scale_.z};
}

Box ExtentOf(const Entity& entity) {
  // A spline keeps within its frame.
  if (!entity.details || entity.As<Grid>() || entity.As<Faces>()) {
    return Box::Around(entity.vertices);
  }
  if (const auto* reference = entity.As<Reference>()) {
    return ExtentOfReference(*reference, entity.vertices[0]);
  }
  // Takes the box of the full circle even for an arc. It thus contains the centre, which snapping
  // offers and must be able to find.
  if (const auto* arc = entity.As<Arc>()) return Box::Around(entity.vertices).Grown(arc->radius);
  constexpr double kRoughly = 0.01;
  Box box;
  ForEachPath(entity, kRoughly, [&](const Path& path) { box.Add(Box::Around(path.points)); });
  // Chords cut inside their arcs, so the box is grown by the tolerance to make up for it. The
  // corners of a text are exact.
  return entity.As<Text>() ? box : box.Grown(kRoughly);
}

PointList FittedVertices(const Entity& polyline) {
  const Curve* curve = polyline.As<Curve>();
  if (curve != nullptr && !curve->fitted.empty()) return curve->fitted;
  std::span<const PointCoords> frame = polyline.vertices;
  const bool ring = polyline.closed;
  // A ring that repeats its first vertex at the end would otherwise have a side of no length
  // there.
  if (ring && frame.size() > 1 && frame.front() == frame.back()) frame = frame.subspan(1);
  const std::size_t count = frame.size();
  if (count < 3) return {frame.begin(), frame.end()};

  // Each corner of the frame is rounded by a parabola between the middles of its two sides.
  PointList fitted;
  const std::size_t end = ring ? count : count - 1;
  // A ring rounds all its corners, an open frame just the inner ones: of 4 vertices, those at 1
  // and 2. The first and last parabolas of an open frame reach out to its ends instead of to the
  // middles of the sides.
  for (std::size_t i = ring ? 0 : 1; i < end; ++i) {
    const PointCoords& before = frame[(i + count - 1) % count];
    const PointCoords& after = frame[(i + 1) % count];
    const PointCoords from = !ring && i == 1 ? before : Interpolate(before, frame[i], 0.5);
    const PointCoords to = !ring && i + 1 == end ? after : Interpolate(frame[i], after, 0.5);
    for (int piece = 0; piece < kPiecesPerSpan; ++piece) {
      const double t = static_cast<double>(piece) / kPiecesPerSpan;
      // Three interpolations give the point of the parabola at t; halfway it is a quarter `from`,
      // half the corner and a quarter `to`. The point at t = 1 is left out because the next corner
      // starts there.
      fitted.push_back(
          Interpolate(Interpolate(from, frame[i], t), Interpolate(frame[i], to, t), t));
    }
  }
  // A ring needs no last point, as callers pass the entity's closed flag along with the result.
  if (!ring) fitted.push_back(frame.back());
  return fitted;
}

double LengthOf(const Entity& entity) {
  double length = 0;
  // The default bulge lets the same lambda serve fitted segments, which are straight.
  const auto add = [&](const PointCoords& from, const PointCoords& to, double bulge = 0) {
    const double chord = std::hypot(PlanDistance(from, to), to.z - from.z);
    // Radius times sweep, written in terms of the chord: a chord of 2 with a bulge of 1 gives 2 *
    // 2 * pi / 4 = pi, half a circle of radius 1. A negative bulge makes both factors negative, so
    // the length stays positive.
    length += bulge == 0 ? chord : chord * (bulge + 1 / bulge) * std::atan(bulge);
  };
  if (entity.spline) {
    ForEachSegment({FittedVertices(entity), entity.closed}, add);
  } else {
    ForEachBulge(entity, add);
  }
  return length;
}

std::array<PointCoords, 4> TextCorners(const Text& text, const PointCoords& start) {
  // A Chinese character, three bytes long, is about twice as wide as a Latin one.
  double width = 0;
  // Counts bytes, so a three-byte character adds 1.35 heights against 0.7 for a Latin letter. At
  // height 10, two letters and one such character come to 14 + 13.5 = 27.5.
  for (const char byte : text.text) width += text.height * ((byte & 0x80) != 0 ? 0.45 : 0.7);
  const double cosine = std::cos(text.rotation);
  const double sine = std::sin(text.rotation);
  const auto at = [&](double along, double up) {
    return PointCoords{start.x + along * cosine - up * sine, start.y + along * sine + up * cosine,
                       start.z};
  };
  // The corners go round the rectangle in order, since callers join neighbours into the sides of a
  // convex outline.
  return {start, at(width, 0), at(width, text.height), at(0, text.height)};
}

void ForEachPath(const Entity& entity, double tolerance,
                 const std::function<void(const Path&)>& visit) {
  // A fresh walker for each call starts the depth and the count of nested entities at zero.
  PathWalk(tolerance).Walk(entity, visit);
}

}  // namespace geoplanix::workbench
