/*
 * Pins the text that ElevationLabel, NameLabel and NameText make from elevations and point names.
 */
#include <gmock/gmock.h>

#include "points/labels.h"

namespace geoplanix {
namespace {

TEST(Labels, ElevationsAreRoundedToMillimetresHalfToEvenWithoutOverflow) {
  // Labels put a blank where a minus sign would stand and drop the zero before the decimal point.
  // 1.0625 is exact in binary, so it is a true tie and goes to the even 1.062; 1.1875 goes to
  // 1.188.
  const std::vector<std::pair<double, std::string>> cases = {
      {12.3456, " 12.346"},
      {100, " 100"},
      {0.5, " .5"},
      {-2.25, "-2.25"},
      {1.0625, " 1.062"},
      {1.1875, " 1.188"},
      {0, " 0"},
      {-0.0004, " 0"},
      {3e9 + 0.0004, " 3000000000"},
  };
  for (const auto& [elevation, label] : cases) EXPECT_EQ(ElevationLabel(elevation), label);
}

TEST(Labels, NamesKeepTheirKind) {
  // NameText keeps the zero of -0.5, while NameLabel drops it.
  const std::vector<std::tuple<ItemValue, std::string, std::string>> cases = {
      {ItemValue(7.0), "7", " 7"},
      {ItemValue(12.5), "12.5", " 12.5"},
      {ItemValue(-0.5), "-0.5", "-.5"},
      {ItemValue(std::string("A1")), "A1", "A1"},
      {ItemValue(std::string("12")), "12", " 12"},  // Quoted, yet a number for the label.
      {ItemValue(std::string("界桩")), "界桩", "界桩"},
      {ItemValue(), "", ""},
  };
  for (const auto& [name, text, label] : cases) {
    EXPECT_EQ(NameText(name), text);
    EXPECT_EQ(NameLabel(name), label);
  }
}

}  // namespace
}  // namespace geoplanix
