// A hatch that fills a circle with a gradient.
#include "workbench/drawing/tables.h"
#include "workbench/dxf/entity_writer.h"

namespace geoplanix::workbench::dxf {
namespace {

constexpr int kCircularArc = 2;
constexpr int kOuterLoop = 1;
constexpr int kPredefined = 1;

/// What R12 has for a filled circle: a closed polyline of two half circles, as wide as the
/// circle's radius, about a circle of half that radius.
void WriteDisc(const Entity& hatch, const Placing& placing, Output& out) {
  const PointCoords& centre = hatch.vertices[0];
  const double half = hatch.As<Hatch>()->radius / 2;
  Entity disc{
      .kind = EntityKind::kPolyline2d,
      .closed = true,
      .color = hatch.color,
      .lineweight = hatch.lineweight,
      .layer = hatch.layer,
      .vertices = {{centre.x - half, centre.y, centre.z}, {centre.x + half, centre.y, centre.z}}};
  disc.details = std::make_unique<Details>(Curve{.bulges = {1, 1}, .width = 2 * half});
  WritePolyline2d(disc, placing, out);
}

}  // namespace

void WriteHatch(const Entity& entity, const Placing& placing, Output& out) {
  if (out.IsR12()) return WriteDisc(entity, placing, out);
  const Hatch& hatch = *entity.As<Hatch>();
  const PointCoords& centre = entity.vertices[0];
  WriteHead("HATCH", entity, placing, out);
  out.Subclass("AcDbHatch");
  out.Point(10, {0, 0, centre.z});
  out.Point(210, {0, 0, 1});
  out.Raw(2, "SOLID");
  out.Integer(70, 1);  // Filled.
  out.Integer(71, 0);  // Not tied to its boundary.
  out.Integer(91, 1);
  out.Integer(92, kOuterLoop);
  out.Integer(93, 1);
  out.Integer(72, kCircularArc);
  out.Point2d(10, centre);
  out.Real(40, hatch.radius);
  out.Real(50, 0);
  out.Real(51, 360);
  out.Integer(73, 1);  // Counter-clockwise.
  out.Integer(97, 0);
  out.Integer(75, 0);
  out.Integer(76, kPredefined);
  out.Integer(98, 0);
  // A gradient from the entity's colour to white.
  out.Integer(450, 1);
  out.Integer(451, 0);
  out.Integer(452, 0);
  out.Integer(453, 2);
  out.Real(460, 0);
  out.Real(461, 0);
  out.Real(462, 1);
  out.Real(463, 0);
  out.Integer(63, entity.color > 0 && entity.color < 256 ? entity.color : 7);
  out.Real(463, 1);
  out.Integer(63, 7);
  out.Text(470, hatch.gradient);
  WriteExtendedData(placing, out);
}

}  // namespace geoplanix::workbench::dxf
