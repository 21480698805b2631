// Entities of one record with a fixed number of points.
#include <numbers>

#include "workbench/drawing/tables.h"

#include "workbench/dxf/entity_writer.h"

namespace geoplanix::workbench::dxf {
namespace {

/// An entity of four corners, in the order in which the file has them.
void WriteCorners(std::string_view type, std::string_view subclass, const Entity& entity,
                  const Placing& placing, Output& out) {
  WriteHead(type, entity, placing, out);
  out.Subclass(subclass);
  // Corner 0 goes under code 10 and corner 3 under 13, so the entity must have at least four
  // vertices.
  for (int corner = 0; corner < 4; ++corner) out.Point(10 + corner, entity.vertices[corner]);
  WriteExtendedData(placing, out);
}

}  // namespace

void WritePoint(const Entity& entity, const Placing& placing, Output& out) {
  WriteHead("POINT", entity, placing, out);
  out.Subclass("AcDbPoint");
  out.Point(10, entity.vertices[0]);
  WriteExtendedData(placing, out);
}

void WriteLine(const Entity& entity, const Placing& placing, Output& out) {
  WriteHead("LINE", entity, placing, out);
  out.Subclass("AcDbLine");
  out.Point(10, entity.vertices[0]);
  out.Point(11, entity.vertices[1]);
  WriteExtendedData(placing, out);
}

void WriteCircle(const Entity& entity, const Placing& placing, Output& out) {
  WriteHead("CIRCLE", entity, placing, out);
  out.Subclass("AcDbCircle");
  out.Point(10, entity.vertices[0]);
  // A circle keeps its radius in the same Arc details as an arc does; its start and sweep aren't
  // written.
  out.Real(40, entity.As<Arc>()->radius);
  WriteExtendedData(placing, out);
}

void WriteArc(const Entity& entity, const Placing& placing, Output& out) {
  const Arc& arc = *entity.As<Arc>();
  WriteHead("ARC", entity, placing, out);
  // Centre and radius belong to the circle's subclass and the angles to the arc's, so each marker
  // must stand before its own fields.
  out.Subclass("AcDbCircle");
  out.Point(10, entity.vertices[0]);
  out.Real(40, arc.radius);
  out.Subclass("AcDbArc");
  // A file's arcs all run counter-clockwise.
  const double from = arc.sweep >= 0 ? arc.start : arc.start + arc.sweep;
  // A clockwise arc is turned round by starting at its end: a start of 90 degrees with a sweep of
  // -60 is written as 30 to 90. With a sweep of +60 it is 90 to 150.
  out.Angle(50, from);
  out.Angle(51, from + std::abs(arc.sweep));
  WriteExtendedData(placing, out);
}

void WriteFace(const Entity& entity, const Placing& placing, Output& out) {
  WriteCorners("3DFACE", "AcDbFace", entity, placing, out);
}

void WriteSolid(const Entity& entity, const Placing& placing, Output& out) {
  // In the format a SOLID shares the subclass of a TRACE, hence the differing names.
  WriteCorners("SOLID", "AcDbTrace", entity, placing, out);
}

}  // namespace geoplanix::workbench::dxf
