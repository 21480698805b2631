/*
 * Turns one entity into DXF records by picking the writer for its kind, and supplies the pieces
 * those writers share: the common head, the extended data and the closing record. `HandleCount`
 * says beforehand how many consecutive handles an entity uses, so it has to agree with what the
 * writers emit. Kept tags are split by code between the head and the end of the record.
 */
#include "workbench/dxf/entity_writer.h"

#include "text/error.h"
#include "workbench/drawing/shapes.h"
#include "workbench/drawing/tables.h"
#include "workbench/dxf/mesh_parts.h"

namespace geoplanix::workbench::dxf {
namespace {

/// Null for an entity that came from a file and is written back as it was.
EntityWriter WriterOf(EntityKind kind) {
  // No default: a kind without a writer does not compile.
  switch (kind) {
    case EntityKind::kPoint: return WritePoint;
    case EntityKind::kLine: return WriteLine;
    case EntityKind::kCircle: return WriteCircle;
    case EntityKind::kArc: return WriteArc;
    case EntityKind::kHatch: return WriteHatch;
    case EntityKind::kText: return WriteText;
    case EntityKind::kAttributeDefinition: return WriteAttributeDefinition;
    case EntityKind::kBlockReference: return WriteReference;
    case EntityKind::kLightweightPolyline: return WriteLightweightPolyline;
    case EntityKind::kPolyline2d: return WritePolyline2d;
    case EntityKind::kPolyline3d: return WritePolyline3d;
    case EntityKind::kPolygonMesh: return WritePolygonMesh;
    case EntityKind::kPolyfaceMesh: return WritePolyfaceMesh;
    case EntityKind::kFace: return WriteFace;
    case EntityKind::kSolid: return WriteSolid;
    case EntityKind::kOther: return nullptr;
  }
  // Reached only if `kind` holds a value outside the enumeration.
  return nullptr;
}

// Codes from 1000 up are extended data in DXF, which has to come after the entity's other tags.
bool IsExtendedData(const Tag& tag) { return tag.code >= 1000; }

}  // namespace

std::uint64_t HandleCount(const Entity& entity, bool r12) {
  switch (entity.kind) {
    // In R12 a handle goes to each vertex, one to the polyline and one to its closing record: 5
    // vertices take 7.
    case EntityKind::kLightweightPolyline: return r12 ? entity.vertices.size() + 2 : 1;
    case EntityKind::kHatch: return r12 ? 4 : 1;
    case EntityKind::kPolyline2d:
    case EntityKind::kPolyline3d:
    case EntityKind::kPolygonMesh:
      // A splined polyline also writes its fitted vertices, so 4 vertices with 20 fitted ones take
      // 26 handles.
      return entity.vertices.size() + (entity.spline ? FittedVertices(entity).size() : 0) + 2;
    case EntityKind::kPolyfaceMesh:
      if (NeedsParts(entity)) return PartsHandleCount(entity);
      return entity.vertices.size() + entity.As<Faces>()->corners.size() + 2;
    case EntityKind::kBlockReference: {
      // Without attributes there is no closing record and one handle is enough; 3 attributes take
      // 5.
      const std::size_t attributes = entity.As<Reference>()->attributes.size();
      return attributes == 0 ? 1 : attributes + 2;
    }
    default: return 1;
  }
}

void WriteEntity(const Entity& entity, const Placing& placing, Output& out) {
  const EntityWriter writer = WriterOf(entity.kind);
  // An entity of kind `kOther` can only be written from its raw tags, so arriving here with one is
  // an error.
  if (writer == nullptr) throw Error("无法写出这种对象");
  writer(entity, placing, out);
}

void WriteHead(std::string_view type, const Entity& entity, const Placing& placing, Output& out) {
  out.Raw(0, type);
  out.Handle(5, placing.handle);
  const Tags none;
  const Tags& kept = placing.kept != nullptr ? *placing.kept : none;
  // Kept tags go out in two passes: groups, reactors and dictionary links before the owner, the
  // remaining common properties after the layer. Extended data is left for `WriteExtendedData`.
  for (const Tag& tag : kept) {
    if (tag.code == 102 || tag.code == 330 || tag.code == 360) out.Raw(tag.code, tag.value);
  }
  out.Owner(placing.owner);
  out.Subclass("AcDbEntity");
  if (placing.paper_space) out.Integer(67, 1);
  out.Text(8, entity.layer->Name());
  for (const Tag& tag : kept) {
    if (tag.code != 102 && tag.code != 330 && tag.code != 360 && !IsExtendedData(tag))
      out.Raw(tag.code, tag.value);
  }
  // Colour, lineweight and visibility are written only where they differ from the default, so a
  // missing tag means by layer or visible. R12 gets no lineweight.
  if (entity.color != acad::kByLayer) out.Integer(62, entity.color);
  if (entity.lineweight != acad::kLineweightByLayer && !out.IsR12())
    out.Integer(370, entity.lineweight);
  if (entity.hidden) out.Integer(60, 1);
}

void WriteExtendedData(const Placing& placing, Output& out) {
  if (placing.kept == nullptr) return;
  for (const Tag& tag : *placing.kept) {
    if (IsExtendedData(tag)) out.Raw(tag.code, tag.value);
  }
}

// The caller chooses the handle, which must be one that `HandleCount` included.
void WriteSequenceEnd(const Entity& entity, std::uint64_t handle, std::uint64_t owner,
                      Output& out) {
  out.Raw(0, "SEQEND");
  out.Handle(5, handle);
  out.Owner(owner);
  out.Subclass("AcDbEntity");
  out.Text(8, entity.layer->Name());
}

}  // namespace geoplanix::workbench::dxf
