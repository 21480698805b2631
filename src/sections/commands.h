// The commands for profiles and cross-sections.
#pragma once

namespace geoplanix {}  // namespace geoplanix
