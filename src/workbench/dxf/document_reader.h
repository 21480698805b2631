// Reading a whole file into a drawing, and keeping what the drawing does not hold.
#pragma once

#include <string_view>

#include "workbench/dxf/dxf.h"

namespace geoplanix::workbench::dxf {

/// Throws, with the line, for anything but a sound ASCII DXF file.
DrawingFile ReadDrawing(std::string_view bytes, const FilePath& path);

}  // namespace geoplanix::workbench::dxf
