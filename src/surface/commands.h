// The commands for contours, volumes and other products of a surface.
#pragma once

namespace geoplanix {}  // namespace geoplanix
