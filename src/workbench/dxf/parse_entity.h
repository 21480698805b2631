// Reading an entity from its records, and comparing what was read with what is now.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "workbench/drawing/drawing.h"
#include "workbench/dxf/format.h"
#include "workbench/dxf/reader.h"
#include "workbench/dxf/source.h"

namespace geoplanix::workbench::dxf {

/// What reading an entity needs of the file and the drawing.
struct ParseContext {
  /// Where layers and blocks are found or added; null to read the shape alone.
  Drawing* drawing = nullptr;
  FileFormat format;
  /// For failures, with their lines.
  const Reader* reader = nullptr;

  /// The layer of the last entity, by its name as the file spells it: most follow on one layer.
  struct LastLayer {
    std::string spelling;
    const Layer* layer = nullptr;
    bool exact = true;
  };
  mutable LastLayer last_layer;
};

struct ParsedEntity {
  Entity entity;
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  bool paper_space = false;
  /// False when the file said more than the drawing can hold, or said it otherwise than the
  /// drawing would write it: then the records are kept as they are.
  bool complete = true;
};

/// An entity from its main record and the vertices, attributes and end that follow it.
ParsedEntity ParseEntity(std::span<const Record> group, const ParseContext& context);

/// The records of a group in the order in which they stand.
std::vector<Record> Records(const Tags& tags);

}  // namespace geoplanix::workbench::dxf
