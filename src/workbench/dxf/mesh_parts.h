// A polyface mesh too large for the 16-bit counts of a file, such as the solid of a large
// network: its parts, each a polyface mesh within the limits, fill an anonymous block, and one
// reference at the origin stands in its place. Reading such a reference back joins the parts into
// one mesh again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workbench/drawing/drawing.h"
#include "workbench/dxf/entity_writer.h"

namespace geoplanix::workbench::dxf {

bool NeedsParts(const Entity& entity);

/// The handles that the reference, the block's record, its begin and end and the parts take.
std::uint64_t PartsHandleCount(const Entity& mesh);

/// The block of one mesh's parts. Its record, begin and end take the handles after the
/// reference's, and its parts those after them.
struct PartsBlock {
  ObjectId mesh;
  std::uint64_t handle = 0;  ///< Of the reference.
  std::string name;
};

/// A name of an anonymous block that no block of the drawing has.
std::string PartsBlockName(const Drawing& drawing, std::uint64_t handle);

/// The block's record in the table of block records, owned by `table`.
void WritePartsRecord(const PartsBlock& block, std::uint64_t table, Output& out);

/// The block's definition, with the parts of `mesh` in order.
void WritePartsBlock(const Entity& mesh, const PartsBlock& block, Output& out);

/// The reference that stands for `mesh`.
void WritePartsReference(const Entity& mesh, const Placing& placing, Output& out);

/// The one mesh that a reference to a block of parts stands for; none for any other reference.
std::optional<Entity> JoinedParts(const Entity& reference);

}  // namespace geoplanix::workbench::dxf
