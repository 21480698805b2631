// The horizontal alignment: tangents joined by curves of clothoid, arc and clothoid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "road/cross_section.h"
#include "road/road_data.h"

namespace geoplanix {

/// One curve with its key points ZH, HY, YH and HZ, all derived once from the road data.
struct Curve {
  std::size_t number = 0;  ///< Of its intersection point, counted from 1.
  SurveyPoint apex;        ///< The intersection point.
  CurveElements elements;
  double zh = 0, hy = 0, yh = 0, hz = 0;  ///< Chainages.
  SurveyPoint zh_point, hy_point, yh_point, hz_point;
  /// The tangent that runs into ZH starts here, at the HZ of the curve before or the route start.
  double tangent_start = 0;
  SurveyPoint tangent_start_point;
  double tangent_azimuth = 0;  ///< Of that tangent, degrees clockwise from north.
  double azimuth_in = 0;       ///< From ZH to the intersection point.
  double azimuth_back = 0;     ///< From HZ back to the intersection point.
  double arc_chord_start = 0;  ///< Tangent azimuth at HY, as the arc's chords are laid off.
  double turn = 1;             ///< +1 to the right, -1 to the left.
};

struct Alignment {
  RoadCrossSection section;
  double start_chainage = 0;
  double end_chainage = 0;
  SurveyPoint start_point;
  SurveyPoint end_point;
  std::vector<Curve> curves;
  /// The last tangent, from the HZ of the last curve (or the start) to the end point.
  double last_tangent_start = 0;
  SurveyPoint last_tangent_point;
  double last_tangent_azimuth = 0;
  bool hz_ascending = true;  ///< The HZ chainages never fall, so curves can be found by halving.
};

/// Derives the key points of every curve, measuring each ZH from the HZ of the curve before.
Alignment BuildAlignment(const RoadData& road);

/// One line for each curve that overlaps the one before, or whose transitions turn more than its
/// deflection. Such a road still computes, but not as designed.
std::vector<std::string> AlignmentWarnings(const Alignment& alignment);

/// The centre line at one chainage.
struct Station {
  SurveyPoint centre;
  double right_normal = 0;  ///< Azimuth square to the centre line, pointing right.
  double left_normal = 0;
  double inverse_step = 1;  ///< 0.5 on a curve that turns more than 90 degrees.
  SectionState section;
};

/// None for a chainage before the start or beyond the end of the route.
std::optional<Station> LocateStation(const Alignment& alignment, double chainage);

}  // namespace geoplanix
