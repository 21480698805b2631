#pragma once

#include <optional>
#include <string_view>

#include "acad/tables.h"

namespace geoplanix {

/// The layer of this name, made if need be, with its colour set.
acad::Layer& ColoredLayer(std::string_view name, int color);

/// The same, thawed, unlocked, turned on and made current, so that results appear on it.
acad::Layer& PrepareLayer(std::string_view name, int color,
                          std::optional<int> lineweight = std::nullopt);

}  // namespace geoplanix
