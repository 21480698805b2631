// Polylines: the lightweight kind in one record, the others as vertices that follow their head.
#include "workbench/drawing/shapes.h"
#include "workbench/drawing/tables.h"
#include "workbench/dxf/entity_writer.h"
#include "workbench/dxf/mesh_parts.h"

namespace geoplanix::workbench::dxf {
namespace {

// Flags of a polyline (70).
constexpr int kClosed = 1;
constexpr int kSplineFit = 4;
constexpr int kIs3d = 8;
constexpr int kIsMesh = 16;
constexpr int kIsPolyface = 64;

// Flags of a vertex (70).
constexpr int kSplineVertex = 8;
constexpr int kFrameVertex = 16;
constexpr int kVertex3d = 32;
constexpr int kMeshVertex = 64;
constexpr int kFaceRecord = 128;

constexpr int kQuadraticSpline = 5;

// Gives 0, a straight segment, when the entity has no curve details or fewer bulges than vertices.
// A bulge of 1 is a half circle.
double Bulge(const Entity& polyline, std::size_t vertex) {
  const auto* curve = polyline.As<Curve>();
  return curve != nullptr && vertex < curve->bulges.size() ? curve->bulges[vertex] : 0;
}

double Width(const Entity& polyline) {
  const auto* curve = polyline.As<Curve>();
  return curve != nullptr ? curve->width : 0;
}

/// The head of a polyline whose vertices follow.
void WritePolylineHead(const Entity& entity, const Placing& placing, std::string_view subclass,
                       int flags, Output& out) {
  WriteHead("POLYLINE", entity, placing, out);
  out.Subclass(subclass);
  out.Integer(66, 1);
  // Only a 2D polyline keeps its height in the head, taken from its first vertex, so it must have
  // one. The other kinds carry z in each vertex and write 0 here.
  const double elevation = flags & (kIs3d | kIsMesh | kIsPolyface) ? 0 : entity.vertices[0].z;
  out.Point(10, {0, 0, elevation});
  out.Integer(70, flags | (entity.closed ? kClosed : 0));
}

/// One vertex, the handle of which is `handle`.
void WriteVertex(const Entity& entity, const Placing& placing, std::uint64_t handle,
                 std::string_view subclass, const PointCoords& at, int flags, Output& out) {
  out.Raw(0, "VERTEX");
  out.Handle(5, handle);
  // The owner is the polyline itself, not the block that holds it.
  out.Owner(placing.handle);
  out.Subclass("AcDbEntity");
  out.Text(8, entity.layer->Name());
  out.Subclass("AcDbVertex");
  out.Subclass(subclass);
  out.Point(10, at);
  out.Integer(70, flags);
}

}  // namespace

void WriteLightweightPolyline(const Entity& entity, const Placing& placing, Output& out) {
  // R12 has no LWPOLYLINE. The older form needs further handles for its vertices and its end,
  // beyond the one of the entity.
  if (out.IsR12()) return WritePolyline2d(entity, placing, out);
  WriteHead("LWPOLYLINE", entity, placing, out);
  out.Subclass("AcDbPolyline");
  out.Integer(90, static_cast<long long>(entity.vertices.size()));
  out.Integer(70, entity.closed ? kClosed : 0);
  // Zero is the format's default for width, elevation and bulge, so those are written only when
  // they differ from it.
  if (Width(entity) != 0) out.Real(43, Width(entity));
  if (entity.vertices[0].z != 0) out.Real(38, entity.vertices[0].z);
  for (std::size_t i = 0; i < entity.vertices.size(); ++i) {
    out.Point2d(10, entity.vertices[i]);
    // Applies to the vertex just written, so it has to follow that vertex's point and precede the
    // next.
    if (Bulge(entity, i) != 0) out.Real(42, Bulge(entity, i));
  }
  WriteExtendedData(placing, out);
}

void WritePolyline2d(const Entity& entity, const Placing& placing, Output& out) {
  WritePolylineHead(entity, placing, "AcDb2dPolyline", 0, out);
  if (Width(entity) != 0) {
    out.Real(40, Width(entity));
    out.Real(41, Width(entity));
  }
  WriteExtendedData(placing, out);
  // Vertices take the handles right after the polyline's, and the closing record takes the next.
  // With handle 20 and 4 vertices these are 21 to 24 and 25, so the plan must have kept that run
  // free.
  std::uint64_t handle = placing.handle;
  for (std::size_t i = 0; i < entity.vertices.size(); ++i) {
    const PointCoords& p = entity.vertices[i];
    // z is 0 because the head already holds the elevation.
    WriteVertex(entity, placing, ++handle, "AcDb2dVertex", {p.x, p.y, 0}, 0, out);
    if (Bulge(entity, i) != 0) out.Real(42, Bulge(entity, i));
  }
  WriteSequenceEnd(entity, ++handle, placing.handle, out);
}

void WritePolyline3d(const Entity& entity, const Placing& placing, Output& out) {
  const bool fitted = entity.spline;
  // A fitted polyline has flags 8 | 4 = 12, or 13 when closed.
  WritePolylineHead(entity, placing, "AcDb3dPolyline", kIs3d | (fitted ? kSplineFit : 0), out);
  if (fitted) out.Integer(75, kQuadraticSpline);
  WriteExtendedData(placing, out);
  std::uint64_t handle = placing.handle;
  const auto write = [&](const PointCoords& p, int flags) {
    // Plain vertices get 32, those of the fitted curve 32 | 8 = 40 and those of its frame 32 | 16
    // = 48, which is how a reader tells the two runs apart. Both runs use up handles.
    WriteVertex(entity, placing, ++handle, "AcDb3dPolylineVertex", p, kVertex3d | flags, out);
  };
  // The curve comes first, then its frame, as other programs have them.
  if (fitted) {
    for (const PointCoords& p : FittedVertices(entity)) write(p, kSplineVertex);
  }
  for (const PointCoords& p : entity.vertices) write(p, fitted ? kFrameVertex : 0);
  WriteSequenceEnd(entity, ++handle, placing.handle, out);
}

void WritePolygonMesh(const Entity& entity, const Placing& placing, Output& out) {
  // The entity must have Grid details. Its vertices are written in their stored order, and the two
  // counts below tell a reader how to split them into rows and columns.
  const Grid& grid = *entity.As<Grid>();
  WritePolylineHead(entity, placing, "AcDbPolygonMesh", kIsMesh, out);
  out.Integer(71, grid.rows);
  out.Integer(72, grid.columns);
  WriteExtendedData(placing, out);
  std::uint64_t handle = placing.handle;
  for (const PointCoords& p : entity.vertices) {
    WriteVertex(entity, placing, ++handle, "AcDbPolygonMeshVertex", p, kMeshVertex, out);
  }
  WriteSequenceEnd(entity, ++handle, placing.handle, out);
}

void WritePolyfaceMesh(const Entity& entity, const Placing& placing, Output& out) {
  // A mesh that has to be split is written as a reference to its parts instead, and nothing below
  // applies to it.
  if (NeedsParts(entity)) return WritePartsReference(entity, placing, out);
  const Faces& faces = *entity.As<Faces>();
  WritePolylineHead(entity, placing, "AcDbPolyFaceMesh", kIsPolyface, out);
  out.Integer(71, static_cast<long long>(entity.vertices.size()));
  out.Integer(72, static_cast<long long>(faces.corners.size()));
  WriteExtendedData(placing, out);
  std::uint64_t handle = placing.handle;
  for (const PointCoords& p : entity.vertices) {
    // A position has 64 | 128 = 192, whereas a face record has 128 alone; the flags separate the
    // two sorts of VERTEX.
    WriteVertex(entity, placing, ++handle, "AcDbPolyFaceMeshVertex", p, kMeshVertex | kFaceRecord,
                out);
  }
  for (const auto& corners : faces.corners) {
    out.Raw(0, "VERTEX");
    // Goes on from the last vertex's handle: 8 vertices and 6 faces after handle 20 take 21 to 28
    // and 29 to 2E, and the end takes 2F.
    out.Handle(5, ++handle);
    out.Owner(placing.handle);
    out.Subclass("AcDbEntity");
    out.Text(8, entity.layer->Name());
    out.Subclass("AcDbFaceRecord");
    out.Point(10, {});
    out.Integer(70, kFaceRecord);
    // Counted from 1 in the file.
    const int count = corners[3] == corners[2] ? 3 : 4;
    // A triangle repeats its third corner, and the repeat is left out: {0, 1, 2, 2} gives 1, 2, 3
    // under codes 71 to 73, while {0, 1, 2, 3} gives 1 to 4 under 71 to 74.
    for (int i = 0; i < count; ++i) out.Integer(71 + i, corners[i] + 1);
  }
  WriteSequenceEnd(entity, ++handle, placing.handle, out);
}

}  // namespace geoplanix::workbench::dxf
