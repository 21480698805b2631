// The picture of one section: its ground line over a grid of elevations, with a table of
// distances and elevations below and a ruler at the left. Sizes follow the two scales.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "sections/profile.h"
#include "sections/settings.h"

namespace geoplanix {

/// "K", the whole kilometres, the sign, and the metres rounded to `decimals` and cut to six
/// characters: K1+234.56, K0-15.
std::string ChainageLabel(double value, int decimals);

/// The elevations between which the grid lies, whole multiples of 5.
struct Band {
  double bottom = 0;
  double top = 0;
};

Band ElevationBand(const Profile& profile);

struct SheetLine {
  PointCoords from;
  PointCoords to;
  int color = 0;
};

struct SheetText {
  std::string text;
  PointCoords at;
  double height = 0;
  double rotation = 0;  ///< Radians.
  int color = 0;
};

struct GroundLine {
  PointList vertices;
};

/// One metre of the ruler: a wide polyline.
struct RulerBar {
  PointCoords from;
  PointCoords to;
};

using SheetItem = std::variant<SheetLine, SheetText, GroundLine, RulerBar>;

/// What to draw for `profile`, which holds at least one sample and whose ends are filled, in the
/// order in which to draw it. The settings must have their scales. Throws for a band of more grid
/// lines than a section may have.
std::vector<SheetItem> LayOutSection(const Profile& profile, const SectionSettings& settings);

/// The most vertices that `LayOutSection` gives, a text counting as one, worked out without laying
/// anything out: one less for a single profile, which has no chainage. Throws as it does.
double SectionVertexCount(const Profile& profile);

}  // namespace geoplanix
