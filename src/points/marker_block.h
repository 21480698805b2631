// The block "Blpoint", whose references mark survey points: a point entity at its origin.
#pragma once

#include <string_view>

#include "acad/tables.h"

namespace geoplanix {

/// The block of this name, made if need be, with nothing in it.
acad::Block& EmptyBlock(std::string_view name);

/// The marker block with exactly its one point, whatever it held.
acad::Block& RedefineMarkerBlock();

/// The marker block with one more point at its origin, beside whatever it held.
acad::Block& ExtendMarkerBlock();

}  // namespace geoplanix
