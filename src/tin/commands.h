// The commands for building and editing terrain models.
#pragma once

namespace geoplanix {}  // namespace geoplanix
