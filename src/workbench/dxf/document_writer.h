// Writing a whole drawing: what it knows of, and what its file held beyond that.
#pragma once

#include "workbench/drawing/drawing.h"
#include "workbench/dxf/output.h"
#include "workbench/dxf/source.h"

namespace geoplanix::workbench::dxf {

/// `source` is null for a drawing that comes from no file.
void WriteDrawing(const Drawing& drawing, const Source* source, Output& out);

}  // namespace geoplanix::workbench::dxf
