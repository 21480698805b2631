// The library's two classes, `GeoplanixLib` and `DianTriangle`, as clients see them.
#pragma once

#include <string_view>

#include "platform/component.h"

namespace geoplanix {

const platform::TypeLibrary& TypeDescription();

/// Null for an identifier that is neither class's.
platform::ClassFactory* FactoryOf(std::string_view class_id);

bool HasLiveInstances();

}  // namespace geoplanix
