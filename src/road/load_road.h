// The first step of every road command: enter the road in the form, or read a saved road file.
#pragma once

#include "road/road.h"

namespace geoplanix {

/// Asks, reads the road and keeps it as the road loaded last. A cancelled question, dialog or form
/// goes on with the road loaded last; with none, it says so and gives null. A road that cannot be
/// read throws, with path and line, and leaves the road loaded last as it was.
const Road* LoadRoadData();

}  // namespace geoplanix
