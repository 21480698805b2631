// Opening and saving a drawing as ASCII DXF.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "text/files.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix::workbench::dxf {

/// All that an opened file held beyond what the drawing knows of, kept for writing it back.
class Source;

/// A drawing with the file that it came from.
struct DrawingFile {
  std::unique_ptr<Drawing> drawing = std::make_unique<Drawing>();
  std::shared_ptr<Source> source;   ///< Null for a new drawing.
  std::vector<std::string> losses;  ///< What the file held that cannot be kept.
};

/// Throws, with path, line and reason, for anything but a sound ASCII DXF file.
DrawingFile Open(const FilePath& path);

/// Throws rather than overwrite the opened file when there are `losses`.
void Save(const DrawingFile& file, const FilePath& path);

}  // namespace geoplanix::workbench::dxf
