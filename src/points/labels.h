// The texts with which survey points are labelled in the drawing.
#pragma once

#include <string>

#include "text/items.h"

namespace geoplanix {

/// An elevation rounded to millimetres, in label form: " 12.346", "-2.25", " .5".
std::string ElevationLabel(double elevation);

/// A name as it was read: a number in plain form (an unquoted 007 is "7"), a text unchanged.
std::string NameText(const ItemValue& name);

/// A name that reads as a number, quoted or not, in label form (" 12"); any other unchanged.
std::string NameLabel(const ItemValue& name);

}  // namespace geoplanix
