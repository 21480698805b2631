// Finding the records of a point file that stand at given places.
#pragma once

#include <span>
#include <vector>

#include "points/point_file.h"

namespace geoplanix {

/// For each of `places` in order, the positions of the records whose X and Y each differ from it
/// by less than `tolerance`, in file order. The elevation does not count.
std::vector<std::size_t> MatchRecords(std::span<const PointCoords> places,
                                      std::span<const PointRecord> records, double tolerance);

}  // namespace geoplanix
