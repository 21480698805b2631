// The commands for survey points.
#pragma once

namespace geoplanix {}  // namespace geoplanix
