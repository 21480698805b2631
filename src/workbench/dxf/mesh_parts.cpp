/*
 * Writes an oversized mesh as a block of smaller ones and joins such a block again on reading.
 * From the reference's handle h, the block record is h + 1, its begin h + 2, its end h + 3, and
 * the parts start at h + 4. PartsHandleCount reserves that run while handles are planned, and the
 * writing functions rely on the same layout. JoinedParts recognises the reference by its form
 * alone and returns none when the block does not fit the pattern.
 */
#include "workbench/dxf/mesh_parts.h"

#include <bit>
#include <unordered_map>

#include "text/error.h"
#include "text/strings.h"
#include "workbench/drawing/block.h"
#include "workbench/drawing/solid.h"

namespace geoplanix::workbench::dxf {
namespace {

constexpr int kAnonymous = 1;  // Flag of a block (70).

/// Entities of the parts' block take the layer "0"; the parts those of their mesh.
void WriteBlockMark(std::string_view type, std::uint64_t handle, const PartsBlock& block,
                    Output& out) {
  out.Raw(0, type);
  out.Handle(5, handle);
  out.Owner(block.handle + 1);
  out.Subclass("AcDbEntity");
  out.Raw(8, "0");
  // Any type other than BLOCK is taken for the end mark.
  out.Subclass(type == "BLOCK" ? "AcDbBlockBegin" : "AcDbBlockEnd");
}

// Visibility is not copied to the parts: JoinedParts takes it from the reference.
Entity PartOf(const Entity& mesh, FacePart part) {
  Entity entity;
  entity.kind = EntityKind::kPolyfaceMesh;
  entity.layer = mesh.layer;
  entity.color = mesh.color;
  entity.lineweight = mesh.lineweight;
  entity.vertices = std::move(part.vertices);
  entity.details = std::make_unique<Details>(std::move(part.faces));
  return entity;
}

/// The same coordinates bit for bit.
struct SameBits {
  // Hash and equality both work on the bits, so they agree: 0.0 and -0.0 stay separate vertices,
  // and a NaN equals itself, which == on doubles would not give.
  std::size_t operator()(const PointCoords& p) const {
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    std::uint64_t h = bits(p.x);
    h = h * 0x9E3779B97F4A7C15ULL ^ bits(p.y);
    h = h * 0x9E3779B97F4A7C15ULL ^ bits(p.z);
    // Folds high bits into the low ones, which pick the bucket in some hash tables.
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  bool operator()(const PointCoords& a, const PointCoords& b) const {
    const auto bits = [](const PointCoords& p) {
      return std::array{std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y),
                        std::bit_cast<std::uint64_t>(p.z)};
    };
    return bits(a) == bits(b);
  }
};

bool IsPartsReference(const Entity& reference) {
  const auto* details = reference.As<Reference>();
  if (reference.kind != EntityKind::kBlockReference || details == nullptr) return false;
  const Block* block = details->block;
  // Only an untransformed reference to an anonymous block qualifies, because the parts'
  // coordinates are then the mesh's own and need no conversion.
  return block != nullptr && LowerCase(block->Name()).starts_with("*u") &&
         block->base_point == PointCoords{} && reference.vertices[0] == PointCoords{} &&
         details->scale == PointCoords{1, 1, 1} && details->rotation == 0 &&
         details->attributes.empty();
}

}  // namespace

bool NeedsParts(const Entity& entity) {
  const auto* faces = entity.As<Faces>();
  return entity.kind == EntityKind::kPolyfaceMesh && faces != nullptr &&
         (entity.vertices.size() > kMostInFile || faces->corners.size() > kMostInFile);
}

std::uint64_t PartsHandleCount(const Entity& mesh) {
  // The reference, the block's record, its begin and its end.
  std::uint64_t count = 4;
  for (const FacePart& part : PartsForFile(mesh.vertices, *mesh.As<Faces>())) {
    // One handle for each vertex and face, and two for the head and the end of the polyline: a
    // part of 100 vertices and 50 faces adds 152.
    count += part.vertices.size() + part.faces.corners.size() + 2;
  }
  return count;
}

std::string PartsBlockName(const Drawing& drawing, std::uint64_t handle) {
  // Handle 80 gives *U80; if the drawing has that block, *U80A is tried, and so on.
  std::string name = "*U" + std::to_string(handle);
  while (drawing.BlockTable().Find(name) != nullptr) name += 'A';
  return name;
}

void WritePartsRecord(const PartsBlock& block, std::uint64_t table, Output& out) {
  out.Raw(0, "BLOCK_RECORD");
  out.Handle(5, block.handle + 1);
  out.Owner(table);
  out.Subclass("AcDbSymbolTableRecord");
  out.Subclass("AcDbBlockTableRecord");
  out.Text(2, block.name);
  // A null layout handle, as this block is not the space of a layout.
  out.Handle(340, 0);
  out.Integer(70, 0);
  out.Integer(280, 1);
  out.Integer(281, 0);
}

void WritePartsBlock(const Entity& mesh, const PartsBlock& block, Output& out) {
  WriteBlockMark("BLOCK", block.handle + 2, block, out);
  out.Text(2, block.name);
  out.Integer(70, kAnonymous);
  out.Point(10, {});
  out.Text(3, block.name);
  out.Raw(1, "");
  std::uint64_t handle = block.handle + 4;
  for (FacePart& part : PartsForFile(mesh.vertices, *mesh.As<Faces>())) {
    const Entity entity = PartOf(mesh, std::move(part));
    WritePolyfaceMesh(entity, {handle, block.handle + 1}, out);
    // Each part advances by its own count, so the total must stay within what PartsHandleCount
    // reserved.
    handle += HandleCount(entity, out.IsR12());
  }
  WriteBlockMark("ENDBLK", block.handle + 3, block, out);
}

void WritePartsReference(const Entity& mesh, const Placing& placing, Output& out) {
  // Checked before anything is written, so a mesh without a planned block leaves no half-written
  // record.
  if (placing.parts_block.empty()) throw Error("网格太大，无法写出");
  WriteHead("INSERT", mesh, placing, out);
  out.Subclass("AcDbBlockReference");
  out.Text(2, placing.parts_block);
  // Scale and rotation are left out; readers then assume 1 and 0, the values that IsPartsReference
  // asks for.
  out.Point(10, {});
  WriteExtendedData(placing, out);
}

std::optional<Entity> JoinedParts(const Entity& reference) {
  if (!IsPartsReference(reference)) return std::nullopt;
  Entity mesh;
  mesh.kind = EntityKind::kPolyfaceMesh;
  mesh.layer = reference.layer;
  mesh.color = reference.color;
  mesh.lineweight = reference.lineweight;
  mesh.hidden = reference.hidden;
  Faces faces;
  std::unordered_map<PointCoords, std::uint32_t, SameBits, SameBits> index;
  bool all_meshes = true;
  reference.As<Reference>()->block->ForEach([&](ObjectId, const Entity& part) {
    const auto* corners = part.As<Faces>();
    all_meshes = all_meshes && part.kind == EntityKind::kPolyfaceMesh && corners != nullptr;
    if (!all_meshes) return;
    std::vector<std::uint32_t> renumbered;
    renumbered.reserve(part.vertices.size());
    for (const PointCoords& p : part.vertices) {
      // The size is read before the insertion, so a new point gets the index it is about to have
      // in mesh.vertices. A point shared by two parts keeps its first index, which joins the seam
      // again.
      const auto [at, added] = index.try_emplace(p, static_cast<std::uint32_t>(index.size()));
      if (added) mesh.vertices.push_back(p);
      renumbered.push_back(at->second);
    }
    for (const FaceCorners& face : corners->corners) {
      FaceCorners joined;
      for (std::size_t k = 0; k < 4; ++k) {
        // A corner beyond the part's own vertices rejects the whole block; the flag makes the
        // remaining parts return at once.
        if (face[k] >= renumbered.size()) return void(all_meshes = false);
        joined[k] = renumbered[face[k]];
      }
      faces.corners.push_back(joined);
    }
  });
  mesh.details = std::make_unique<Details>(std::move(faces));
  // A block of meshes that would fit in a file as one mesh stays an ordinary block, and so does an
  // empty one.
  if (!all_meshes || !NeedsParts(mesh)) return std::nullopt;
  return mesh;
}

}  // namespace geoplanix::workbench::dxf
