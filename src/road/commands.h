// The commands for road stake-out.
#pragma once

namespace geoplanix {

/// Gives the coordinates and design elevation of a chainage and offset.
void ZhenSuan();

/// Gives the chainage, offset and height difference from the design of a measured point.
void Fansuan();

/// Stakes out the route at an interval into the station file, and plots it if asked.
void LianXu();

}  // namespace geoplanix
