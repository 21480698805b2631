/*
 * Turns elevations and names into label texts, with NameLabel using NameText for names not held as
 * numbers.
 */
#include "points/labels.h"

#include "text/numbers.h"

namespace geoplanix {

std::string ElevationLabel(double elevation) { return LabelText(RoundToDecimals(elevation, 3)); }

std::string NameText(const ItemValue& name) {
  if (const auto* number = std::get_if<double>(&name)) return PlainText(*number);
  if (const auto* text = std::get_if<std::string>(&name)) return *text;
  // An item holding neither number nor text gives an empty name.
  return {};
}

std::string NameLabel(const ItemValue& name) {
  if (const auto* number = std::get_if<double>(&name)) return LabelText(*number);
  std::string text = NameText(name);
  if (const auto number = ParseNumber(text)) return LabelText(*number);
  return text;
}

}  // namespace geoplanix
