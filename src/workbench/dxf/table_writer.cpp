/*
 * Writes the TABLES section and the records that bracket a block's definition. WriteTables takes
 * one of two paths: without a Source it builds each table of kTableNames from the drawing, and
 * with one it replays the tables that were read and changes only what the drawing has changed. The
 * writers of single records, such as WriteLayer and WriteBlockRecord, serve both paths, because a
 * kept table can gain new records. Handles and owners come from the HandlePlan, which is only read
 * here, so it must be made before any of these functions run.
 */
#include <algorithm>
#include <limits>
#include <unordered_set>

#include "text/numbers.h"
#include "text/strings.h"
#include "workbench/drawing/block.h"
#include "workbench/dxf/records.h"

namespace geoplanix::workbench::dxf {
namespace {

// Flags of a layer (70).
constexpr int kFrozen = 1;
// Bits that are combined with a bitwise or: a layer both frozen and locked has 1 | 4 = 5.
constexpr int kLocked = 4;

// The count comes before the records in the file, so the caller must know it beforehand, and must
// then write that many records and the closing ENDTAB.
void WriteTableHead(std::string_view name, std::size_t count, const HandlePlan& handles,
                    Output& out) {
  out.Raw(0, "TABLE");
  out.Raw(2, name);
  out.Handle(5, handles.Table(name));
  out.Owner(0);
  out.Subclass("AcDbSymbolTable");
  out.Integer(70, static_cast<long long>(count));
  // DIMSTYLE is the one table whose head has a second subclass marker with a field of its own.
  if (name == "DIMSTYLE") {
    out.Subclass("AcDbDimStyleTable");
    out.Integer(71, 0);
  }
}

// `type` is both the record's name and the name of its table, so it also finds the owner. The
// caller goes on with the fields of `subclass`, which have to follow that marker directly.
void WriteRecordHead(std::string_view type, std::string_view subclass, std::uint64_t handle,
                     const HandlePlan& handles, Output& out) {
  out.Raw(0, type);
  // The format gives the handle of a DIMSTYLE record a code of its own, 105; the records of the
  // other tables have it under 5.
  out.Handle(type == "DIMSTYLE" ? 105 : 5, handle);
  out.Owner(handles.Table(type));
  out.Subclass("AcDbSymbolTableRecord");
  out.Subclass(subclass);
}

void WriteLayer(const Layer& layer, const HandlePlan& handles, Output& out) {
  const Layer::Settings& settings = layer.Current();
  WriteRecordHead("LAYER", "AcDbLayerTableRecord", handles.Of(layer), handles, out);
  out.Text(2, layer.Name());
  out.Integer(70, (settings.frozen ? kFrozen : 0) | (settings.locked ? kLocked : 0));
  // A layer that is off has no flag of its own: its colour is negated, so colour 3 is written as 3
  // when on and as -3 when off.
  out.Integer(62, settings.on ? settings.color : -settings.color);
  out.Raw(6, "Continuous");
  // R12 knows neither lineweights nor plot styles, so both codes are left out there.
  if (!out.IsR12()) {
    out.Integer(370, settings.lineweight);
    out.Handle(390, handles.Fixed().normal);
  }
}

void WriteStyle(const TextStyle& style, const HandlePlan& handles, Output& out) {
  WriteRecordHead("STYLE", "AcDbTextStyleTableRecord", handles.Of(style), handles, out);
  out.Text(2, style.Name());
  out.Integer(70, 0);
  out.Real(40, 0);
  out.Real(41, 1);
  out.Real(50, 0);
  out.Integer(71, 0);
  out.Real(42, 2.5);
  out.Text(3, style.FontFile());
  out.Raw(4, "");
}

void WriteBlockRecord(const Block& block, const HandlePlan& handles, Output& out) {
  WriteRecordHead("BLOCK_RECORD", "AcDbBlockTableRecord", handles.Of(block), handles, out);
  out.Text(2, block.Name());
  const FixedHandles& fixed = handles.Fixed();
  // The two layout blocks are recognised by their exact names and point to the layout objects of
  // the plan. Any other block has no layout and gets the null handle 0.
  if (block.Name() == "*Model_Space")
    out.Handle(340, fixed.model_layout);
  else if (block.Name() == "*Paper_Space")
    out.Handle(340, fixed.paper_layout);
  else
    out.Handle(340, 0);
  out.Integer(70, 0);
  out.Integer(280, 1);
  out.Integer(281, 0);
}

void WriteViewport(const Drawing& drawing, const HandlePlan& handles, Output& out) {
  const View& view = drawing.CurrentView();
  // A window set in the view wins over the extent of the drawing.
  const Box box = view.window.value_or(WrittenExtent(drawing));
  const bool empty = box.IsEmpty();
  WriteRecordHead("VPORT", "AcDbViewportTableRecord", handles.Fixed().vport, handles, out);
  out.Raw(2, "*Active");
  out.Integer(70, 0);
  out.Point2d(10, {0, 0, 0});
  out.Point2d(11, {1, 1, 0});
  // Halved before they are added, and the size capped, so that no extent makes the view overflow.
  out.Point2d(12, empty
                      ? PointCoords{}
                      : PointCoords{box.min_x / 2 + box.max_x / 2, box.min_y / 2 + box.max_y / 2});
  out.Point2d(13, {});
  out.Point2d(14, {1, 1, 0});
  out.Point2d(15, {1, 1, 0});
  out.Point(16, view.direction);
  out.Point(17, {});
  // The larger side serves as the view's height, so the whole box fits: a box 300 wide and 200
  // high gives 300, which at the ratio of 1.5 below shows a width of 450. The lower bound keeps a
  // drawing of a single point from giving a view of height 0, and an empty box gives height 1
  // about the origin.
  out.Real(40, empty ? 1
                     : std::clamp(std::max(box.Width(), box.Height()), 1e-6,
                                  std::numeric_limits<double>::max()));
  out.Real(41, 1.5);
  out.Real(42, 50);
  out.Real(43, 0);
  out.Real(44, 0);
  out.Real(50, 0);
  out.Real(51, 0);
  out.Integer(71, 0);
  out.Integer(72, 1000);
  out.Integer(73, 1);
  out.Integer(74, 3);
  out.Integer(75, 0);
  out.Integer(76, 0);
  out.Integer(77, 0);
  out.Integer(78, 0);
}

// The pattern has no elements and a length of 0, which makes each of these linetypes a continuous
// one.
void WriteLinetype(std::string_view name, std::string_view description, std::uint64_t handle,
                   const HandlePlan& handles, Output& out) {
  WriteRecordHead("LTYPE", "AcDbLinetypeTableRecord", handle, handles, out);
  out.Raw(2, name);
  out.Integer(70, 0);
  out.Raw(3, description);
  out.Integer(72, 65);
  out.Integer(73, 0);
  out.Real(40, 0);
}

// Each branch states its count before it writes the records, so a record added to a branch needs
// the count changed with it. VPORT, for example, states 1 and LTYPE 3.
void WriteNewTable(std::string_view name, const Drawing& drawing, const HandlePlan& handles,
                   Output& out) {
  const FixedHandles& fixed = handles.Fixed();
  if (name == "VPORT") {
    WriteTableHead(name, 1, handles, out);
    WriteViewport(drawing, handles, out);
  } else if (name == "LTYPE") {
    WriteTableHead(name, 3, handles, out);
    WriteLinetype("ByBlock", "", fixed.by_block, handles, out);
    WriteLinetype("ByLayer", "", fixed.by_layer, handles, out);
    WriteLinetype("Continuous", "Solid line", fixed.continuous, handles, out);
  } else if (name == "LAYER") {
    WriteTableHead(name, drawing.LayerTable().Records().size(), handles, out);
    for (const Layer* layer : drawing.LayerTable().Records()) WriteLayer(*layer, handles, out);
  } else if (name == "STYLE") {
    WriteTableHead(name, drawing.StyleTable().Records().size(), handles, out);
    for (const TextStyle* style : drawing.StyleTable().Records()) WriteStyle(*style, handles, out);
  } else if (name == "APPID") {
    WriteTableHead(name, 1, handles, out);
    WriteRecordHead("APPID", "AcDbRegAppTableRecord", fixed.acad, handles, out);
    out.Raw(2, "ACAD");
    out.Integer(70, 0);
  } else if (name == "DIMSTYLE") {
    WriteTableHead(name, 1, handles, out);
    WriteRecordHead("DIMSTYLE", "AcDbDimStyleTableRecord", fixed.dimstyle, handles, out);
    out.Raw(2, "Standard");
    out.Integer(70, 0);
  } else if (name == "BLOCK_RECORD") {
    // Two lists feed this table, the drawing's blocks and the plan's parts blocks, so the count is
    // their sum: 4 blocks and 2 parts blocks give 6.
    WriteTableHead(name, drawing.BlockTable().Records().size() + handles.PartsBlocks().size(),
                   handles, out);
    for (const Block* block : drawing.BlockTable().Records())
      WriteBlockRecord(*block, handles, out);
    for (const PartsBlock& parts : handles.PartsBlocks())
      WritePartsRecord(parts, handles.Table(name), out);
  } else {
    // VIEW and UCS come here and are written as empty tables.
    WriteTableHead(name, 0, handles, out);
  }
  out.Raw(0, "ENDTAB");
}

/// The record as it was read, with what the drawing has changed since.
Tags Patched(const Tags& tags, const std::vector<Tag>& values) {
  // Works on a copy, so the Source stays as it was read and can serve another save. Only the first
  // tag of a code is replaced, in its place; a code that is absent goes to the end. Patching {70:
  // 0, 62: 7} with {62: -7, 370: 25} gives {70: 0, 62: -7, 370: 25}.
  Tags patched = tags;
  for (const Tag& value : values) {
    const auto found = std::ranges::find(patched, value.code, &Tag::code);
    if (found != patched.end()) {
      found->value = value.value;
    } else {
      patched.push_back(value);
    }
  }
  return patched;
}

void WriteKeptLayer(const KeptRecord& record, const Layer& layer, const Source& source,
                    Output& out) {
  const auto read = source.layers.find(&layer);
  const Layer::Settings& settings = layer.Current();
  // An unchanged layer goes out tag for tag, with its spelling and any codes the drawing knows
  // nothing of. A layer without settings on record counts as changed.
  if (read != source.layers.end() && read->second == settings) return out.Raw(record.tags);
  // Flags other than these two are kept.
  int flags = 0;
  for (const Tag& tag : record.tags) {
    if (tag.code == 70) flags = static_cast<int>(ParseInteger(tag.value).value_or(0));
  }
  // Clears both bits before setting them anew, so that thawing or unlocking takes effect too.
  // Flags 65 on a layer now thawed and locked become 64 and then 68. A missing or unreadable value
  // starts from 0.
  flags = (flags & ~(kFrozen | kLocked)) | (settings.frozen ? kFrozen : 0) |
          (settings.locked ? kLocked : 0);
  std::vector<Tag> values = {{70, std::to_string(flags)},
                             {62, std::to_string(settings.on ? settings.color : -settings.color)}};
  if (!out.IsR12()) values.push_back({370, std::to_string(settings.lineweight)});
  out.Raw(Patched(record.tags, values));
}

void WriteKeptStyle(const KeptRecord& record, const TextStyle& style, const Source& source,
                    Output& out) {
  const auto read = source.fonts.find(&style);
  if (read != source.fonts.end() && read->second == style.FontFile()) return out.Raw(record.tags);
  // Patched inserts a value as it stands, so the font's name must first be put into the spelling
  // of the output format. The other tags of the style remain as read.
  out.Raw(Patched(record.tags, {{3, FileText(style.FontFile(), out.Format())}}));
}

/// The active viewport as it was, looking the way the drawing looks now.
void WriteKeptViewport(const KeptRecord& record, const Drawing& drawing, const Source& source,
                       Output& out) {
  const PointCoords& direction = drawing.CurrentView().direction;
  // An empty optional equals no direction, so a viewport whose direction was not read is always
  // patched. The comparison is exact, which lets an untouched view keep its original spelling.
  if (source.view_direction == direction) return out.Raw(record.tags);
  out.Raw(Patched(
      record.tags,
      {{16, ExactText(direction.x)}, {26, ExactText(direction.y)}, {36, ExactText(direction.z)}}));
}

/// Its records as they were, less those the drawing has dropped, then the new ones.
void WriteKeptTable(const KeptTable& table, const Drawing& drawing, const Source& source,
                    const HandlePlan& handles, Output& out) {
  // The writing is put off: the head needs the number of records, which is known only once the old
  // ones are sorted out and the new ones added. The closures refer to `table`, `drawing` and `out`
  // and therefore must run before this function returns.
  std::vector<std::function<void()>> records;
  std::unordered_set<std::string> kept;
  bool active_viewport_done = false;
  for (const KeptRecord& record : table.records) {
    // Names are compared in lower case, so "Walls" in the file and "WALLS" in the drawing are one
    // record and it isn't added a second time below.
    kept.insert(LowerCase(record.name));
    if (table.name == "LAYER") {
      // A layer that the drawing no longer finds gets no closure and so drops out of the file.
      // This is the only branch that leaves a record out; a style that isn't found goes on to the
      // last branch and stays as read.
      if (const Layer* layer = drawing.LayerTable().Find(record.name))
        records.emplace_back([&, layer] { WriteKeptLayer(record, *layer, source, out); });
    } else if (table.name == "STYLE" && drawing.StyleTable().Find(record.name)) {
      const TextStyle* style = drawing.StyleTable().Find(record.name);
      records.emplace_back([&, style] { WriteKeptStyle(record, *style, source, out); });
    } else if (table.name == "VPORT" && EqualIgnoringCase(record.name, "*Active") &&
               !active_viewport_done) {
      // Several viewports may bear the name "*Active" when the screen is tiled. Only the first
      // follows the drawing's view; the others are written back unchanged.
      active_viewport_done = true;
      records.emplace_back([&] { WriteKeptViewport(record, drawing, source, out); });
    } else {
      records.emplace_back([&] { out.Raw(record.tags); });
    }
  }
  // Adds a record for each item whose name the file's table did not have. `item` and `write` are
  // captured by value because they are gone by the time the closure runs.
  const auto add_new = [&](const auto& table_of_drawing, auto write) {
    for (const auto* item : table_of_drawing.Records()) {
      if (!kept.contains(LowerCase(item->Name())))
        records.emplace_back([&, item, write] { write(*item, handles, out); });
    }
  };
  if (table.name == "LAYER") add_new(drawing.LayerTable(), WriteLayer);
  if (table.name == "STYLE") add_new(drawing.StyleTable(), WriteStyle);
  if (table.name == "BLOCK_RECORD") {
    add_new(drawing.BlockTable(), WriteBlockRecord);
    for (const PartsBlock& parts : handles.PartsBlocks()) {
      records.emplace_back([&] { WritePartsRecord(parts, handles.Table("BLOCK_RECORD"), out); });
    }
  }
  // Has to come after the last closure is added and before the first one runs. A table of 5
  // records that lost 1 and gained 2 states 6.
  out.Raw(Patched(table.head, {{70, std::to_string(records.size())}}));
  for (const auto& write : records) write();
  out.Raw(table.end);
}

/// The record that opens or closes a block's definition, up to its own subclass marker.
void WriteBlockMark(std::string_view type, std::uint64_t handle, const Block& block,
                    const HandlePlan& handles, Output& out) {
  out.Raw(0, type);
  out.Handle(5, handle);
  out.Owner(handles.Of(block));
  out.Subclass("AcDbEntity");
  // Entities of the paper space are marked by 67; the model space and ordinary blocks go without
  // it.
  if (&block == handles.PaperSpace()) out.Integer(67, 1);
  out.Raw(8, "0");
  out.Subclass(type == "BLOCK" ? "AcDbBlockBegin" : "AcDbBlockEnd");
}

}  // namespace

// Without a source the order is that of kTableNames; with one, the tables are those of the source,
// in its order.
void WriteTables(const Drawing& drawing, const Source* source, const HandlePlan& handles,
                 Output& out) {
  if (source == nullptr) {
    for (const std::string_view name : kTableNames) WriteNewTable(name, drawing, handles, out);
    return;
  }
  for (const KeptTable& table : source->tables) {
    WriteKeptTable(table, drawing, *source, handles, out);
  }
}

void WriteBlockBegin(const Block& block, const HandlePlan& handles, Output& out) {
  bool has_attributes = false;
  // The flags stand in the opening record, ahead of the entities, so the entities are gone through
  // once beforehand to see whether any is an attribute definition.
  block.ForEach([&](ObjectId, const Entity& entity) {
    has_attributes = has_attributes || entity.kind == EntityKind::kAttributeDefinition;
  });
  WriteBlockMark("BLOCK", handles.BeginOf(block), block, handles, out);
  out.Text(2, block.Name());
  out.Integer(70, has_attributes ? 2 : 0);
  out.Point(10, block.base_point);
  out.Text(3, block.Name());
  out.Raw(1, "");
}

// The closing record has a handle of its own but the same owner as the opening one, the block's
// record.
void WriteBlockEnd(const Block& block, const HandlePlan& handles, Output& out) {
  WriteBlockMark("ENDBLK", handles.EndOf(block), block, handles, out);
}

}  // namespace geoplanix::workbench::dxf
