#include "workbench/dxf/document_reader.h"

#include <algorithm>
#include <unordered_map>

#include "text/strings.h"
#include "workbench/drawing/block.h"
#include "workbench/drawing/nesting.h"
#include "workbench/dxf/entity_writer.h"
#include "workbench/dxf/mesh_parts.h"
#include "workbench/dxf/parse_entity.h"
#include "workbench/dxf/source.h"

namespace geoplanix::workbench::dxf {
namespace {

// Flags of a layer (70).
constexpr int kFrozen = 1;
constexpr int kLocked = 4;

bool Is(const TagView& tag, std::string_view value) {
  return tag.code == 0 && Trim(tag.value) == value;
}

std::string_view ValueOf(const Record& record, int code) {
  for (const TagView& tag : record) {
    if (tag.code == code) return tag.value;
  }
  return {};
}

class DocumentReader {
 public:
  DocumentReader(std::string_view bytes, const FilePath& path) : reader_(bytes, path.name) {
    file_.source = std::make_shared<Source>();
    file_.source->path = path.real;
    // A file without a header is of R12, and names no code page.
    FileFormat& format = source().format;
    format.version = std::string(kR12);
    format.crlf = reader_.UsesCrlf();
    format.handles = false;
    format.own_texts = std::make_shared<std::unordered_set<std::string>>();
  }

  DrawingFile Read() && {
    TagView tag;
    while (reader_.Next(tag)) {
      if (tag.code == 999) continue;
      if (Is(tag, "EOF")) return Finish();
      if (!Is(tag, "SECTION")) reader_.Fail(tag.line, "这里应是 0 SECTION");
      const TagView name = reader_.Take();
      if (name.code != 2) reader_.Fail(name.line, "SECTION 之后应是组码 2 和段名");
      ReadSection(std::string(Trim(name.value)), name.line);
    }
    // An empty file has no line of its own: name its first.
    reader_.Fail(std::max<std::size_t>(reader_.Line(), 1), "文件不完整：缺少 0 EOF");
  }

 private:
  Source& source() { return *file_.source; }
  Drawing& drawing() { return *file_.drawing; }

  DrawingFile Finish() {
    Source& kept = source();
    kept.next_handle = std::max(kept.next_handle, highest_handle_ + 1);
    kept.handles.resize(drawing().IdLimit());
    kept.handles.shrink_to_fit();
    if (!reader_.AtEnd()) file_.losses.push_back("文件结束标记 0 EOF 之后的内容");
    CheckNesting();
    RenewRepeatedHandles();
    ApplyHeader();
    return std::move(file_);
  }

  void ReadSection(const std::string& name, std::size_t line) {
    // The header says how the texts of the other sections are written.
    if (name == "HEADER" &&
        (HasSection("TABLES") || HasSection("BLOCKS") || HasSection("ENTITIES")))
      reader_.Fail(line, "文件头 HEADER 段应在表、块和图形对象之前");
    // A section of the drawing's own that comes again adds to the drawing, which is written once.
    if (!IsDrawingSection(name) || !HasSection(name)) source().sections.push_back({name, {}});
    if (name == "HEADER") return ReadHeader();
    if (name == "TABLES") return ReadTables();
    if (name == "BLOCKS") return ReadBlocks();
    if (name == "ENTITIES") return ReadEntities();
    source().sections.back().tags = ReadWhole();
  }

  static bool IsDrawingSection(std::string_view name) {
    return name == "HEADER" || name == "TABLES" || name == "BLOCKS" || name == "ENTITIES";
  }

  bool HasSection(std::string_view name) {
    return std::ranges::any_of(source().sections,
                               [&](const KeptSection& section) { return section.name == name; });
  }

  /// Everything up to the end of the section, as it is.
  Tags ReadWhole() {
    Tags tags;
    for (TagView tag = reader_.Take(); !Is(tag, "ENDSEC"); tag = reader_.Take()) {
      if (tag.code == 5 || tag.code == 105) NoteUse(NoteHandle(tag.value), 1, 0);
      tags.push_back(tag.Copy());
    }
    return tags;
  }

  void ReadHeader() {
    FileFormat& format = source().format;
    for (TagView tag = reader_.Take(); !Is(tag, "ENDSEC"); tag = reader_.Take()) {
      if (tag.code == 999) {
        // A comment stays where it was, after the variable before it.
        Tags& before =
            source().header.empty() ? source().header_comments : source().header.back().second;
        before.push_back(tag.Copy());
        continue;
      }
      if (tag.code != 9) reader_.Fail(tag.line, "文件头中这里应是组码 9 和变量名");
      auto& [name, tags] = source().header.emplace_back(std::string(Trim(tag.value)), Tags{});
      TagView next;
      while (reader_.Peek(next) && next.code != 9 && next.code != 0) {
        tags.push_back(reader_.Take().Copy());
      }
      if (tags.empty()) continue;
      const std::string value(Trim(tags.front().value));
      if (name == "$ACADVER") format.version = value;
      if (name == "$DWGCODEPAGE" && !value.empty()) {
        format.code_page = value;
        format.own_texts.reset();
      }
      if (name == "$HANDLING") format.handles = value != "0";
      if (name == "$HANDSEED") NoteHandle(value, 1);
    }
  }

  /// What the header says of the current layer, the text style and the point display.
  void ApplyHeader() {
    Drawing& target = drawing();
    for (const auto& [name, tags] : source().header) {
      if (tags.empty()) continue;
      bool exact = true;
      const std::string value = MemoryText(tags.front().value, source().format, exact);
      const auto number = ParseReal(value);
      if (name == "$CLAYER") {
        if (const Layer* layer = target.LayerTable().Find(value); layer && !layer->IsFrozen())
          target.SetActiveLayer(*layer);
      } else if (name == "$TEXTSTYLE") {
        if (const TextStyle* style = target.StyleTable().Find(value))
          target.SetActiveTextStyle(*style);
      } else if (number && (name == "$PDMODE" || name == "$PDSIZE" || name == "$OSMODE")) {
        target.SetVariable(name.substr(1), *number);
      }
    }
  }

  void ReadTables() {
    Record record;
    while (true) {
      reader_.TakeRecord(record);
      if (Is(record[0], "ENDSEC")) return;
      if (!Is(record[0], "TABLE")) reader_.Fail(record[0].line, "这里应是 0 TABLE");
      const std::string name(Trim(ValueOf(record, 2)));
      // A table that comes again adds its records to the first, which is written once.
      const auto found = std::ranges::find(source().tables, name, &KeptTable::name);
      const bool first = found == source().tables.end();
      KeptTable& table = first ? source().tables.emplace_back() : *found;
      if (first) {
        table.name = name;
        table.head = Copy(record);
      }
      NoteHandles(record);
      while (true) {
        reader_.TakeRecord(record);
        if (Is(record[0], "ENDTAB")) break;
        if (Is(record[0], "ENDSEC")) reader_.Fail(record[0].line, "表没有以 0 ENDTAB 结束");
        TakeRecord(table, record);
      }
      if (first) table.end = Copy(record);
    }
  }

  void TakeRecord(KeptTable& table, const Record& record) {
    bool exact = true;
    KeptRecord& kept = table.records.emplace_back();
    kept.name = MemoryText(Trim(ValueOf(record, 2)), source().format, exact);
    kept.handle = NoteHandles(record);
    kept.tags = Copy(record);
    if (table.name == "LAYER") TakeLayer(kept.name, record);
    if (table.name == "STYLE") {
      TextStyle& style = drawing().StyleTable().FindOrAdd(drawing(), kept.name);
      const std::string font = MemoryText(ValueOf(record, 3), source().format, exact);
      style.SetFontFile(font);
      source().fonts[&style] = font;
    }
    if (table.name == "BLOCK_RECORD") source().block_records[LowerCase(kept.name)] = kept.handle;
    if (table.name == "VPORT" && EqualIgnoringCase(kept.name, "*Active") &&
        !source().view_direction) {
      TakeViewDirection(record);
    }
  }

  /// From the target towards the eye, as the active viewport has it.
  void TakeViewDirection(const Record& record) {
    PointCoords direction{0, 0, 1};
    for (const TagView& tag : record) {
      const auto value = ParseReal(tag.value);
      if (!value) continue;
      if (tag.code == 16) direction.x = *value;
      if (tag.code == 26) direction.y = *value;
      if (tag.code == 36) direction.z = *value;
    }
    if (direction == PointCoords()) return;
    source().view_direction = direction;
    drawing().SetViewDirection(direction);
  }

  void TakeLayer(const std::string& name, const Record& record) {
    Layer& layer = drawing().LayerTable().FindOrAdd(drawing(), name);
    Layer::Settings settings;
    for (const TagView& tag : record) {
      const auto number = ParseInteger(tag.value);
      if (!number) continue;
      if (tag.code == 62) {
        settings.color = static_cast<int>(std::abs(*number));
        settings.on = *number >= 0;
      } else if (tag.code == 70) {
        settings.frozen = (*number & kFrozen) != 0;
        settings.locked = (*number & kLocked) != 0;
      } else if (tag.code == 370) {
        settings.lineweight = static_cast<int>(*number);
      }
    }
    layer.Restore(settings);
    source().layers[&layer] = settings;
  }

  void ReadBlocks() {
    Record record;
    while (true) {
      reader_.TakeRecord(record);
      if (Is(record[0], "ENDSEC")) return;
      if (!Is(record[0], "BLOCK")) reader_.Fail(record[0].line, "这里应是 0 BLOCK");
      bool exact = true;
      const std::string name = MemoryText(Trim(ValueOf(record, 2)), source().format, exact);
      Block& block = drawing().BlockTable().FindOrAdd(drawing(), name);
      // A block defined again adds its entities to the first definition, which is written once.
      const auto [found, first] = source().blocks.try_emplace(LowerCase(name));
      KeptBlock& kept = found->second;
      if (first) {
        TakeBasePoint(record, block);
        kept.begin = Copy(record);
      }
      NoteHandles(record);
      TagView next;
      while (reader_.PeekRecord(next) && !Is(next, "ENDBLK")) {
        if (Is(next, "ENDSEC")) reader_.Fail(next.line, "块定义没有以 0 ENDBLK 结束");
        ReadGroup(&block);
      }
      reader_.TakeRecord(record);
      if (first) kept.end = Copy(record);
      NoteHandles(record);
    }
  }

  static void TakeBasePoint(const Record& record, Block& block) {
    for (const TagView& tag : record) {
      if (const auto value = ParseReal(tag.value); value && tag.code >= 10 && tag.code <= 30) {
        (tag.code == 10   ? block.base_point.x
         : tag.code == 20 ? block.base_point.y
                          : block.base_point.z) = *value;
      }
    }
  }

  void ReadEntities() {
    TagView next;
    while (reader_.PeekRecord(next) && !Is(next, "ENDSEC")) ReadGroup(nullptr);
    reader_.Take();
  }

  /// One entity with the vertices, attributes and end that follow it.
  void ReadGroup(Block* owner) {
    std::size_t used = 0;
    const auto take = [&] {
      if (used == group_.size()) group_.emplace_back();
      reader_.TakeRecord(group_[used++]);
    };
    take();
    const std::string_view type = Trim(group_[0][0].value);
    if (type == "POLYLINE" || type == "INSERT") {
      const std::string_view follower = type == "POLYLINE" ? "VERTEX" : "ATTRIB";
      TagView next;
      while (reader_.Peek(next) && (Is(next, follower) || Is(next, "SEQEND"))) {
        take();
        if (Is(next, "SEQEND")) break;
      }
    }
    const std::span<const Record> group(group_.data(), used);
    context_.drawing = &drawing();
    context_.reader = &reader_;
    context_.format = source().format;
    ParsedEntity parsed = ParseEntity(group, context_);
    Block& block = owner != nullptr     ? *owner
                   : parsed.paper_space ? *drawing().BlockTable().Find("*Paper_Space")
                                        : drawing().ModelSpace();
    RefuseJoining(block, group);
    if (!source().format.IsR12()) {
      const auto record = source().block_records.find(LowerCase(block.Name()));
      const std::uint64_t expected = record != source().block_records.end() ? record->second : 0;
      if (parsed.owner != expected) parsed.complete = false;
    }
    if (std::optional<Entity> joined = JoinedParts(parsed.entity)) {
      DropPartsBlock(*parsed.entity.As<Reference>()->block);
      // A mesh of its own, whose parts get new handles when it is saved.
      parsed.entity = std::move(*joined);
      parsed.handle = 0;
      parsed.complete = true;
    }
    const bool reference = parsed.entity.kind == EntityKind::kBlockReference;
    const std::uint64_t written = HandleCount(parsed.entity, source().format.IsR12());
    const ObjectId id = block.Append(std::move(parsed.entity));
    const auto position = static_cast<std::size_t>(id);
    if (reference) reference_lines_.emplace_back(id, group[0][0].line);
    NoteGroupHandles(group, parsed, written, position);
    if (source().handles.size() <= position) source().handles.resize(position + 1 + position / 2);
    source().handles[position] = parsed.handle;
    if (!parsed.complete) {
      Tags& raw = source().raw[static_cast<std::uint32_t>(id)];
      for (const Record& record : group) {
        for (const TagView& tag : record) raw.push_back(tag.Copy());
      }
    }
  }

  /// Refuses a vertex, an attribute or an end that the saved file would join to the polyline or
  /// reference before it in `block`, from which a second definition or section kept it apart.
  void RefuseJoining(const Block& block, std::span<const Record> group) {
    const TagView& first = group[0][0];
    std::string_view& open = open_groups_[&block];
    if (!open.empty()) {
      const std::string_view follower = open == "POLYLINE" ? "VERTEX" : "ATTRIB";
      if (Is(first, follower) || Is(first, "SEQEND")) {
        reader_.Fail(first.line, "这里的 " + std::string(Trim(first.value)) + " 不属于前面的 " +
                                     std::string(open) + "，保存后却会并入它");
      }
    }
    const bool ended = group.size() > 1 && Is(group.back()[0], "SEQEND");
    open = ended                   ? std::string_view()
           : Is(first, "POLYLINE") ? "POLYLINE"
           : Is(first, "INSERT")   ? "INSERT"
                                   : std::string_view();
  }

  /// The block that held a mesh's parts, which the mesh now holds itself.
  void DropPartsBlock(const Block& block) {
    open_groups_.erase(&block);
    drawing().Erase(block.Items());
    const std::string name = LowerCase(block.Name());
    for (KeptTable& table : source().tables) {
      if (table.name != "BLOCK_RECORD") continue;
      std::erase_if(table.records,
                    [&](const KeptRecord& record) { return LowerCase(record.name) == name; });
    }
    source().blocks.erase(name);
    source().block_records.erase(name);
    drawing().BlockTable().Remove(block);
  }

  /// The handle of a record that is not an entity's.
  std::uint64_t NoteHandles(const Record& record) {
    const std::uint64_t handle = RecordHandle(record);
    NoteUse(handle, 1, 0);
    return handle;
  }

  std::uint64_t RecordHandle(const Record& record) {
    for (const TagView& tag : record) {
      if (tag.code == 5 || tag.code == 105) return NoteHandle(tag.value);
    }
    return 0;
  }

  /// A complete entity takes its handle and the `written` ones that follow it, as it is written
  /// again; one kept as it is, the handle of each of its records. New handles start beyond every
  /// handle that the group holds, whichever of its tags the entity's own is read from.
  void NoteGroupHandles(std::span<const Record> group, const ParsedEntity& parsed,
                        std::uint64_t written, std::size_t position) {
    for (const Record& record : group) {
      for (const TagView& tag : record) {
        if (tag.code == 5 || tag.code == 105) NoteHandle(tag.value);
      }
      if (!parsed.complete) NoteUse(RecordHandle(record), 1, position);
    }
    if (parsed.complete) NoteUse(parsed.handle, written, position);
  }

  void NoteUse(std::uint64_t first, std::uint64_t count, std::size_t position) {
    const std::uint64_t end = first + std::min(count, UINT64_MAX - first);
    if (first != 0) uses_.push_back({first, end, static_cast<std::uint32_t>(position)});
  }

  /// A file may give two entities the same handle. The second then gets new ones, so that the
  /// saved file names each object once.
  void RenewRepeatedHandles() {
    std::ranges::sort(uses_, {},
                      [](const HandleUse& use) { return std::pair(use.first, use.entity); });
    const HandleUse* holder = nullptr;  // Of those kept, the one that reaches furthest.
    for (const HandleUse& use : uses_) {
      if (holder != nullptr && use.first < holder->end) {
        // Only an entity's handles can change; of two, the later one's.
        if (use.entity != 0 && (holder->entity == 0 || use.entity > holder->entity)) {
          Renew(use.entity);
          continue;
        }
        if (holder->entity != 0) {
          Renew(holder->entity);
          holder = &use;
          continue;
        }
      }
      if (holder == nullptr || use.end > holder->end) holder = &use;
    }
    uses_ = {};
  }

  /// New handles for an entity: given when it is saved, or now to one kept as it is.
  void Renew(std::uint32_t position) {
    Source& kept = source();
    const auto raw = kept.raw.find(position);
    if (raw == kept.raw.end()) {
      kept.handles[position] = 0;
      return;
    }
    // Each record's handle is its first tag of code 5 or 105, as `RecordHandle` reads it.
    std::vector<std::pair<std::string, std::string>> renamed;
    bool named = false;
    for (Tag& tag : raw->second) {
      if (tag.code == 0) named = false;
      if ((tag.code == 5 || tag.code == 105) && !named) {
        named = true;
        renamed.emplace_back(tag.value, HandleText(kept.next_handle++));
        tag.value = renamed.back().second;
      }
    }
    if (renamed.empty()) return;
    kept.handles[position] = ParseHandle(renamed.front().second).value_or(0);
    // The records that follow the entity name it as their owner.
    for (Tag& tag : raw->second) {
      if (tag.code != 330) continue;
      const auto found =
          std::ranges::find(renamed, tag.value, &std::pair<std::string, std::string>::first);
      if (found != renamed.end()) tag.value = found->second;
    }
  }

  /// Refuses blocks that nest deeper than any walk through them goes, or that hold themselves.
  void CheckNesting() {
    const std::optional<NestingFault> fault = FindNestingFault(drawing());
    if (!fault) return;
    const auto found = std::ranges::lower_bound(reference_lines_, fault->reference, {},
                                                &std::pair<ObjectId, std::size_t>::first);
    const std::size_t line = found != reference_lines_.end() ? found->second : 1;
    const std::string name = drawing().At(fault->reference).As<Reference>()->block->Name();
    if (fault->cycle) reader_.Fail(line, "块“" + name + "”的引用又回到了它自己，块不能包含自身");
    reader_.Fail(line, "块的嵌套超过 " + std::to_string(kDeepestNesting) + " 层：从这里插入的块“" +
                           name + "”嵌套太深");
  }

  std::uint64_t NoteHandle(std::string_view text, std::uint64_t less = 0) {
    const std::uint64_t handle = ParseHandle(text).value_or(0);
    highest_handle_ = std::max(highest_handle_, handle - std::min(handle, less));
    return handle;
  }

  DrawingFile file_;
  Reader reader_;
  std::vector<Record> group_;
  ParseContext context_;
  std::uint64_t highest_handle_ = 0;

  /// Handles from `first` up to `end`, and the position of the entity that has them; 0 for
  /// anything else.
  struct HandleUse {
    std::uint64_t first;
    std::uint64_t end;
    std::uint32_t entity;
  };
  std::vector<HandleUse> uses_;
  /// Of each reference, in the order of the ids.
  std::vector<std::pair<ObjectId, std::size_t>> reference_lines_;
  /// Of each block, "POLYLINE" or "INSERT" where its last group is one without its end.
  std::unordered_map<const Block*, std::string_view> open_groups_;
};

}  // namespace

DrawingFile ReadDrawing(std::string_view bytes, const FilePath& path) {
  return DocumentReader(bytes, path).Read();
}

}  // namespace geoplanix::workbench::dxf
