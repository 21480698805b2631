#pragma once

#include <array>
#include <string_view>

namespace geoplanix {

struct Command {
  std::string_view name;
  void (*procedure)();
};

inline constexpr std::size_t kCommandCount = 49;

/// The methods of `GeoplanixLib`. Names and order are published: clients bind to both.
extern const std::array<Command, kCommandCount> kCommands;

}  // namespace geoplanix
