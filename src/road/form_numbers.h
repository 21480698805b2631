// What the road form reads from its boxes.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "text/numbers.h"

namespace geoplanix {

inline std::optional<double> BoxNumber(const platform::Control& box) {
  return ParseNumber(box.Text());
}

/// A whole number that is not 0 and fits in 32 bits.
inline std::optional<int> BoxCount(const platform::Control& box) {
  const std::optional<double> number = BoxNumber(box);
  if (!number || RoundHalfEven(*number) != *number || *number == 0 ||
      std::abs(*number) > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

/// "1" to `count`, for a list to offer.
inline std::vector<std::string> OneTo(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back(std::to_string(i));
  return items;
}

}  // namespace geoplanix
