/*
 * Works out distances, angles, directions and circles from plan coordinates, without shared state.
 * Directions are in degrees and pass through the table value of pi both ways, while the angle at a
 * vertex is in radians and uses the full one. The line frame is built on the two direction
 * functions, so a change to either moves its results too.
 */
#include "geometry/plane.h"

#include <algorithm>
#include <numbers>

#include "geometry/tolerances.h"

namespace geoplanix {

double DistanceToSegment(const PointCoords& p, const PointCoords& a, const PointCoords& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double square = dx * dx + dy * dy;
  const double along = square > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / square : 0;
  // Clamping brings a foot beyond an end back to that end: for a (0, 0), b (10, 0) and p (13, 4),
  // `along` is 1.3, t becomes 1 and the distance is 5.
  const double t = std::clamp(along, 0.0, 1.0);
  return PlanDistance({p.x - a.x, p.y - a.y}, {t * dx, t * dy});
}

double AngleAtVertex(const PointCoords& p, const PointCoords& q, const PointCoords& r) {
  const double a = PlanDistance(p, q);
  const double b = PlanDistance(p, r);
  const double c = PlanDistance(q, r);
  if (b * c < tolerance::kSideProduct) return 0;
  const double cosine = (b * b + c * c - a * a) / (2 * b * c);
  if (cosine > 1 || std::abs(cosine - 1) < tolerance::kZeroAngleCosine) return 0;
  if (cosine <= -1) return std::numbers::pi;
  // The arccosine written with an arctangent; the returns above keep the cosine strictly between
  // -1 and 1, so the root is not zero.
  return std::atan(-cosine / std::sqrt(1 - cosine * cosine)) + std::numbers::pi / 2;
}

Polar DistanceAndDirection(double first, double second) {
  const double distance = std::sqrt(first * first + second * second);
  if (second == 0) return {distance, first < 0 ? 180.0 : 0.0};
  if (first == 0) return {distance, second > 0 ? 90.0 : 270.0};
  const double acute = ToDegrees(std::atan(std::abs(second / first)));
  if (first > 0) return {distance, second > 0 ? acute : 360 - acute};
  // (-1, 1) has an acute angle of about 45 and so a direction of 135; (-1, -1) gets 225.
  return {distance, second > 0 ? 180 - acute : 180 + acute};
}

Components PolarOffset(double distance, double direction) {
  const double angle = ToRadians(direction);
  return {distance * std::cos(angle), distance * std::sin(angle)};
}

std::optional<Circle> Circumcircle(const PointCoords& p, const PointCoords& q,
                                   const PointCoords& r) {
  // Relative to p: the squares of survey coordinates would swallow the millimetres.
  const PointCoords u{q.x - p.x, q.y - p.y};
  const PointCoords v{r.x - p.x, r.y - p.y};
  const double determinant = PlanCross({}, u, v);
  if (determinant == 0) return std::nullopt;
  const double uu = SquaredPlanDistance({}, u);
  const double vv = SquaredPlanDistance({}, v);
  const PointCoords centre{(uu * v.y - vv * u.y) / (2 * determinant),
                           (vv * u.x - uu * v.x) / (2 * determinant)};
  return Circle{{p.x + centre.x, p.y + centre.y}, PlanDistance({}, centre)};
}

LinePosition ToLineFrame(const PointCoords& start, const PointCoords& end,
                         const PointCoords& point) {
  // When start and end coincide the direction is 0, and positions are then measured along the
  // first axis.
  const double direction = DistanceAndDirection(end.x - start.x, end.y - start.y).direction;
  const auto [cosine, sine] = PolarOffset(1, direction);
  const double dx = point.x - start.x;
  const double dy = point.y - start.y;
  return {dx * cosine + dy * sine, -dx * sine + dy * cosine};
}

}  // namespace geoplanix
