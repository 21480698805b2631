// Texts, attribute definitions, and block references with their attributes.
#include "workbench/drawing/block.h"
#include "workbench/drawing/tables.h"
#include "workbench/dxf/entity_writer.h"

namespace geoplanix::workbench::dxf {
namespace {

// Writes the part that TEXT, ATTDEF and ATTRIB have in common. It stops short of the second
// subclass marker, since that one differs: WriteText adds AcDbText again, the other callers their
// attribute class.
void WriteTextBody(const Text& text, const PointCoords& at, Output& out) {
  out.Subclass("AcDbText");
  out.Point(10, at);
  out.Real(40, text.height);
  out.Text(1, text.text);
  // DXF readers take a missing group 50 as 0, so an unrotated text needs none.
  if (text.rotation != 0) out.Angle(50, text.rotation);
  if (text.style != nullptr) out.Text(7, text.style->Name());
}

}  // namespace

void WriteText(const Entity& entity, const Placing& placing, Output& out) {
  WriteHead("TEXT", entity, placing, out);
  WriteTextBody(*entity.As<Text>(), entity.vertices[0], out);
  out.Subclass("AcDbText");
  WriteExtendedData(placing, out);
}

void WriteAttributeDefinition(const Entity& entity, const Placing& placing, Output& out) {
  const AttributeText& definition = *entity.As<AttributeText>();
  WriteHead("ATTDEF", entity, placing, out);
  WriteTextBody(definition.value, entity.vertices[0], out);
  out.Subclass("AcDbAttributeDefinition");
  out.Text(3, definition.prompt);
  out.Text(2, definition.tag);
  out.Integer(70, definition.mode);
  WriteExtendedData(placing, out);
}

void WriteReference(const Entity& entity, const Placing& placing, Output& out) {
  const Reference& reference = *entity.As<Reference>();
  WriteHead("INSERT", entity, placing, out);
  out.Subclass("AcDbBlockReference");
  // Group 66 announces that ATTRIB records follow up to a SEQEND, so it must agree with the early
  // return below.
  if (!reference.attributes.empty()) out.Integer(66, 1);
  out.Text(2, reference.block->Name());
  out.Point(10, entity.vertices[0]);
  const PointCoords& scale = reference.scale;
  if (scale.x != 1) out.Real(41, scale.x);
  if (scale.y != 1) out.Real(42, scale.y);
  if (scale.z != 1) out.Real(43, scale.z);
  if (reference.rotation != 0) out.Angle(50, reference.rotation);
  WriteExtendedData(placing, out);
  if (reference.attributes.empty()) return;
  // The attributes and the closing record take the handles right after the reference's own. With
  // handle 100 and two attributes, these are 101 and 102, and the end gets 103, so whoever numbers
  // the entities must keep that run free.
  std::uint64_t handle = placing.handle;
  for (const Attribute& attribute : reference.attributes) {
    const Placing inner{++handle, placing.handle, placing.paper_space};
    WriteHead("ATTRIB", entity, inner, out);
    WriteTextBody(attribute.text.value, attribute.position, out);
    out.Subclass("AcDbAttribute");
    out.Text(2, attribute.text.tag);
    out.Integer(70, attribute.text.mode);
  }
  WriteSequenceEnd(entity, ++handle, placing.handle, out);
}

}  // namespace geoplanix::workbench::dxf
