/*
 * Works out how the pavement tilts and widens along a curve, and from that the elevation at an
 * offset. CurveSection computes outer and inner edge for the zone, then assigns them to left and
 * right by the turn. OffsetElevation takes the resulting state; its rises are relative to the
 * profile elevation at the centre line.
 */
#include "road/cross_section.h"

#include <cmath>

namespace geoplanix {
namespace {

struct Sides {
  double outer_edge = 0;
  double inner_edge = 0;
  double centre = 0;
};

/// The pavement turning about its centre line. `l` runs from ZH, `m` from YH.
Sides AboutCentre(double b, double ig, double ih, double ls, double x0, const CurveSpan& span,
                  CurveZone zone, double k) {
  // The outer edge climbs from ZH on, while the inner keeps its crown until x0, where the pavement
  // has one straight slope of ig. With b = 8, ig = 0.02, ih = 0.06 and ls = 40, x0 is 20: the
  // edges stand at 0.08 and -0.08 there, and at 0.24 and -0.24 at HY. The exit mirrors this.
  const double crown = -b * ig / 2;
  switch (zone) {
    case CurveZone::kEntrance: {
      const double l = k - span.zh;
      const double inner =
          k <= span.zh + x0 ? crown : crown + (l - x0) * (ig - ih) * (b / 2) / (ls - x0);
      return {crown + l * b * (ig + ih) / (2 * ls), inner};
    }
    case CurveZone::kArc: return {b * ih / 2, -b * ih / 2};
    case CurveZone::kExit: {
      const double m = k - span.yh;
      const double inner =
          k < span.hz - x0 ? -b * ih / 2 + m * (ih - ig) * (b / 2) / (ls - x0) : crown;
      return {b * ih / 2 - m * b * (ig + ih) / (2 * ls), inner};
    }
  }
  return {};
}

/// The pavement turning about its inner edge, which keeps the crown slope.
Sides AboutInnerEdge(double b, double ig, double ih, double ls, double x0, const CurveSpan& span,
                     CurveZone zone, double k) {
  const double crown = -b * ig / 2;
  // How far the centre line is lifted in the arc, as the inner edge stays put. With b = 8, ig =
  // 0.02 and ih = 0.06 it is 0.16, the outer edge reaches 0.40 and the inner stays at -0.08. The
  // lift starts at x0, once the outer half has reached slope ig.
  const double full_rise = (ih - ig) * b / 2;
  switch (zone) {
    case CurveZone::kEntrance: {
      const double l = k - span.zh;
      const double centre = k <= span.zh + x0 ? 0 : (l - x0) * (ih - ig) * (b / 2) / (ls - x0);
      return {crown + l * b * ih / ls, crown, centre};
    }
    case CurveZone::kArc: return {b * ih / 2 + full_rise, full_rise - b * ih / 2, full_rise};
    case CurveZone::kExit: {
      const double m = k - span.yh;
      const double centre = k <= span.hz - x0 ? full_rise - m * (ih - ig) * (b / 2) / (ls - x0) : 0;
      return {b * ih - b * ig / 2 - m * b * ih / ls, crown, centre};
    }
  }
  return {};
}

// Grows and shrinks in proportion to length: with w = 0.8 and ls = 40 it is 0.2 at 10 past ZH and
// 0.6 at 10 past YH.
double Widening(const CurveElements& curve, const CurveSpan& span, CurveZone zone, double k) {
  const double w = curve.widening;
  const double ls = curve.transition_length;
  switch (zone) {
    case CurveZone::kEntrance: return (k - span.zh) * w / ls;
    case CurveZone::kArc: return w;
    case CurveZone::kExit: return w - (k - span.yh) * w / ls;
  }
  return 0;
}

}  // namespace

SectionState NormalCrown(const RoadCrossSection& section) {
  const double crown = -section.pavement_width * section.cross_slope / 2;
  return {.left_edge_rise = crown, .right_edge_rise = crown};
}

SectionState CurveSection(const RoadCrossSection& section, const CurveElements& curve,
                          const CurveSpan& span, CurveZone zone, double chainage) {
  const double b = section.pavement_width;
  const double ig = section.cross_slope;
  const double ih = curve.superelevation;
  const double ls = curve.transition_length;
  Sides sides{-b * ig / 2, -b * ig / 2, 0};
  // Both rotations need a nonzero ih, as x0 about the inner edge divides by it. Without
  // superelevation the normal crown set above stays.
  if (ih != 0) {
    if (section.about_inner_edge) {
      sides = AboutInnerEdge(b, ig, ih, ls, ls * ig / ih, span, zone, chainage);
    } else {
      sides = AboutCentre(b, ig, ih, ls, ls * 2 * ig / (ig + ih), span, zone, chainage);
    }
  }
  // A curve without superelevation is widened all the same.
  const double widening = Widening(curve, span, zone, chainage);
  SectionState state{.centre_rise = sides.centre};
  // On a right turn the inner side is the right one, and only the inner side is widened.
  if (span.turn > 0) {
    state.left_edge_rise = sides.outer_edge;
    state.right_edge_rise = sides.inner_edge;
    state.right_widening = widening;
  } else {
    state.right_edge_rise = sides.outer_edge;
    state.left_edge_rise = sides.inner_edge;
    state.left_widening = widening;
  }
  return state;
}

double OffsetElevation(const RoadCrossSection& section, const SectionState& state,
                       double centre_elevation, double offset) {
  const double half = section.pavement_width / 2;
  const bool left = offset < 0;
  const double edge = left ? state.left_edge_rise : state.right_edge_rise;
  const double widening = left ? state.left_widening : state.right_widening;
  const double outer_limit = half + widening + section.shoulder_width;
  // A road without pavement has no pavement slope either.
  const double slope = half == 0 ? 0 : (edge - state.centre_rise) / half;
  const double a = std::abs(offset);
  // The edge rise holds at the unwidened half width, so the slope is carried on across the
  // widening. With centre 100, half 4, edge -0.24 and widening 0.8, the pavement ends at 99.712.
  const double pavement_edge = centre_elevation + state.centre_rise + slope * (half + widening);
  if (a <= half + widening) return centre_elevation + state.centre_rise + slope * a;
  if (a <= outer_limit) return pavement_edge - (a - half - widening) * section.shoulder_slope;
  // Beyond the shoulder the elevation stays at that of its outer edge.
  return pavement_edge - section.shoulder_width * section.shoulder_slope;
}

}  // namespace geoplanix
