// Writing the entities of the drawing. Each kind has a writer of its own; a new kind is a new
// writer in a file of its own, and a line in `WriterOf`.
#pragma once

#include <cstdint>
#include <string_view>

#include "workbench/drawing/entity.h"
#include "workbench/dxf/output.h"

namespace geoplanix::workbench::dxf {

/// Where an entity goes.
struct Placing {
  /// Its own handle. Its vertices, attributes and closing record take the next ones.
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  bool paper_space = false;
  /// What the file held beyond what the drawing knows of it: its reactors and dictionary
  /// ("102" groups), its other common properties, and its extended data.
  const Tags* kept = nullptr;
  /// Of a polyface mesh too large for one record: the block that holds its parts.
  std::string_view parts_block;
};

/// How many handles `WriteEntity` takes for the entity. R12 has no lightweight polylines and no
/// hatches, and gets polylines with vertices in their place.
std::uint64_t HandleCount(const Entity& entity, bool r12);

void WriteEntity(const Entity& entity, const Placing& placing, Output& out);

/// The tags that every entity starts with, up to its own subclass marker.
void WriteHead(std::string_view type, const Entity& entity, const Placing& placing, Output& out);

/// The extended data that the file held, which ends an entity's own record.
void WriteExtendedData(const Placing& placing, Output& out);

/// The record that closes the vertices of a polyline or the attributes of a reference.
void WriteSequenceEnd(const Entity& entity, std::uint64_t handle, std::uint64_t owner, Output& out);

using EntityWriter = void (*)(const Entity& entity, const Placing& placing, Output& out);

void WritePoint(const Entity& entity, const Placing& placing, Output& out);
void WriteLine(const Entity& entity, const Placing& placing, Output& out);
void WriteCircle(const Entity& entity, const Placing& placing, Output& out);
void WriteArc(const Entity& entity, const Placing& placing, Output& out);
void WriteFace(const Entity& entity, const Placing& placing, Output& out);
void WriteSolid(const Entity& entity, const Placing& placing, Output& out);
void WriteHatch(const Entity& entity, const Placing& placing, Output& out);
void WriteText(const Entity& entity, const Placing& placing, Output& out);
void WriteAttributeDefinition(const Entity& entity, const Placing& placing, Output& out);
void WriteReference(const Entity& entity, const Placing& placing, Output& out);
void WriteLightweightPolyline(const Entity& entity, const Placing& placing, Output& out);
void WritePolyline2d(const Entity& entity, const Placing& placing, Output& out);
void WritePolyline3d(const Entity& entity, const Placing& placing, Output& out);
void WritePolygonMesh(const Entity& entity, const Placing& placing, Output& out);
void WritePolyfaceMesh(const Entity& entity, const Placing& placing, Output& out);

}  // namespace geoplanix::workbench::dxf
