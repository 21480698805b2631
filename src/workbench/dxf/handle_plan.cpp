/*
 * Fixes each handle in the constructor, so that records written early can name ones written later.
 * What came from a source keeps its handle, and the rest draw from one counter, which starts at
 * the source's next handle or at 1. Tables and fixed objects come first, then the records of
 * layers, styles and blocks, then the entities. The counter's final value is the seed that the
 * header writes.
 */
#include "workbench/dxf/handle_plan.h"

#include <algorithm>

#include "text/strings.h"
#include "workbench/dxf/entity_writer.h"
#include "workbench/dxf/records.h"

namespace geoplanix::workbench::dxf {
namespace {

std::uint64_t KeptHandle(const Tags& tags) {
  for (const Tag& tag : tags) {
    // DIMSTYLE uses 105 where other tables use 5; a value that does not parse gives 0, as does a
    // head without a handle.
    if (tag.code == 5 || tag.code == 105) return ParseHandle(tag.value).value_or(0);
  }
  return 0;
}

}  // namespace

HandlePlan::HandlePlan(const Drawing& drawing, const Source* source)
    : model_space_(&drawing.ModelSpace()), paper_space_(drawing.BlockTable().Find("*Paper_Space")) {
  if (source != nullptr) next_ = source->next_handle;
  std::unordered_map<std::string, std::uint64_t> kept_records;
  if (source != nullptr) {
    for (const KeptTable& table : source->tables) {
      tables_[table.name] = KeptHandle(table.head);
      for (const KeptRecord& record : table.records) {
        // The table's name is part of the key, so a layer and a text style that share a name stay
        // apart.
        kept_records[table.name + ':' + LowerCase(record.name)] = record.handle;
      }
    }
  } else {
    for (const std::string_view name : kTableNames) tables_[std::string(name)] = Take();
    for (std::uint64_t* fixed :
         {&fixed_.vport, &fixed_.by_block, &fixed_.by_layer, &fixed_.continuous, &fixed_.acad,
          &fixed_.dimstyle, &fixed_.root, &fixed_.groups, &fixed_.layouts, &fixed_.plot_styles,
          &fixed_.normal, &fixed_.model_layout, &fixed_.paper_layout, &fixed_.line_styles,
          &fixed_.standard_line_style}) {
      *fixed = Take();
    }
  }
  const auto record = [&](const void* owner, std::string_view table, const std::string& name) {
    const auto found = kept_records.find(std::string(table) + ':' + LowerCase(name));
    // A kept handle of 0 counts as none and is replaced by a new one.
    records_[owner] = found != kept_records.end() && found->second != 0 ? found->second : Take();
  };
  for (const Layer* layer : drawing.LayerTable().Records()) record(layer, "LAYER", layer->Name());
  for (const TextStyle* style : drawing.StyleTable().Records())
    record(style, "STYLE", style->Name());
  for (const Block* block : drawing.BlockTable().Records()) {
    record(block, "BLOCK_RECORD", block->Name());
    // Blocks of the source get no entry in ends_, so BeginOf and EndOf throw for them.
    if (source != nullptr && source->blocks.contains(LowerCase(block->Name()))) continue;
    const std::uint64_t begin = Take();
    ends_[block] = {begin, Take()};
  }
  const bool r12 = source != nullptr && source->format.IsR12();
  entities_.resize(drawing.IdLimit());
  for (std::uint32_t position = 1; position < drawing.IdLimit(); ++position) {
    const Entity* entity = drawing.Find(ObjectId{position});
    if (entity == nullptr) continue;
    const std::uint64_t kept =
        source != nullptr && position < source->handles.size() ? source->handles[position] : 0;
    // An entity may take a run of handles: with the counter at 100 and a count of 5 it gets 100,
    // and the next taker gets 105.
    entities_[position] = kept != 0 ? kept : Take(HandleCount(*entity, r12));
    // The parts use the handles just after the entity's own, which only a newly taken run
    // reserves.
    if (kept == 0 && NeedsParts(*entity)) {
      const std::uint64_t handle = entities_[position];
      parts_blocks_.push_back({ObjectId{position}, handle, PartsBlockName(drawing, handle)});
    }
  }
}

std::string_view HandlePlan::PartsBlockOf(ObjectId id) const {
  const auto found = std::ranges::find(parts_blocks_, id, &PartsBlock::mesh);
  return found != parts_blocks_.end() ? std::string_view(found->name) : std::string_view();
}

std::uint64_t HandlePlan::Table(std::string_view name) const {
  const auto found = tables_.find(std::string(name));
  return found != tables_.end() ? found->second : 0;
}

}  // namespace geoplanix::workbench::dxf
