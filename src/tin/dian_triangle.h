#pragma once

#include <cstdint>

namespace geoplanix {

/// A triangle by the numbers of its points: `yi` to `er` is the edge that it grew from, and `san`
/// the apex that was found for it.
struct DianTriangle {
  std::int32_t yi = 0;
  std::int32_t er = 0;
  std::int32_t san = 0;

  friend bool operator==(const DianTriangle&, const DianTriangle&) = default;
};

}  // namespace geoplanix
