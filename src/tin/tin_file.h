// The triangle-network file (*.sjw): nine numbers for each triangle, one on a line.
#pragma once

#include <optional>
#include <span>

#include "geometry/coords.h"
#include "text/items.h"

namespace geoplanix {

/// The next triangle; none at the end of the file. Commas and blanks separate numbers too. Throws,
/// with path and line, for a triangle cut short and for an item that is no number.
std::optional<TriangleCoords> ReadTinTriangle(ItemReader& file);

TinCollection ReadTinFile(ItemReader file);

/// Writes the triangles and completes the file.
void WriteTinFile(ItemWriter file, std::span<const TriangleCoords> triangles);

}  // namespace geoplanix
