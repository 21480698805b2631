// The sections of a file besides its entities: header, classes, tables, blocks and objects.
#pragma once

#include <array>
#include <string_view>

#include "workbench/drawing/drawing.h"
#include "workbench/dxf/handle_plan.h"
#include "workbench/dxf/output.h"
#include "workbench/dxf/source.h"

namespace geoplanix::workbench::dxf {

/// The tables of a new file, in their order.
inline constexpr std::array<std::string_view, 9> kTableNames = {
    "VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"};

/// The variables of the header, those of `source` among them. `source` may be null.
void WriteHeader(const Drawing& drawing, const Source* source, const HandlePlan& handles,
                 Output& out);

/// The plan extent of the drawing as the header and the view give it: an end beyond the largest
/// number, such as a huge circle's or a huge scale's, is taken to that number.
Box WrittenExtent(const Drawing& drawing);

void WriteClasses(Output& out);

void WriteTables(const Drawing& drawing, const Source* source, const HandlePlan& handles,
                 Output& out);

void WriteBlockBegin(const Block& block, const HandlePlan& handles, Output& out);
void WriteBlockEnd(const Block& block, const HandlePlan& handles, Output& out);

/// The root dictionary and the two layouts of a new file.
void WriteObjects(const HandlePlan& handles, Output& out);

}  // namespace geoplanix::workbench::dxf
