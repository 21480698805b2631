// A road ready for stake-out, and the computations that the road commands make on it.
#pragma once

#include <optional>
#include <string>

#include "road/alignment.h"
#include "road/profile.h"

namespace geoplanix {

struct Road {
  RoadData data;
  Alignment alignment;
  Profile profile;
};

Road MakeRoad(RoadData data);

/// A point of the road, found from its chainage and its offset from the centre line.
struct StakePoint {
  enum class Where { kOnRoad, kOffRoute, kOffProfile };
  Where where = Where::kOnRoad;
  SurveyPoint point;
  double elevation = 0;  ///< Design elevation.
};

/// `offset` is negative to the left of the centre line, positive to the right.
StakePoint ComputeStation(const Road& road, double chainage, double offset);

/// Where a measured point lies along the route.
struct RoadPosition {
  double chainage = 0;
  double offset = 0;  ///< The whole distance from the centre line; negative to the left.
};

/// The station whose square to the centre line passes through `measured`, to within 0.01 along
/// the line. Where several do, the nearest; none when no such station lies on the route.
std::optional<RoadPosition> FindRoadPosition(const Alignment& alignment,
                                             const SurveyPoint& measured);

}  // namespace geoplanix
