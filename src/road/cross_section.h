// Superelevation and widening, and the design elevation across the road.
#pragma once

#include "road/road_data.h"

namespace geoplanix {

/// Heights relative to the design elevation of the centre line; negative below it.
struct SectionState {
  double centre_rise = 0;     ///< Not 0 only while the pavement turns about its inner edge.
  double left_edge_rise = 0;  ///< At half the pavement width.
  double right_edge_rise = 0;
  double left_widening = 0;
  double right_widening = 0;
};

/// Both edges at the crown slope, and no widening.
SectionState NormalCrown(const RoadCrossSection& section);

/// Where a chainage lies on a curve.
enum class CurveZone { kEntrance, kArc, kExit };

/// The section at `chainage` in `zone` of a curve from `zh` to `hz` with arc from `hy` to `yh`.
/// `turn` is +1 for a curve to the right, -1 to the left.
struct CurveSpan {
  double zh, hy, yh, hz;
  double turn;
};
SectionState CurveSection(const RoadCrossSection& section, const CurveElements& curve,
                          const CurveSpan& span, CurveZone zone, double chainage);

/// The design elevation at `offset` from the centre line (negative to the left), over the tilted
/// and widened pavement and the shoulder, which falls outwards from the pavement's edge.
double OffsetElevation(const RoadCrossSection& section, const SectionState& state,
                       double centre_elevation, double offset);

}  // namespace geoplanix
