// The commands for road stake-out.
#pragma once

namespace geoplanix {}  // namespace geoplanix
