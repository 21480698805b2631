/*
 * Writes a drawing section by section: in a fixed order when there is no source, otherwise in the
 * order of the sections the source kept. Tables, blocks and entities are produced from the
 * drawing, while sections the drawing has no say in are copied from the kept tags. Entities of
 * named blocks and of the two layout spaces pass through the same `Write`, which prefers the
 * file's own tags over new ones. Both kinds of record take their handles from one `HandlePlan`,
 * built before the first tag goes out.
 */
#include "workbench/dxf/document_writer.h"

#include <algorithm>
#include <unordered_set>

#include "text/strings.h"
#include "workbench/dxf/entity_writer.h"
#include "workbench/dxf/kept_entity.h"
#include "workbench/dxf/kept_objects.h"
#include "workbench/dxf/mesh_parts.h"
#include "workbench/dxf/records.h"

namespace geoplanix::workbench::dxf {
namespace {

/// The sections of a new file, in their order.
constexpr std::array<std::string_view, 6> kSections = {"HEADER", "CLASSES",  "TABLES",
                                                       "BLOCKS", "ENTITIES", "OBJECTS"};

class DocumentWriter {
 public:
  // The plan is made from the parameters, and the members hold references, so the drawing, source
  // and output must outlive the writer.
  DocumentWriter(const Drawing& drawing, const Source* source, Output& out)
      : drawing_(drawing), source_(source), out_(out), handles_(drawing, source) {}

  void Write() {
    if (source_ == nullptr) {
      for (const std::string_view name : kSections) WriteSection(name, nullptr);
    } else {
      // The kept list decides which sections appear, so a name outside `kSections` is carried
      // through as well, by the last branch of `WriteSection`.
      for (const KeptSection& section : source_->sections) WriteSection(section.name, &section);
    }
    out_.Raw(0, "EOF");
  }

 private:
  void WriteSection(std::string_view name, const KeptSection* kept) {
    out_.Raw(0, "SECTION");
    out_.Raw(2, name);
    if (name == "HEADER") {
      WriteHeader(drawing_, source_, handles_, out_);
    } else if (name == "CLASSES" && kept == nullptr) {
      WriteClasses(out_);
    } else if (name == "TABLES") {
      WriteTables(drawing_, source_, handles_, out_);
    } else if (name == "BLOCKS") {
      WriteBlocks();
    } else if (name == "ENTITIES") {
      WriteEntities();
    } else if (name == "OBJECTS" && kept == nullptr) {
      WriteObjects(handles_, out_);
    } else if (name == "OBJECTS") {
      // Kept objects may still name entities or layers that were deleted, so the handles of those
      // are collected first and passed to the filter.
      out_.Raw(WithoutErased(kept->tags, ErasedHandles()));
    } else {
      // `kept` is not null here: for a new file, the branches above take each of the six names.
      out_.Raw(kept->tags);
    }
    out_.Raw(0, "ENDSEC");
  }

  void WriteBlocks() {
    for (const Block* block : drawing_.BlockTable().Records()) {
      const bool spaces = IsLayoutSpace(*block);
      const KeptBlock* kept = nullptr;
      if (source_ != nullptr) {
        const auto found = source_->blocks.find(LowerCase(block->Name()));
        // The lookup uses the lower-case name, so a difference in case alone does not lose the
        // kept begin and end.
        if (found != source_->blocks.end()) kept = &found->second;
        // An R12 file may have no definitions of the two spaces.
        if (kept == nullptr && spaces) continue;
      }
      if (kept != nullptr) {
        out_.Raw(kept->begin);
      } else {
        WriteBlockBegin(*block, handles_, out_);
      }
      // What lies in model or paper space belongs to the ENTITIES section; here those two get just
      // their begin and end.
      if (!spaces) {
        block->ForEach([&](ObjectId id, const Entity& entity) { Write(id, entity, *block); });
      }
      if (kept != nullptr) {
        out_.Raw(kept->end);
      } else {
        WriteBlockEnd(*block, handles_, out_);
      }
    }
    // These blocks come from the handle plan, not the block table. Each `mesh` id must still be in
    // the drawing, as the result of `Find` is dereferenced unchecked.
    for (const PartsBlock& parts : handles_.PartsBlocks()) {
      WritePartsBlock(*drawing_.Find(parts.mesh), parts, out_);
    }
  }

  void WriteEntities() {
    // Ids start at 1, and an id whose entity is gone gives null. Entities of other blocks are
    // passed over, since `WriteBlocks` has written them.
    for (std::uint32_t position = 1; position < drawing_.IdLimit(); ++position) {
      const ObjectId id{position};
      const Entity* entity = drawing_.Find(id);
      if (entity != nullptr && IsLayoutSpace(*entity->owner)) Write(id, *entity, *entity->owner);
    }
  }

  /// Of the entities and layers that came from the file and are gone from the drawing.
  std::unordered_set<std::uint64_t> ErasedHandles() const {
    std::unordered_set<std::uint64_t> erased;
    for (const KeptTable& table : source_->tables) {
      if (table.name != "LAYER") continue;
      for (const KeptRecord& record : table.records) {
        if (drawing_.LayerTable().Find(record.name) == nullptr) erased.insert(record.handle);
      }
    }
    // `handles` is indexed by object id, and 0 means no handle. If position 7 holds handle 0x2F
    // and the drawing no longer finds id 7, 0x2F counts as erased.
    for (std::size_t position = 1; position < source_->handles.size(); ++position) {
      const std::uint64_t handle = source_->handles[position];
      if (handle != 0 && drawing_.Find(ObjectId{static_cast<std::uint32_t>(position)}) == nullptr)
        erased.insert(handle);
    }
    return erased;
  }

  bool IsLayoutSpace(const Block& block) const {
    return &block == &drawing_.ModelSpace() || &block == handles_.PaperSpace();
  }

  // Tries the closest copy first: raw tags if unedited, then raw tags with patched properties,
  // then a new record that carries over the kept properties. An entity without raw tags goes
  // straight to a new record.
  void Write(ObjectId id, const Entity& entity, const Block& owner) {
    Placing placing{handles_.Of(id), handles_.Of(owner), &owner == handles_.PaperSpace()};
    if (entity.kind == EntityKind::kPolyfaceMesh) placing.parts_block = handles_.PartsBlockOf(id);
    const Tags* raw = source_ != nullptr ? FindRaw(*source_, id) : nullptr;
    if (raw == nullptr) return WriteEntity(entity, placing, out_);
    if (!entity.edited) return out_.Raw(*raw);
    if (std::optional<Tags> patched = PatchProperties(*raw, entity, *source_)) {
      return out_.Raw(*patched);
    }
    const Tags kept = KeptProperties(*raw);
    // `placing` just points at the local `kept`, which therefore has to live until `WriteEntity`
    // returns.
    placing.kept = &kept;
    WriteEntity(entity, placing, out_);
  }

  const Drawing& drawing_;
  const Source* source_;
  Output& out_;
  HandlePlan handles_;
};

}  // namespace

void WriteDrawing(const Drawing& drawing, const Source* source, Output& out) {
  DocumentWriter(drawing, source, out).Write();
}

}  // namespace geoplanix::workbench::dxf
