// How deep blocks nest through their references.
#pragma once

#include <optional>

#include "workbench/drawing/drawing.h"

namespace geoplanix::workbench {

/// How many references deep blocks may nest in a drawing. A file with deeper ones does not open,
/// and every walk through blocks stops there.
inline constexpr int kDeepestNesting = 32;

/// A reference that starts a chain deeper than `kDeepestNesting`, or one through which a block
/// comes to hold itself.
struct NestingFault {
  ObjectId reference;
  bool cycle = false;
};

/// The first fault in the nesting of the drawing's blocks, found without recursion.
std::optional<NestingFault> FindNestingFault(const Drawing& drawing);

}  // namespace geoplanix::workbench
