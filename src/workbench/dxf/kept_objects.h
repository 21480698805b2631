// The objects of an opened file, less what belonged to entities that have been erased since.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "workbench/dxf/tags.h"

namespace geoplanix::workbench::dxf {

/// The tags of the objects section without the objects owned by `erased` handles, nor by objects
/// so dropped, and without references to any of them.
Tags WithoutErased(const Tags& objects, std::unordered_set<std::uint64_t> erased);

}  // namespace geoplanix::workbench::dxf
