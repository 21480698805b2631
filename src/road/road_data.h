// The design data of one road, as the road data file holds it.
#pragma once

#include <vector>

#include "text/items.h"

namespace geoplanix {

/// A point of the road's own frame: x runs north and y east, the other way round from the drawing.
struct SurveyPoint {
  double x = 0;
  double y = 0;
};

struct RoadCrossSection {
  double pavement_width = 0;
  double cross_slope = 0;         ///< Fraction.
  bool about_inner_edge = false;  ///< Superelevation turns the pavement about its inner edge.
  double shoulder_width = 0;
  double shoulder_slope = 0;  ///< Fraction.
};

/// The curve at an inner intersection point: two clothoids of `transition_length` about an arc.
struct CurveElements {
  double transition_length = 0;
  double radius = 0;
  double superelevation = 0;  ///< Fraction.
  double widening = 0;
  double deflection = 0;  ///< Degrees, positive for a turn to the right.
};

struct IntersectionPoint {
  SurveyPoint position;
  CurveElements curve;  ///< Unused at the first and the last point.
};

/// A vertex of the profile. The first and the last carry no vertical curve.
struct VerticalPoint {
  double chainage = 0;
  double elevation = 0;
  double radius = 0;
};

struct RoadData {
  RoadCrossSection section;
  std::vector<IntersectionPoint> points;  ///< From the route's start to its end.
  double start_chainage = 0;
  std::vector<VerticalPoint> profile;  ///< From the profile's start to its end.
};

/// Reads the file item by item. Zero slopes, transitions and vertical radii become tiny values, so
/// that nothing divides by them. Throws, with path and line, for a file cut short, an item that is
/// no number, a count that is not a whole number of at least 2, and a radius that is not positive.
RoadData ReadRoadData(ItemReader& file);

/// The lines of the file, in the order that `ReadRoadData` takes them.
void WriteRoadData(ItemWriter& file, const RoadData& road);

}  // namespace geoplanix
