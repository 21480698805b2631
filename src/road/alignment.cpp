/*
 * Turns the intersection points of a route into curves with key points, then finds the centre line
 * at a chainage. BuildAlignment works from start to end, since each curve is measured from the HZ
 * of the one before. LocateStation then chooses between the last tangent, the tangent before a
 * curve and the curve itself. Angles are in degrees and are not brought back into 0 to 360 here;
 * only trigonometric steps use radians.
 */
#include "road/alignment.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"

namespace geoplanix {
namespace {

/// How far key points may pass one another, in drawing units, before the design is in doubt.
constexpr double kKeyPointSlack = 0.000001;

SurveyPoint Moved(const SurveyPoint& from, double distance, double azimuth) {
  const Components step = PolarOffset(distance, azimuth);
  return {from.x + step.first, from.y + step.second};
}

Polar Towards(const SurveyPoint& from, const SurveyPoint& to) {
  return DistanceAndDirection(to.x - from.x, to.y - from.y);
}

/// The clothoid of length `l` on a curve of radius `r` and transition `ls`, in its own frame.
struct ClothoidPoint {
  double x, y;
};
// Two terms of the series for each axis: x runs along the tangent and y to the side. y carries no
// sign for the turn, so callers apply it. With r = 400 and l = ls = 60 this gives about (59.966,
// 1.499).
ClothoidPoint Clothoid(double l, double r, double ls) {
  return {l - l * l * l * l * l / (40 * r * r * ls * ls),
          l * l * l / (6 * r * ls) - l * l * l * l * l * l * l / (336 * r * r * r * ls * ls * ls)};
}

/// Places the key points of the curve at `apex`, whose ZH is measured from `reference`.
Curve DeriveCurve(const IntersectionPoint& apex, double reference, const SurveyPoint& from) {
  const CurveElements& e = apex.curve;
  const double ls = e.transition_length;
  const double r = e.radius;
  const double a = e.deflection;
  Curve curve{.apex = apex.position, .elements = e};
  curve.tangent_start = reference;
  curve.tangent_start_point = from;

  // The clothoid shifts the arc inwards by p and lengthens the tangent by q. For r = 400, ls = 60
  // and a deflection of 30 degrees, p is 0.375, q about 29.994 and the tangent about 137.27.
  const double p = ls * ls / (24 * r);
  const double q = ls / 2 - ls * ls * ls / (240 * r * r);
  const double tangent = (r + p) * std::tan(std::abs(a) * kTablePi / 180 / 2) + q;
  const auto [distance, azimuth] = Towards(from, apex.position);
  curve.tangent_azimuth = azimuth;
  curve.zh = reference + distance - tangent;
  curve.zh_point = Moved(from, distance - tangent, azimuth);
  curve.hz_point = Moved(apex.position, tangent, azimuth + a);
  const double arc = r * (std::abs(a) - 180 * ls / (kTablePi * r)) * kTablePi / 180;
  curve.hz = curve.zh + ls + arc + ls;

  // The key points as the stations are found from them.
  curve.turn = a < 0 ? -1 : 1;
  curve.hy = curve.zh + ls;
  // Negative arc length, so YH before HY, means that the two transitions turn more than the
  // deflection: r = 100, ls = 60 and 30 degrees give about 52.4 - 60 = -7.6. AlignmentWarnings
  // tests for this.
  curve.yh = curve.hy + r * (std::abs(a) - (ls / r) * 180 / kTablePi) * kTablePi / 180;
  curve.azimuth_in = Towards(curve.zh_point, apex.position).direction;
  curve.azimuth_back = a + curve.azimuth_in - 180;
  // xh and yh are the coordinates of HY in the frame of ZH, not chainages. They equal Clothoid at
  // l = ls, so that OnCurve meets hy_point without a gap.
  const double xh = ls - ls * ls * ls / (40 * r * r);
  const double yh = ls * ls / (6 * r) - ls * ls * ls * ls / (336 * r * r * r);
  const double chord = std::sqrt(xh * xh + yh * yh);
  const double chord_angle = std::atan(yh / xh) * 180 / kTablePi;
  curve.hy_point = Moved(curve.zh_point, chord, curve.azimuth_in + curve.turn * chord_angle);
  curve.yh_point = Moved(curve.hz_point, chord, curve.azimuth_back - curve.turn * chord_angle);
  // The chord from HY to YH deviates from the tangent at HY by half the arc's angle, which is
  // taken off again here.
  const double across = Towards(curve.hy_point, curve.yh_point).direction;
  curve.arc_chord_start = across - curve.turn * 0.5 * ((curve.yh - curve.hy) / r) * 180 / kTablePi;
  return curve;
}

/// The curve whose tangent or curve holds `k`, searched from the start as the reference moves on.
const Curve* FindCurve(const Alignment& alignment, double k) {
  const std::vector<Curve>& curves = alignment.curves;
  // Halving needs ascending HZ values. The first HZ beyond k is then the right curve, and its
  // tangent start can exceed k only before the route start. Otherwise a scan takes the first curve
  // that fits. A chainage equal to an HZ belongs to what follows that curve.
  if (alignment.hz_ascending) {
    const auto found = std::ranges::upper_bound(curves, k, {}, &Curve::hz);
    return found != curves.end() && found->tangent_start <= k ? &*found : nullptr;
  }
  const auto found = std::ranges::find_if(
      curves, [k](const Curve& curve) { return curve.tangent_start <= k && k < curve.hz; });
  return found != curves.end() ? &*found : nullptr;
}

Station OnTangent(const Alignment& alignment, const SurveyPoint& from, double start, double azimuth,
                  double k) {
  Station station{.right_normal = azimuth + 90, .left_normal = azimuth + 270};
  station.centre = Moved(from, k - start, azimuth);
  station.section = NormalCrown(alignment.section);
  return station;
}

// LocateStation passes only chainages after ZH and before HZ, so l stays above zero on both
// transitions and y / x is defined.
Station OnCurve(const Alignment& alignment, const Curve& curve, double k) {
  const double r = curve.elements.radius;
  const double ls = curve.elements.transition_length;
  const double s = curve.turn;
  Station station{.inverse_step = std::abs(curve.elements.deflection) > 90 ? 0.5 : 1};
  CurveZone zone = CurveZone::kEntrance;
  if (k <= curve.hy) {
    const double l = k - curve.zh;
    const auto [x, y] = Clothoid(l, r, ls);
    const double azimuth = curve.azimuth_in + s * std::atan(y / x) * 180 / kTablePi;
    station.centre = Moved(curve.zh_point, std::sqrt(x * x + y * y), azimuth);
    const double turned = l * l / (2 * r * ls);
    station.right_normal = 90 + curve.azimuth_in + s * turned * 180 / kTablePi;
    station.left_normal = station.right_normal - 180;
  } else if (k <= curve.yh) {
    zone = CurveZone::kArc;
    const double l = k - curve.hy;
    // The chord to the station turns by half of l / r from the tangent at HY; the normal below
    // adds the other half. For r = 400 and l = 100 each half is about 7.16 degrees and the chord
    // about 99.74.
    const double azimuth = curve.arc_chord_start + s * 0.5 * (l / r) * 180 / kTablePi;
    station.centre = Moved(curve.hy_point, 2 * r * std::sin(l / (2 * r)), azimuth);
    station.right_normal = 90 + azimuth + s * (l / (2 * r)) * 180 / kTablePi;
    station.left_normal = station.right_normal - 180;
  } else {
    zone = CurveZone::kExit;
    // The exit clothoid is laid off backwards from HZ, so the turn changes sign. Looking back, 90
    // degrees clockwise points to the left of the route, hence the left normal comes first.
    const double l = curve.hz - k;
    const auto [x, y] = Clothoid(l, r, ls);
    const double azimuth = curve.azimuth_back - s * std::atan(y / x) * 180 / kTablePi;
    station.centre = Moved(curve.hz_point, std::sqrt(x * x + y * y), azimuth);
    const double turned = l * l / (2 * r * ls);
    station.left_normal = 90 + curve.azimuth_back - s * turned * 180 / kTablePi;
    station.right_normal = station.left_normal - 180;
  }
  station.section = CurveSection(alignment.section, curve.elements,
                                 {curve.zh, curve.hy, curve.yh, curve.hz, s}, zone, k);
  return station;
}

}  // namespace

Alignment BuildAlignment(const RoadData& road) {
  Alignment alignment{.section = road.section,
                      .start_chainage = road.start_chainage,
                      .start_point = road.points.front().position,
                      .end_point = road.points.back().position};
  double reference = road.start_chainage;
  SurveyPoint from = alignment.start_point;
  // The first and last points are route ends, not curves. With just two points the loop is skipped
  // and the whole route is the last tangent.
  for (std::size_t i = 1; i + 1 < road.points.size(); ++i) {
    Curve curve = DeriveCurve(road.points[i], reference, from);
    curve.number = i + 1;
    alignment.hz_ascending = alignment.hz_ascending && curve.hz >= reference;
    reference = curve.hz;
    from = curve.hz_point;
    alignment.curves.push_back(curve);
  }
  const Polar last = Towards(from, alignment.end_point);
  alignment.last_tangent_start = reference;
  alignment.last_tangent_point = from;
  alignment.last_tangent_azimuth = last.direction;
  alignment.end_chainage = reference + last.distance;
  return alignment;
}

std::vector<std::string> AlignmentWarnings(const Alignment& alignment) {
  std::vector<std::string> lines;
  const std::vector<Curve>& curves = alignment.curves;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const Curve& curve = curves[i];
    std::vector<std::string> faults;
    if (curve.zh < curve.tangent_start - kKeyPointSlack) {
      faults.emplace_back(i == 0 ? "曲线超出路线起点" : "曲线与前一曲线重叠");
    }
    // Only the last curve can run past the end point. Lengths from the apex are compared because
    // the distance from HZ to the end is positive even when HZ lies beyond it.
    if (i + 1 == curves.size()) {
      const double tangent = Towards(curve.apex, curve.hz_point).distance;
      const double room = Towards(curve.apex, alignment.end_point).distance;
      if (tangent > room + kKeyPointSlack) faults.emplace_back("曲线超出路线终点");
    }
    if (curve.yh < curve.hy - kKeyPointSlack) faults.emplace_back("缓和曲线转角大于偏角");
    if (faults.empty()) continue;
    std::string line = "命令：JD" + std::to_string(curve.number) + " ";
    for (std::size_t f = 0; f < faults.size(); ++f) line += (f == 0 ? "" : "，") + faults[f];
    lines.push_back(line + "，其坐标不可靠。");
  }
  return lines;
}

std::optional<Station> LocateStation(const Alignment& alignment, double k) {
  // Tested first because FindCurve leaves out the HZ of a curve, and the last HZ begins this
  // tangent. Both its ends count as on the route.
  if (k >= alignment.last_tangent_start && k <= alignment.end_chainage) {
    return OnTangent(alignment, alignment.last_tangent_point, alignment.last_tangent_start,
                     alignment.last_tangent_azimuth, k);
  }
  const Curve* curve = FindCurve(alignment, k);
  if (curve == nullptr) return std::nullopt;
  if (k <= curve->zh) {
    return OnTangent(alignment, curve->tangent_start_point, curve->tangent_start,
                     curve->tangent_azimuth, k);
  }
  return OnCurve(alignment, *curve, k);
}

}  // namespace geoplanix
