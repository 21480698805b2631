// What a typed line means in the dialogs that choose no file. Each function throws a `Refusal`
// for a line that it cannot read.
#pragma once

#include <string_view>

#include "platform/dialogs.h"

namespace geoplanix::workbench {

/// "COPIES,FROM,TO": the pages and the copies; the least and most page stay as offered.
platform::PrintJob ParsePrintJob(std::string_view line, const platform::PrintJob& offered);

/// "R,G,B", each from 0 to 255.
platform::Rgb ParseColor(std::string_view line);

/// "NAME,POINTS" and any of the words bold, italic, underline, strikeout: "宋体,10.5,bold".
platform::Font ParseFont(std::string_view line, const platform::Font& offered);

/// "WIDTH,HEIGHT,LEFT,TOP,RIGHT,BOTTOM" in hundredths of a millimetre.
platform::PageSetup ParsePageSetup(std::string_view line);

}  // namespace geoplanix::workbench
