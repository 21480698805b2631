// The vertical alignment: grade lines between vertical intersection points, joined by parabolas.
#pragma once

#include <optional>
#include <vector>

#include "road/road_data.h"

namespace geoplanix {

/// The vertical curve at one inner vertex, with the grade line that runs into it.
struct VerticalCurve {
  std::size_t number = 0;  ///< Of its vertex, counted from 1.
  double grade_start = 0;  ///< Where the grade line into it starts: the end of the curve before.
  double grade_start_elevation = 0;
  double vertex = 0;  ///< Chainage of the vertex.
  double vertex_elevation = 0;
  double radius = 0;
  double grade_in = 0;  ///< Rise per unit of chainage.
  double grade_out = 0;
  double sign = 1;  ///< -1 on a crest, +1 on a sag.
  double bvc = 0, bvc_elevation = 0;
  double evc = 0, evc_elevation = 0;
};

struct Profile {
  double start = 0;
  double end = 0;
  std::vector<VerticalCurve> curves;
  /// The last grade line, from the end of the last curve (or the start) to the last vertex.
  double last_grade_start = 0;
  double last_grade_start_elevation = 0;
  double last_grade = 0;
  /// The vertex number at which a grade runs over no length; the profile is whole before it.
  std::optional<std::size_t> broken_at;
  bool evc_ascending = true;
};

Profile BuildProfile(const std::vector<VerticalPoint>& vertices);

/// The design elevation of the centre line; none outside the profile. Throws where the search
/// reaches a grade over no length.
std::optional<double> ProfileElevation(const Profile& profile, double chainage);

}  // namespace geoplanix
