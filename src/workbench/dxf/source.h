// What an opened file held, kept so that saving writes it back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/coords.h"
#include "workbench/drawing/tables.h"
#include "workbench/dxf/format.h"
#include "workbench/dxf/tags.h"

namespace geoplanix::workbench::dxf {

/// A record of a table, such as a layer, with its handle.
struct KeptRecord {
  std::string name;  ///< Group code 2, in UTF-8.
  std::uint64_t handle = 0;
  Tags tags;
};

struct KeptTable {
  std::string name;  ///< "LAYER", "STYLE", ...
  Tags head;         ///< From "0 TABLE" to its first record.
  std::vector<KeptRecord> records;
  Tags end;  ///< "0 ENDTAB" and what follows it.
};

/// The records that open and close the definition of a block.
struct KeptBlock {
  Tags begin;
  Tags end;
};

/// A section, in the order of the file. Those the drawing takes part in are only named.
struct KeptSection {
  std::string name;
  Tags tags;  ///< Of a section that is kept whole, without "0 SECTION" and "0 ENDSEC".
};

class Source {
 public:
  std::filesystem::path path;
  FileFormat format;
  std::vector<KeptSection> sections;

  /// The comments before the first variable of the header.
  Tags header_comments;
  /// The variables of the header by name, which may be empty, each with the tags that follow its
  /// "9".
  std::vector<std::pair<std::string, Tags>> header;
  std::vector<KeptTable> tables;
  /// By the block's name in lower case.
  std::unordered_map<std::string, KeptBlock> blocks;
  std::unordered_map<std::string, std::uint64_t> block_records;

  /// Of each entity by id; 0 for one that has none.
  std::vector<std::uint64_t> handles;
  /// The whole group of records of an entity that the drawing does not know in every detail.
  std::unordered_map<std::uint32_t, Tags> raw;
  /// The settings of the layers and the fonts of the styles as they were read.
  std::unordered_map<const Layer*, Layer::Settings> layers;
  std::unordered_map<const TextStyle*, std::string> fonts;
  /// Of the active viewport, as it was read; none when the file has no such record.
  std::optional<PointCoords> view_direction;

  std::uint64_t next_handle = 1;
};

}  // namespace geoplanix::workbench::dxf
